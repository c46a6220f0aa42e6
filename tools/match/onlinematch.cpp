// nullmate-onlinematch: two UCI engines play the online games (Antichess, Giveaway, Suicide)
// from a file of opening lines, each line twice with the colours swapped; our own online rules
// referee the games. It prints each game's result, then the score and the Elo difference.
#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/notation/variantmoves.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantposition.h"
#include "tools/match/elo.h"
#include "tools/match/uciprocess.h"

namespace {

const char* const Usage =
    "usage: nullmate-onlinematch --first CMD --second CMD --openings FILE [options]\n"
    "         --rules antichess|giveaway|suicide     (default antichess)\n"
    "         --first-option NAME=VALUE, --second-option NAME=VALUE   (repeatable)\n"
    "         --movetime MS | --nodes N              a move's limit (default movetime 100)\n"
    "         --count N                              the first N openings only\n"
    "         --concurrency N                        games at once (default 1)\n";

// Counts the opening's moves too: 400 plies are 200 moves by each side, after which Play calls the
// game a draw.
constexpr int MaxPlies = 400;

struct Entrant {
    std::string command;
    std::vector<std::string> options;
};

// `variant` is the name sent to the engines and `rules` is what our referee applies, so the two
// must change together. `nodes` at 0 means that `movetime` sets the limit.
struct Settings {
    Entrant first, second;
    std::string variant = "antichess";
    Rules rules = AntichessRules();
    int movetime = 100, nodes = 0, concurrency = 1;
    std::vector<std::string> openings;
};

// Does the UCI handshake, then sets the variant once for the life of the process, since a run
// plays a single variant.
std::unique_ptr<UciProcess> Start(const Entrant& entrant, const std::string& variant) {
    auto engine = std::make_unique<UciProcess>(entrant.command);
    engine->Send("uci");
    if (!engine->WaitFor("uciok", 30000))
        throw std::runtime_error("engine '" + entrant.command + "' does not answer uci");
    engine->Send("setoption name UCI_Variant value " + variant);
    for (const std::string& option : entrant.options) {
        // The first '=' separates name from value: "Hash=64" gives name Hash, value 64. With no
        // '=' the whole text is the name and the value is empty.
        const auto equals = option.find('=');
        engine->Send("setoption name " + option.substr(0, equals) + " value " +
                     (equals == std::string::npos ? "" : option.substr(equals + 1)));
    }
    return engine;
}

// 1 when White wins, 0 for a draw, -1 when Black wins; `why` tells how it ended.
int Play(UciProcess& white, UciProcess& black, const std::string& opening, const Settings& s,
         std::string* why, std::string* moves) {
    // The referee's own board. Alongside it, `earlier` holds the keys of the positions already
    // left behind, for the repetition rule, and `names` the moves as they are sent to the engines.
    VariantPosition position = VariantStartPosition(s.rules.castling);
    std::vector<PositionKey> earlier;
    std::vector<std::string> names;
    std::istringstream words(opening);
    for (std::string word; words >> word;) {
        const auto move = ParseVariantMove(position, s.rules, word);
        // Run catches this, reports the game on stderr and goes on without scoring it.
        if (!move) throw std::runtime_error("opening move " + word + " is not allowed");
        // The key is taken before the move is made, so `earlier` does not contain the current
        // position, which GameEndOf receives separately.
        earlier.push_back(KeyOf(position));
        MakeVariantMove(&position, *move);
        names.push_back(word);
    }
    // The same processes play many games, so each is told to forget the last one; isready lets it
    // finish that work before the first search.
    for (UciProcess* engine : {&white, &black}) {
        engine->Send("ucinewgame");
        engine->Send("isready");
        engine->WaitFor("readyok", 30000);
    }
    // A node limit takes precedence over a move time when both are given.
    const std::string go = s.nodes > 0 ? "go nodes " + std::to_string(s.nodes)
                                       : "go movetime " + std::to_string(s.movetime);
    // How long to wait for an answer: at the default movetime of 100 this is 10000 + 2000 = 12000.
    const int patience = 10000 + 20 * s.movetime;
    int result = 0;
    for (;;) {
        // Tested before the length limit, so a game that is decided exactly on ply 400 keeps its
        // real result.
        const GameEnd end = GameEndOf(position, s.rules, earlier);
        if (end.Over()) {
            // Indexed by the numeric value of the end reason, so the order here must follow that
            // enum.
            static const char* const reasons[] = {"", "pieces gone", "no move", "fifty moves",
                                                  "threefold repetition"};
            *why = reasons[static_cast<int>(end.reason)];
            result = end.draw ? 0 : end.winner == Side2 ? 1 : -1;
            break;
        }
        // `result` is still 0 here, which scores the game as a draw.
        if (static_cast<int>(names.size()) >= MaxPlies) {
            *why = "too long";
            break;
        }
        const bool whiteToMove = position.sideToMove == Side2;
        UciProcess& engine = whiteToMove ? white : black;
        // The whole game is sent from the start position on every turn, so an engine need not
        // remember the opponent's moves.
        std::string command = "position startpos";
        if (!names.empty()) command += " moves";
        for (const std::string& n : names)
            command += ' ' + n;
        engine.Send(command);
        engine.Send(go);
        const auto answer = engine.WaitFor("bestmove", patience);
        std::optional<VariantMove> move;
        std::string text;
        if (answer) {
            std::istringstream parts(*answer);
            // Read twice on purpose: the first word is "bestmove" itself, the second the move.
            // "bestmove e2e3 ponder b7b5" leaves "e2e3".
            parts >> text >> text;
            move = ParseVariantMove(position, s.rules, text);
        }
        // A move our rules refuse and a missing answer both forfeit the game for the side to move:
        // -1 if White was to move, 1 if Black was.
        if (!move) {
            *why = answer ? "illegal move " + text : "no answer";
            result = whiteToMove ? -1 : 1;
            break;
        }
        earlier.push_back(KeyOf(position));
        MakeVariantMove(&position, *move);
        // Our own spelling of the move is stored, not the engine's text, so both engines are sent
        // the same notation.
        names.push_back(VariantMoveName(*move));
    }
    // Filled in for forfeited games as well; a refused move is not part of the list.
    for (const std::string& n : names)
        *moves += n + ' ';
    return result;
}

// Turns the openings into jobs, lets the workers play them and prints the totals. Lines appear in
// the order games finish, so the game number, not the position in the output, identifies a job.
int Run(const Settings& s) {
    struct Job {
        std::size_t opening;
        bool firstIsWhite;
    };
    // Two neighbouring jobs per opening: the third opening gives jobs 4 and 5, printed as games 5
    // and 6, with the first engine White and then Black.
    std::vector<Job> jobs;
    for (std::size_t k = 0; k < s.openings.size(); ++k)
        for (bool firstIsWhite : {true, false})
            jobs.push_back({k, firstIsWhite});
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    MatchScore score;
    int played = 0;
    auto worker = [&] {
        auto first = Start(s.first, s.variant), second = Start(s.second, s.variant);
        // The atomic increment hands each job to one worker; a faster pair of engines simply
        // claims more of them.
        for (std::size_t j; (j = next++) < jobs.size();) {
            const Job& job = jobs[j];
            std::string why, moves;
            UciProcess& white = job.firstIsWhite ? *first : *second;
            UciProcess& black = job.firstIsWhite ? *second : *first;
            int result;
            try {
                result = Play(white, black, s.openings[job.opening], s, &why, &moves);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> guard(lock);
                std::cerr << "game " << j + 1 << ": " << e.what() << '\n';
                continue;
            }
            // Play reports from White's side, the score is kept from the first engine's. If White
            // wins (1) while the first engine is Black, this is -1, a loss.
            const int forFirst = job.firstIsWhite ? result : -result;
            // Guards the score, the counter and the output line together, so the running totals
            // printed include this game.
            std::lock_guard<std::mutex> guard(lock);
            (forFirst > 0 ? score.wins : forFirst < 0 ? score.losses : score.draws)++;
            ++played;
            std::cout << "game " << j + 1 << " opening " << job.opening + 1
                      << (job.firstIsWhite ? " first white" : " first black") << ": "
                      << (result > 0   ? "1-0"
                          : result < 0 ? "0-1"
                                       : "1/2-1/2")
                      << " (" << why << ") +" << score.wins << " =" << score.draws << " -"
                      << score.losses << "  " << moves << std::endl;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < s.concurrency; ++t)
        threads.emplace_back(worker);
    // The workers use this function's locals by reference, so they must be finished before the
    // totals are read and before it returns.
    for (std::thread& t : threads)
        t.join();
    const EloEstimate elo = EstimateElo(score);
    std::cout << "games " << played << " first: +" << score.wins << " =" << score.draws << " -"
              << score.losses << " score " << 100 * elo.points << "% elo " << EloText(elo)
              << std::endl;
    return 0;
}

} // namespace

// Parses the flags, loads the openings and hands over to Run. An exception that gets here is
// printed with the usage text and gives exit code 2.
int main(int argc, char** argv) {
    try {
        Settings s;
        std::string openingsPath;
        int count = -1;
        for (int k = 1; k < argc; ++k) {
            const std::string flag = argv[k];
            // Advances the loop's own `k`, so the value just consumed is not read again as a flag.
            auto next = [&]() -> std::string {
                if (k + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
                return argv[++k];
            };
            if (flag == "--first")
                s.first.command = next();
            else if (flag == "--second")
                s.second.command = next();
            else if (flag == "--first-option")
                s.first.options.push_back(next());
            else if (flag == "--second-option")
                s.second.options.push_back(next());
            else if (flag == "--openings")
                openingsPath = next();
            else if (flag == "--movetime")
                s.movetime = std::stoi(next());
            else if (flag == "--nodes")
                s.nodes = std::stoi(next());
            else if (flag == "--count")
                count = std::stoi(next());
            else if (flag == "--concurrency")
                s.concurrency = std::stoi(next());
            else if (flag == "--rules") {
                s.variant = next();
                if (s.variant == "antichess")
                    s.rules = AntichessRules();
                else if (s.variant == "giveaway")
                    s.rules = GiveawayRules();
                else if (s.variant == "suicide")
                    s.rules = SuicideRules();
                else
                    throw std::invalid_argument("--rules: antichess, giveaway or suicide");
            } else
                throw std::invalid_argument("unknown flag " + flag);
        }
        if (s.first.command.empty() || s.second.command.empty() || openingsPath.empty())
            throw std::invalid_argument("--first, --second and --openings are needed");
        std::ifstream in(openingsPath);
        if (!in) throw std::runtime_error("cannot read " + openingsPath);
        // Lines are stored as they stand; their moves are first checked when Play replays them.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') s.openings.push_back(line);
        // The default of -1 keeps the whole file, 0 keeps nothing, and a count beyond the end
        // changes nothing. The sign is tested first because a negative number would turn huge in
        // the cast.
        if (count >= 0 && static_cast<std::size_t>(count) < s.openings.size())
            s.openings.resize(count);
        return Run(s);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n' << Usage;
        return 2;
    }
}
