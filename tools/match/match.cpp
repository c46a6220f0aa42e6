/*
 * Plays a list of openings between two UCI engines and tallies the outcome from the first engine's
 * side. PlayMatch expands the openings into pairings up front; worker threads, each owning one
 * process of either engine, then claim pairings through an atomic counter until none are left. A
 * game runs outside the mutex, while its tallies, PGN text and log line are handled under it, so
 * the score, the timing and both streams can be shared. An exception in a worker is kept and
 * rethrown to the caller once the threads are joined.
 */
#include "tools/match/match.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "engine/notation/gamerecord.h"
#include "engine/notation/pgn.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/settings.h"

namespace {

// `opening` points into the settings' vector, so that vector must outlive the pairing and must not
// be resized meanwhile.
struct Pairing {
    int round;
    const Opening* opening;
    int variant;
    bool firstIsWhite;
};

std::unique_ptr<UciProcess> StartEngine(const EngineSpec& entrant) {
    auto engine = std::make_unique<UciProcess>(entrant.command);
    engine->Send("uci");
    if (!engine->WaitFor("uciok", 30000))
        throw std::runtime_error("engine '" + entrant.command + "' does not answer uci");
    for (const std::string& option : entrant.options) {
        const auto equals = option.find('=');
        // Splits at the first '=': "Hash=64" becomes "setoption name Hash value 64", and a value
        // may itself contain '='. Without one, the whole text is the name and the value is empty.
        engine->Send("setoption name " + option.substr(0, equals) + " value " +
                     (equals == std::string::npos ? "" : option.substr(equals + 1)));
    }
    return engine;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // UTC, so the date does not depend on the machine's time zone; gmtime_r fills our own struct
    // rather than a static one shared by threads.
    gmtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &parts);
    return text;
}

std::string GamePgn(const PlayedGame& game, const Pairing& pairing, const MatchSettings& s) {
    GameRecord record;
    for (PackedMove move : game.moves)
        record.Push(move);
    record.SetResult(WinnerSide(game.outcome));
    PgnHeader header;
    header.event = "Nullmate match";
    header.site = "nullmate-match";
    header.date = Today();
    header.round = std::to_string(pairing.round);
    header.white = pairing.firstIsWhite ? s.first.name : s.second.name;
    header.black = pairing.firstIsWhite ? s.second.name : s.first.name;
    header.variant = pairing.variant;
    header.extra.push_back({"Termination", game.reason});
    std::string text = WritePgn(record, header);
    if (game.outcome == Outcome::Draw) {
        // A record knows no draw (its results are the game's winners): the tag and the end of
        // the move text say it instead of "*".
        if (auto at = text.find("[Result \"*\"]"); at != std::string::npos)
            text.replace(at, 12, "[Result \"1/2-1/2\"]");
        // Searched from the back, because the result that closes the move text comes after the
        // tags and moves.
        if (auto at = text.rfind('*'); at != std::string::npos) text.replace(at, 1, "1/2-1/2");
    }
    return text + "\n";
}

} // namespace

MatchScore PlayMatch(const MatchSettings& settings, std::ostream& log, std::ostream& pgn,
                     MatchTiming* timing) {
    MatchTiming used;
    std::vector<Pairing> pairings;
    int round = 0;
    for (std::size_t k = 0; k < settings.openings.size(); ++k) {
        // Chosen per opening, so both colour games share a variant: with two variants, openings 0
        // and 2 get the first, 1 and 3 the second. The list must not be empty.
        const int variant = settings.variants[k % settings.variants.size()];
        for (bool firstIsWhite : {true, false})
            pairings.push_back({++round, &settings.openings[k], variant, firstIsWhite});
    }
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    MatchScore score;
    int played = 0;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            auto first = StartEngine(settings.first);
            auto second = StartEngine(settings.second);
            // Reading and advancing the counter is one atomic step, so no two workers play the
            // same pairing.
            for (std::size_t k; (k = next++) < pairings.size();) {
                const Pairing& pairing = pairings[k];
                // The processes are kept from game to game, and the next pairing may be of the
                // other variant.
                for (UciProcess* engine : {first.get(), second.get()})
                    engine->Send("setoption name UCI_Variant value " +
                                 std::string(NamesOf(pairing.variant).uci));
                UciProcess& white = pairing.firstIsWhite ? *first : *second;
                UciProcess& black = pairing.firstIsWhite ? *second : *first;
                const PlayedGame game = PlayGame(white, black, pairing.opening->moves,
                                                 pairing.variant, settings.control);
                const int winner = WinnerSide(game.outcome);
                const int firstSide = pairing.firstIsWhite ? Side2 : Side1;
                // Taken after PlayGame, so games can run in parallel, and held to the end of this
                // pass.
                std::lock_guard<std::mutex> hold(lock);
                for (int who = 0; who < 2; ++who) {
                    // White is index 0 of the game's counts; the first engine of the match's.
                    const int entrant = (who == 0) == pairing.firstIsWhite ? 0 : 1;
                    used.thinkingMs[entrant] += game.thinkingMs[who];
                    used.moves[entrant] += game.answered[who];
                }
                // The loser is the side that did not win: when the first engine won, the loss goes
                // to index 1. A timeout scored as a draw counts for neither.
                if (game.lostOnTime && winner != 0) ++used.lostOnTime[winner == firstSide ? 1 : 0];
                if (winner == 0)
                    ++score.draws;
                else if (winner == firstSide)
                    ++score.wins;
                else
                    ++score.losses;
                pgn << GamePgn(game, pairing, settings) << std::flush;
                log << "game " << ++played << '/' << pairings.size() << " round " << pairing.round
                    << ' ' << NamesOf(pairing.variant).uci << " opening '" << pairing.opening->text
                    << "' " << settings.first.name << " as "
                    << (pairing.firstIsWhite ? "White" : "Black") << ": "
                    << (winner == 0           ? "draw"
                        : winner == firstSide ? "win"
                                              : "loss")
                    << " (" << game.reason << ", " << game.moves.size() << " plies)  score "
                    << score.wins << '-' << score.draws << '-' << score.losses << std::endl;
            }
        } catch (...) {
            // Unwinding has already released the try block's lock, so it can be taken again here.
            // Moving `next` to the end lets the other workers finish their current game and then
            // stop.
            std::lock_guard<std::mutex> hold(lock);
            failure = std::current_exception();
            next = pairings.size();
        }
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < std::max(1, settings.concurrency); ++k)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    if (failure) std::rethrow_exception(failure);
    // Not reached after a failure, which leaves the caller's struct as it was.
    if (timing) *timing = used;
    return score;
}
