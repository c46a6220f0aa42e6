// Stepping through the game: the position shown, what the steps, Copy position, a move from an
// earlier position and the other commands do with it, and the finished game the record keeps.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/settings.h"
#include "session/gamestate.h"
#include "tests/session/sessionfixture.h"

namespace {

using Step = std::function<void(SessionTest&)>;

// The text is captured by value: the steps sit in static tables and run long after this call has
// returned.
Step Move(std::string san) {
    return [san](SessionTest& t) { t.Play(san); };
}
Step Answer(std::string san) {
    return [san](SessionTest& t) { t.computer.Answer(san); };
}
// The ply goes to the session unchecked, which lets a case ask for 99 in a game of four half-moves
// and expect the last position.
Step Show(std::size_t ply) {
    return [ply](SessionTest& t) { t.session.ShowPly(ply); };
}
// The keys' commands, as the window makes them.
Step Back() {
    // Ply 0 is the start and plies are held in std::size_t, which has no value below it, so Back
    // does nothing there.
    return [](SessionTest& t) {
        if (t.session.ShownPly() > 0) t.session.ShowPly(t.session.ShownPly() - 1);
    };
}
// Has no guard at the end and leaves the limit to ShowPly: from ply 4 of four it asks for 5 and
// the position shown stays at 4.
Step Forward() {
    return [](SessionTest& t) { t.session.ShowPly(t.session.ShownPly() + 1); };
}
// Ply n is the position after n moves, so the number of moves is the ply of the last position.
Step ToCurrent() {
    return [](SessionTest& t) { t.session.ShowPly(t.session.Record().Game().Moves().size()); };
}
// The player's two clicks on the position shown.
Step MoveShown(std::string san) {
    // Reads the SAN on the board shown and for the side to move there, whereas Move goes through
    // Play, which reads it on the game's current board for White.
    return [san](SessionTest& t) {
        const std::optional<PackedMove> move =
            ParseMove(t.session.ShownBoard(), t.session.ShownSideToMove(), san);
        ASSERT_TRUE(move) << san;
        t.session.Click(MoveFromFile(*move), MoveFromRank(*move));
        t.session.Click(MoveToFile(*move), MoveToRank(*move));
    };
}
// Files count from 0 at the a-file and ranks from 0 at Black's back rank, so (3, 6) is d2 and (4,
// 1) is e7.
Step ClickAt(int file, int rank) {
    return [file, rank](SessionTest& t) { t.session.Click(file, rank); };
}
// Takes the commands that have no arguments, by member pointer. The Changes they return are
// dropped, since the table judges the state after the last step.
Step Do(Changes (GameSession::*command)()) {
    return [command](SessionTest& t) { (t.session.*command)(); };
}
Step Paste(std::string text) {
    return [text](SessionTest& t) { t.session.Paste(text); };
}
// Shares its name with the enum. `Level::Hard` still finds the enum, because a name before `::` is
// not looked up among functions.
Step Level(Level level) {
    return [level](SessionTest& t) { t.session.ChangeLevel(level); };
}
Step Rules(int variant) {
    return [variant](SessionTest& t) { t.session.ChangeRules(variant); };
}
Step Clock(TimeControl control) {
    return [control](SessionTest& t) { t.session.SetTimeControl(control); };
}

// Four half-moves, the player (White) to move.
const std::vector<Step> kFourPlies = {Move("e3"), Answer("e6"), Move("d3"), Answer("d6")};
const char* const kAfterE3E6 = "rnbqkbnr/pppp1ppp/4p3/8/8/4P3/PPPP1PPP/RNBQKBNR w - - 0 2";
const char* const kAfterE3 = "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b - - 0 1";
const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
// The `*` marks a game without a result, so after pasting it the cases can play on from its last
// position or from an earlier one.
const char* const kFourPliesPgn = "1. e3 e6 2. d3 d6 *";
// The rook takes Black's king: Black wins under King must die.
const char* const kRookTakesKing = "k7/7p/8/8/8/8/8/R6K w - - 0 1";

// What the session must report after the last step. The two flags default to false, so a case
// names them just where a redo is possible or the computer still owes its reply.
struct Shown {
    std::size_t ply;
    bool current;
    std::string fen; ///< Copy position of the position shown
    std::vector<std::string> sans;
    bool canRedo = false;
    bool replyOwed = false;
};

struct StepCase {
    const char* name;
    std::vector<Step> steps;
    Shown shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// Takes the first list by value, so extending it leaves the shared kFourPlies as it was.
std::vector<Step> Then(std::vector<Step> steps, std::initializer_list<Step> more) {
    steps.insert(steps.end(), more);
    return steps;
}

const std::vector<std::string> kFour = {"e3", "e6", "d3", "d6"};
const char* const kAfterFour = "rnbqkbnr/ppp2ppp/3pp3/8/8/3PP3/PPP2PPP/RNBQKBNR w - - 0 3";

// The table copies kFourPlies and kFour while static objects are being initialized, which goes
// from top to bottom within a file, so both must stay above it. As an example of the counts, d4
// played at ply 2 drops d3 and d6 and gives ply 3 with a reply owed. Once d5 answers, the game is
// at ply 4, and Undo takes both moves back to ply 2 with a redo available.
const StepCase kStepCases[] = {
    {"CurrentPositionAtFirst", kFourPlies, {4, true, kAfterFour, kFour}},
    {"ShowPlyShowsThePositionAfterItsMoves", Then(kFourPlies, {Show(2)}),
     {2, false, kAfterE3E6, kFour}},
    {"ShowPlyZeroIsTheStart", Then(kFourPlies, {Show(0)}), {0, false, kStart, kFour}},
    {"ShowPlyPastTheEndIsTheCurrentPosition", Then(kFourPlies, {Show(1), Show(99)}),
     {4, true, kAfterFour, kFour}},
    {"BackStepsOneHalfMove", Then(kFourPlies, {Back(), Back(), Back()}),
     {1, false, kAfterE3, kFour}},
    {"BackStopsAtTheStart", Then(kFourPlies, {Show(0), Back()}), {0, false, kStart, kFour}},
    {"ForwardStepsOneHalfMove", Then(kFourPlies, {Show(0), Forward(), Forward()}),
     {2, false, kAfterE3E6, kFour}},
    {"ForwardFromTheLastEarlierPositionReachesTheCurrent",
     Then(kFourPlies, {Show(3), Forward(), Forward()}), {4, true, kAfterFour, kFour}},
    {"ToCurrentEndsTheSteps", Then(kFourPlies, {Show(1), ToCurrent()}),
     {4, true, kAfterFour, kFour}},
    {"SelectionInAnEarlierPositionChangesNoRecord",
     Then(kFourPlies, {Show(2), ClickAt(3, 6)}), {2, false, kAfterE3E6, kFour}},
    {"PlayerMoveInAnEarlierPositionContinuesTheGameFromIt",
     Then(kFourPlies, {Show(2), MoveShown("d4")}),
     {3, true, "rnbqkbnr/pppp1ppp/4p3/8/3P4/4P3/PPP2PPP/RNBQKBNR b - - 0 2",
      {"e3", "e6", "d4"}, false, true}},
    {"UndoTakesBackTheMoveFromTheEarlierPosition",
     Then(kFourPlies, {Show(2), MoveShown("d4"), Answer("d5"), Do(&GameSession::Undo)}),
     {2, true, kAfterE3E6, {"e3", "e6"}, true}},
    {"RedoReplaysTheNewLine",
     Then(kFourPlies, {Show(2), MoveShown("d4"), Answer("d5"), Do(&GameSession::Undo),
                       Do(&GameSession::Redo)}),
     {4, true, "rnbqkbnr/ppp2ppp/4p3/3p4/3P4/4P3/PPP2PPP/RNBQKBNR w - - 0 3",
      {"e3", "e6", "d4", "d5"}}},
    {"MoveFromTheStartOfASetUpGameWithoutHistory",
     {Paste(kFourPliesPgn), Show(0), MoveShown("c3")},
     {1, true, "rnbqkbnr/pppppppp/8/8/8/2P5/PP1PPPPP/RNBQKBNR b - - 0 1", {"c3"}, false, true}},
    {"MoveBeyondTheHistoryOfASetUpGame",
     {Paste(kFourPliesPgn), Move("a3"), Answer("a6"), Show(2), MoveShown("d4")},
     {3, true, "rnbqkbnr/pppp1ppp/4p3/8/3P4/4P3/PPP2PPP/RNBQKBNR b - - 0 2",
      {"e3", "e6", "d4"}, false, true}},
    {"ClickWhereTheComputerIsToMoveShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), ClickAt(4, 1)}), {4, true, kAfterFour, kFour}},
    {"ReplyArrivingShowsTheCurrentPosition", {Move("e3"), Show(0), Answer("e6")},
     {2, true, kAfterE3E6, {"e3", "e6"}}},
    {"HintKeepsThePositionShown", Then(kFourPlies, {Show(1), Do(&GameSession::Hint)}),
     {1, false, kAfterE3, kFour}},
    {"UndoFirstShowsTheCurrentPosition", Then(kFourPlies, {Show(1), Do(&GameSession::Undo)}),
     {2, true, kAfterE3E6, {"e3", "e6"}, true}},
    {"RedoFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Do(&GameSession::Undo), Show(1), Do(&GameSession::Redo)}),
     {4, true, kAfterFour, kFour}},
    {"NewFirstShowsTheCurrentPosition", Then(kFourPlies, {Show(1), Do(&GameSession::New)}),
     {0, true, kStart, {}}},
    {"SaveFirstShowsTheCurrentPosition", Then(kFourPlies, {Show(1), Do(&GameSession::Save)}),
     {4, true, kAfterFour, kFour}},
    {"RefusedLoadFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), Do(&GameSession::LoadRefused)}), {4, true, kAfterFour, kFour}},
    {"StopFirstShowsTheCurrentPosition", Then(kFourPlies, {Show(1), Do(&GameSession::Stop)}),
     {4, true, kAfterFour, kFour}},
    {"PasteOfOtherTextFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), Paste("hello")}), {4, true, kAfterFour, kFour}},
    {"PasteOfAPositionFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), Paste(kAfterE3E6)}), {0, true, kAfterE3E6, {}}},
    {"LevelChangeFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), Level(Level::Hard)}), {4, true, kAfterFour, kFour}},
    {"RulesChangeFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), Rules(AllMustDie)}), {4, true, kAfterFour, kFour}},
    {"TimeControlFirstShowsTheCurrentPosition",
     Then(kFourPlies, {Show(1), Clock({5 * 60 * 1000, 0})}), {4, true, kAfterFour, kFour}},
    // The finished game stays in the record while the board shows the next one's start.
    {"FinishedGameKeptCanBeSteppedThrough",
     {Paste(kRookTakesKing), Move("Rxa8"), Show(0)},
     {0, false, kRookTakesKing, {"Rxa8"}}},
    {"FinishedGameKeptEndsAtTheNextGamesStart",
     {Paste(kRookTakesKing), Move("Rxa8"), Show(0), Forward()},
     {1, true, kStart, {"Rxa8"}}},
    {"ClickInAFinishedGameKeptShowsTheCurrentPosition",
     {Paste(kRookTakesKing), Move("Rxa8"), Show(0), ClickAt(0, 7)},
     {1, true, kStart, {"Rxa8"}}},
};

class StepTest : public SessionTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ShowsThePositionExpected) {
    // At Expert the session asks the manual computer and waits. The steps rely on this: Answer
    // fails unless a thought is pending.
    session.ChangeLevel(Level::Expert);
    for (const Step& step : GetParam().steps)
        step(*this);
    const Shown& shown = GetParam().shown;
    EXPECT_EQ(session.ShownPly(), shown.ply);
    EXPECT_EQ(session.ShowsCurrent(), shown.current);
    EXPECT_EQ(session.PositionFen(), shown.fen);
    // The session gives the shown board and side but not the two counters, so these are borrowed
    // from the expected FEN. The comparison below then tests just the board and the side to move.
    // The ASSERT keeps std::get from throwing on a FEN that can't be read.
    const std::variant<FenPosition, std::string> read = ReadFen(shown.fen);
    ASSERT_TRUE(std::holds_alternative<FenPosition>(read));
    EXPECT_EQ(WriteFen({session.ShownBoard(), session.ShownSideToMove(),
                        std::get<FenPosition>(read).halfMoveClock,
                        std::get<FenPosition>(read).moveNumber}),
              shown.fen)
        << "the board and side to move shown";
    EXPECT_EQ(Sans(), shown.sans);
    EXPECT_EQ(session.Record().CanRedo(), shown.canRedo);
    EXPECT_EQ(session.IsReplyOwed(), shown.replyOwed);
    // At the current position the board shown and the session's own must agree. At an earlier ply
    // they differ by design, so the check is skipped.
    if (shown.current) {
        EXPECT_EQ(WriteFen({session.GetBoard(), session.SideToMove()}),
                  WriteFen({session.ShownBoard(), session.ShownSideToMove()}));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTest, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores.
                             return info.param.name;
                         });

class StepsTest : public SessionTest {
  protected:
    // Leaves each test at ply 4 with White to move and no thought pending.
    StepsTest() {
        session.ChangeLevel(Level::Expert);
        for (const Step& step : kFourPlies)
            step(*this);
    }
};

// A step redraws the board and its frames; the classic game's state is left alone.
TEST_F(StepsTest, StepRedrawsAndLeavesTheGameAlone) {
    const std::string current = WriteFen({session.GetBoard(), session.SideToMove()});
    EXPECT_EQ(session.ShowPly(1), Changes(BoardChange | MarksChange | HintChange));
    EXPECT_EQ(session.ShowPly(1), Changes()) << "the position already shown";
    EXPECT_EQ(WriteFen({session.GetBoard(), session.SideToMove()}), current);
    // Four half-moves make two history entries, one for each player's move with its reply.
    // Stepping back must not remove them.
    EXPECT_EQ(gGameState.HistoryCount, 2);
    EXPECT_EQ(session.ShowPly(4), Changes(BoardChange | MarksChange | HintChange));
    EXPECT_EQ(session.ShowPly(4), Changes()) << "already the current position";
}

// The selection of the current position is not shown in an earlier one; one made there goes
// when the current position comes back.
TEST_F(StepsTest, SelectionBelongsToThePositionItWasMadeIn) {
    Play("a3");
    computer.Answer("a6");
    // (1, 6) is b2. After a3 and a6 the game has six half-moves, so ply 6 is the current position
    // further down.
    session.Click(1, 6); // the b-pawn selected in the current position
    ASSERT_NE(gGameState.SelectedSquare, NoSquare);
    session.ShowPly(2);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    session.Click(3, 6); // the d-pawn, in the position shown
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(3, 6));
    // At ply 2 the pawn still stands on d2 and has two moves. In the current position d2 is empty,
    // so two targets show that the click was read on the board shown.
    EXPECT_EQ(gGameState.TargetCount, 2) << "d3 and d4 in the position shown";
    session.ShowPly(6);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
}

// The hint of an earlier position is for the side to move there, the computer's side too; a
// hint that comes after the position was left is not shown.
TEST_F(StepsTest, HintIsForTheSideToMoveInThePositionShown) {
    session.ShowPly(1);
    session.Hint();
    ASSERT_TRUE(computer.IsThinking());
    // After e3 alone it is Black's turn, so the hint is sought for Side1, the side the computer
    // itself plays.
    EXPECT_EQ(computer.side, Side1);
    EXPECT_EQ(WriteFen({computer.board, Side1}),
              WriteFen({session.ShownBoard(), session.ShownSideToMove()}));
    computer.Answer("e6");
    // The hint is e7-e6: file 4 is the e-file, and rank 2, counted from Black's back rank, is the
    // sixth.
    EXPECT_EQ(gGameState.HintMove.FromFile, 4);
    EXPECT_EQ(gGameState.HintMove.ToRank, 2);

    session.ShowPly(2);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1) << "the hint of the position left goes";
    session.Hint();
    EXPECT_EQ(computer.side, Side2);
    // The step leaves the search running, as Answer requires a pending thought. Its move therefore
    // arrives after ply 2 was left and must be discarded, with -1 still meaning no hint.
    session.ShowPly(0);
    computer.Answer("d4");
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(session.ShownPly(), 0u);
}

// The move from an earlier position takes the game back the way Undo does, and Undo after it
// goes on from there.
TEST_F(StepsTest, MoveFromAnEarlierPositionLeavesTheHistoryOfThatPosition) {
    session.ShowPly(2);
    const std::optional<PackedMove> move = ParseMove(session.ShownBoard(), Side2, "c4");
    ASSERT_TRUE(move);
    session.Click(MoveFromFile(*move), MoveFromRank(*move));
    session.Click(MoveToFile(*move), MoveToRank(*move));
    computer.Answer("c5");
    // The line is now e3 e6 c4 c5. Going back to ply 2 left one entry and the new pair added the
    // second, so two Undos reach the start.
    EXPECT_EQ(gGameState.HistoryCount, 2);
    session.Undo();
    session.Undo();
    EXPECT_EQ(session.PositionFen(), kStart);
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

// Copy position copies the position shown; Save As of a FEN still writes the game's own.
TEST_F(StepsTest, CopyPositionIsOfThePositionShownSaveAsOfTheGame) {
    session.ShowPly(1);
    EXPECT_EQ(session.PositionFen(), kAfterE3);
    // The file holds the position after all four half-moves although ply 1 is on the board, and
    // saving must not end the stepping either.
    EXPECT_EQ(session.SaveAsBytes("game.fen", "2024.01.01"), std::string(kAfterFour) + "\n");
    EXPECT_FALSE(session.ShowsCurrent());
}

// Autoplay's move brings the current position back like the computer's reply does.
TEST_F(StepsTest, AutoplayMoveShowsTheCurrentPosition) {
    session.Autoplay();
    session.Tick(); // the preset opening
    session.Tick();
    ASSERT_TRUE(computer.IsThinking());
    session.ShowPly(0);
    EXPECT_FALSE(session.ShowsCurrent());
    computer.Answer("e3");
    EXPECT_TRUE(session.ShowsCurrent());
    // Two, although four half-moves had been played before: autoplay runs in a game of its own,
    // and its newest position is the one shown.
    EXPECT_EQ(session.ShownPly(), 2u);
}

} // namespace
