/*
 * Reads opening lines from text and makes random ones in the same layout, a line of moves for each
 * opening. Both ways end in Running, which replays the moves under both variants and rejects an
 * opening that is illegal or already over in either.
 */
#include "tools/match/openings.h"

#include <random>
#include <set>
#include <sstream>

#include "engine/notation/notation.h"
#include "engine/rules/settings.h"
#include "tools/match/referee.h"

namespace {

// Tests both variants because PlayMatch gives an opening its variant by its place in the list,
// which is not known here.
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

} // namespace

std::variant<std::vector<Opening>, std::string> ReadOpenings(const std::string& text) {
    std::vector<Opening> openings;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Drops a comment up to the end of the line. A line left without moves is skipped but
        // still counted, so error messages give the file's own line numbers.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Opening opening;
        Board board;
        SetStartPosition(&board);
        int side = Side2;
        for (std::string word; words >> word;) {
            // Each word is read for the current board and side, so both must advance after every
            // move.
            const auto move = ParseMove(board, side, word);
            if (!move)
                return "openings: line " + std::to_string(number) + ": " + word + " is not allowed";
            opening.moves.push_back(*move);
            opening.text += (opening.text.empty() ? "" : " ");
            opening.text += word;
            ApplyMove(&board, *move);
            side = OpponentOf(side);
        }
        if (opening.moves.empty()) continue;
        if (!Running(opening.moves))
            return "openings: line " + std::to_string(number) + " ends the game";
        openings.push_back(std::move(opening));
    }
    if (openings.empty()) return std::string("openings: none given");
    return openings;
}

std::string RandomOpenings(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::set<std::string> taken;
    std::string text;
    while (static_cast<int>(taken.size()) < count) {
        // Gives 2, 3 or 4 plies.
        const int plies = 2 + static_cast<int>(random() % 3);
        Board start;
        SetStartPosition(&start);
        // The walk is refereed under KingMustDie alone; the check below covers the other variant.
        Referee referee(start, Side2, KingMustDie);
        std::vector<PackedMove> moves;
        std::string line;
        for (int k = 0; k < plies && referee.Result() == Outcome::Running; ++k) {
            const std::vector<PackedMove> legal = referee.LegalMoves();
            const PackedMove move = legal[random() % legal.size()];
            line += (line.empty() ? "" : " ");
            line += CoordinateMove(referee.Position(), move);
            referee.Play(move);
            moves.push_back(move);
        }
        // Running comes first, so that a rejected line does not enter `taken`, whose size is the
        // number of openings made so far. A repeated line is dropped and another drawn.
        if (!Running(moves) || !taken.insert(line).second) continue;
        text += line + '\n';
    }
    return text;
}
