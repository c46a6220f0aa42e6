/*
 * Plays one game between two engine processes that speak UCI, with the referee holding the real
 * board. Before each move the side to move gets the whole game again as a position command, then a
 * go command, and its bestmove is parsed against the referee's position. A move joins the record
 * only once the referee has accepted it. A missing answer, an overrun clock or an illegal move
 * forfeits the game and ends the loop.
 */
#include "tools/match/game.h"

#include <chrono>

#include "engine/notation/notation.h"

namespace {

// An engine starts slowly under node, and the wasm engine under any, limit: a generous floor.
constexpr int PatienceFloor = 10000;

std::string PositionCommand(const std::vector<PackedMove>& moves) {
    std::string command = "position startpos";
    if (moves.empty()) return command;
    command += " moves";
    // The board is replayed alongside the text because each move is named from the position before
    // it, so naming must come before applying.
    Board board;
    SetStartPosition(&board);
    for (PackedMove move : moves) {
        command += ' ';
        command += CoordinateMove(board, move);
        ApplyMove(&board, move);
    }
    return command;
}

} // namespace

std::string TimeControl::GoCommand() const {
    return movetime > 0 ? "go movetime " + std::to_string(movetime)
                        : "go nodes " + std::to_string(nodes);
}

// With movetime 100 this is 10000 + 20 * 100 = 12000 ms; under a node limit movetime is 0 and the
// floor stands alone.
int TimeControl::PatienceMilliseconds() const { return PatienceFloor + 20 * movetime; }

PlayedGame PlayGame(UciProcess& white, UciProcess& black, const std::vector<PackedMove>& opening,
                    int variant, const TimeControl& control) {
    Board start;
    SetStartPosition(&start);
    Referee referee(start, Side2, variant);
    PlayedGame game;
    for (PackedMove move : opening) {
        referee.Play(move);
        game.moves.push_back(move);
    }
    for (UciProcess* engine : {&white, &black}) {
        engine->Send("ucinewgame");
        engine->Send("isready");
        engine->WaitFor("readyok", PatienceFloor);
    }
    long long clock[2] = {control.baseMs, control.baseMs}; // White's, Black's
    const bool timed = control.baseMs > 0;
    while (referee.Result() == Outcome::Running) {
        const int who = referee.SideToMove() == Side2 ? 0 : 1;
        UciProcess& engine = who == 0 ? white : black;
        engine.Send(PositionCommand(game.moves));
        const auto asked = std::chrono::steady_clock::now();
        if (timed) {
            const std::string inc = std::to_string(control.incrementMs);
            engine.Send("go wtime " + std::to_string(clock[0]) + " btime " +
                        std::to_string(clock[1]) + " winc " + inc + " binc " + inc);
        } else {
            engine.Send(control.GoCommand());
        }
        // The floor is only grace for the wait: with 3000 ms left it lasts up to 13000, yet an
        // answer after 3500 still loses on the clock below.
        const auto answer =
            engine.WaitFor("bestmove", timed ? static_cast<int>(clock[who]) + PatienceFloor
                                             : control.PatienceMilliseconds());
        const long long took = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - asked)
                                   .count();
        if (!answer) {
            referee.Forfeit("no answer in time");
            game.lostOnTime = timed;
            break;
        }
        game.thinkingMs[who] += took;
        ++game.answered[who];
        if (timed) {
            clock[who] -= took;
            if (clock[who] < 0) {
                referee.Forfeit("lost on time");
                game.lostOnTime = true;
                break;
            }
            clock[who] += control.incrementMs;
        }
        // Drops the 8 letters of "bestmove" and whatever follows the move: "bestmove e2e4 ponder
        // e7e5" leaves "e2e4".
        std::string text = answer->substr(8);
        text.erase(0, text.find_first_not_of(' '));
        text = text.substr(0, text.find(' '));
        const auto move = ParseMove(referee.Position(), referee.SideToMove(), text);
        if (!move || text.size() < 4 || !referee.Play(*move)) {
            referee.Forfeit("illegal move " + text);
            break;
        }
        game.moves.push_back(*move);
    }
    game.outcome = referee.Result();
    game.reason = referee.Reason();
    return game;
}
