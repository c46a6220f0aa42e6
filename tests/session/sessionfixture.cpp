/*
 * Gives session tests a computer player that answers on demand and helpers that play and read
 * games in SAN. Think and ThinkOnline only store the question and its callback; the game goes on
 * when the test calls Answer or AnswerOnline, which parses the move against the stored position
 * and passes it to that callback. Engine, game and history state is shared by the whole process,
 * so the fixture resets it around each test.
 */
#include "tests/session/sessionfixture.h"

#include "engine/classic/search.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantmoves.h"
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

void ManualComputer::ThinkOnline(const VariantPosition& position, const Rules& rules,
                                 std::vector<PositionKey> earlier,
                                 std::function<void(std::optional<VariantMove>)> done) {
    ASSERT_FALSE(IsThinking()) << "one thought at a time";
    onlinePosition = position;
    onlineRules = rules;
    onlineEarlier = std::move(earlier);
    ++thoughts;
    onlineDone_ = std::move(done);
}

void ManualComputer::AnswerOnline(const std::string& lan) {
    ASSERT_TRUE(onlineDone_);
    const std::optional<VariantMove> move = ParseVariantMove(onlinePosition, onlineRules, lan);
    ASSERT_TRUE(move) << lan;
    // The slot is emptied before the callback runs, so IsThinking() is already false if the
    // callback asks for the next thought.
    auto done = std::move(onlineDone_);
    onlineDone_ = nullptr;
    done(*move);
}

void ManualComputer::Answer(const std::string& san) {
    ASSERT_TRUE(IsThinking());
    const std::optional<PackedMove> move = ParseMove(board, side, san);
    ASSERT_TRUE(move) << san;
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
    // The members are destroyed after this body, so the session still exists during these resets.
    ResetEngineState();
    ResetGameState();
    ResetMoveHistory();
}

void SessionTest::Play(const std::string& san) {
    // The SAN is read for Side2, whichever side is to move.
    const std::optional<PackedMove> move = ParseMove(session.GetBoard(), Side2, san);
    ASSERT_TRUE(move) << san;
    session.Click(MoveFromFile(*move), MoveFromRank(*move));
    session.Click(MoveToFile(*move), MoveToRank(*move));
}

std::vector<std::string> SessionTest::Sans() const {
    const GameRecord& game = session.Record().Game();
    FenPosition at = game.Start();
    std::vector<std::string> sans;
    for (PackedMove move : game.Moves()) {
        // The SAN depends on the position before the move, so it is written before `at` advances.
        sans.push_back(SanMove(at.board, at.sideToMove, move));
        at = PositionAfter(at, move);
    }
    return sans;
}
