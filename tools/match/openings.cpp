/*
 * Reads opening lines from text and generates random ones. Both readers split the text with
 * MoveLines, replay each line from the start position and return either the openings or a message
 * about the first bad line. ReadOpenings then has Running replay the line under both match
 * variants, while ReadVariantOpenings tests for the end of the game as it goes, under the rules it
 * is given. RandomOpenings applies the same Running test to the lines it makes up.
 */
#include "tools/match/openings.h"

#include <random>
#include <set>
#include <sstream>

#include "engine/notation/notation.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/settings.h"
#include "engine/rules/variantgameend.h"
#include "tools/match/referee.h"

namespace {

// True when the moves are accepted and leave the game undecided under both variants, so that a
// match may assign either one to the opening.
bool Running(const std::vector<PackedMove>& moves) {
    for (int variant : {KingMustDie, AllMustDie}) {
        Board start;
        SetStartPosition(&start);
        Referee referee(start, Side2, variant);
        for (PackedMove move : moves)
            if (!referee.Play(move)) return false;
        if (referee.Result() != Outcome::Running) return false;
    }
    return true;
}

// Each line that holds a move, with its number and its words: '#' starts a comment.
struct Line {
    int number;
    std::vector<std::string> words;
};

std::vector<Line> MoveLines(const std::string& text) {
    std::vector<Line> found;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error message matches the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Line entry{number, {}};
        for (std::string word; words >> word;)
            entry.words.push_back(word);
        if (!entry.words.empty()) found.push_back(std::move(entry));
    }
    return found;
}

std::string NotAllowed(const Line& line, const std::string& word) {
    return "openings: line " + std::to_string(line.number) + ": " + word + " is not allowed";
}

std::string EndsTheGame(const Line& line) {
    return "openings: line " + std::to_string(line.number) + " ends the game";
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

} // namespace

std::variant<std::vector<Opening>, std::string> ReadOpenings(const std::string& text) {
    std::vector<Opening> openings;
    for (const Line& line : MoveLines(text)) {
        Opening opening;
        Board board;
        SetStartPosition(&board);
        int side = Side2;
        for (const std::string& word : line.words) {
            // The parser is given no variant; whether both variants accept the line is settled by
            // Running below.
            const auto move = ParseMove(board, side, word);
            if (!move) return NotAllowed(line, word);
            opening.moves.push_back(*move);
            ApplyMove(&board, *move);
            side = OpponentOf(side);
        }
        if (!Running(opening.moves)) return EndsTheGame(line);
        opening.text = Joined(line.words);
        openings.push_back(std::move(opening));
    }
    if (openings.empty()) return std::string("openings: none given");
    return openings;
}

std::variant<std::vector<VariantOpening>, std::string> ReadVariantOpenings(const std::string& text,
                                                                           const Rules& rules) {
    std::vector<VariantOpening> openings;
    for (const Line& line : MoveLines(text)) {
        VariantOpening opening;
        VariantPosition position = VariantStartPosition(rules.castling);
        std::vector<PositionKey> earlier;
        for (const std::string& word : line.words) {
            // Tested before the word is parsed, so a move written after the end is reported as a
            // finished game, not as a move that is not allowed.
            if (GameEndOf(position, rules, earlier).Over()) return EndsTheGame(line);
            const auto move = ParseVariantMove(position, rules, word);
            if (!move) return NotAllowed(line, word);
            opening.moves.push_back(*move);
            earlier.push_back(KeyOf(position));
            MakeVariantMove(&position, *move);
        }
        // The test in the loop runs before each move, so the position after the last one still
        // needs its own.
        if (GameEndOf(position, rules, earlier).Over()) return EndsTheGame(line);
        opening.text = Joined(line.words);
        openings.push_back(std::move(opening));
    }
    if (openings.empty()) return std::string("openings: none given");
    return openings;
}
// The same count and seed give the same text: the generator's sequence is fixed by the standard,
// and plain remainders replace the library's distributions, whose results may differ between
// implementations. `count` must not exceed the number of distinct usable lines, or the loop cannot
// end.
std::string RandomOpenings(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::set<std::string> taken;
    std::string text;
    while (static_cast<int>(taken.size()) < count) {
        // The remainder is 0, 1 or 2, so a line has 2 to 4 plies.
        const int plies = 2 + static_cast<int>(random() % 3);
        Board start;
        SetStartPosition(&start);
        Referee referee(start, Side2, KingMustDie);
        std::vector<PackedMove> moves;
        std::string line;
        for (int k = 0; k < plies && referee.Result() == Outcome::Running; ++k) {
            const std::vector<PackedMove> legal = referee.LegalMoves();
            const PackedMove move = legal[random() % legal.size()];
            line += (line.empty() ? "" : " ");
            // Written before the move is played, since the name is made from the position it
            // starts in.
            line += CoordinateMove(referee.Position(), move);
            referee.Play(move);
            moves.push_back(move);
        }
        // A line that ends the game in either variant, or repeats one already taken, is dropped
        // and another drawn; `taken` grows by accepted lines alone.
        if (!Running(moves) || !taken.insert(line).second) continue;
        text += line + '\n';
    }
    return text;
}
