/*
 * Drives a game session without a window, with the test in the computer's place. A player's move
 * goes in as two clicks; the session then hands its position and a callback to the manual
 * computer, which holds them until the test answers. The engine, game state and move history are
 * global, so they are reset before and after each test.
 */
#include "tests/session/sessionfixture.h"

#include "engine/classic/search.h"
#include "engine/notation/notation.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

void ManualComputer::Think(const Board& thinkBoard, int thinkSide, int thinkVariant,
                           std::function<void(PackedMove)> done) {
    ASSERT_FALSE(IsThinking()) << "one thought at a time";
    board = thinkBoard;
    side = thinkSide;
    variant = thinkVariant;
    ++thoughts;
    done_ = std::move(done);
}

void ManualComputer::Answer(const std::string& san) {
    ASSERT_TRUE(IsThinking());
    const std::optional<PackedMove> move = ParseMove(board, side, san);
    ASSERT_TRUE(move) << san;
    // The callback is moved out and cleared before it runs, because the session may ask for the
    // next thought from inside it, and Think refuses while one is pending.
    auto done = std::move(done_);
    done_ = nullptr;
    done(*move);
}

SessionTest::SessionTest() {
    ResetEngineState();
    ResetGameState();
    ResetMoveHistory();
    session.SetComputerPlayer(&computer);
}

SessionTest::~SessionTest() {
    ResetEngineState();
    ResetGameState();
    ResetMoveHistory();
}

void SessionTest::Play(const std::string& san) {
    const std::optional<PackedMove> move = ParseMove(session.GetBoard(), Side2, san);
    ASSERT_TRUE(move) << san;
    session.Click(MoveFromFile(*move), MoveFromRank(*move));
    session.Click(MoveToFile(*move), MoveToRank(*move));
}

// SAN depends on the position a move is made in, so the game is replayed from its start, naming
// each move before applying it.
std::vector<std::string> SessionTest::Sans() const {
    const GameRecord& game = session.Record().Game();
    FenPosition at = game.Start();
    std::vector<std::string> sans;
    for (PackedMove move : game.Moves()) {
        sans.push_back(SanMove(at.board, at.sideToMove, move));
        at = PositionAfter(at, move);
    }
    return sans;
}
