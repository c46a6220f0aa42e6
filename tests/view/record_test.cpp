// The game record in step with the board through moves, replies, autoplay, Undo, Redo, New and
// Load; a finished game kept until the next game's first move.
#include <functional>

#include "engine/notation/fen.h"
#include "engine/rules/settings.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"
#include "view/savedgame.h"

namespace {

Board Replayed(const GameRecord& game) { return game.Current().board; }

class RecordTest : public ViewTest {
  protected:
    const GameRecord& Game() const { return view->Record().Game(); }
    // The record replays to the board on the screen, with the player to move.
    void ExpectInStep() const {
        EXPECT_EQ(Replayed(Game()), view->GetBoard());
        EXPECT_EQ(view->Record().Current().board, view->GetBoard());
    }
};

TEST_F(RecordTest, PlayersMoveAndReplyAreRecordedFromTheInitialLayout) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    ASSERT_EQ(Game().Moves().size(), 2u);
    EXPECT_EQ(Game().Moves()[0], MakeMove(4, 6, 4, 4));
    EXPECT_TRUE(Game().FromInitialPosition());
    EXPECT_EQ(view->Record().Current().sideToMove, Side2);
    ExpectInStep();
}

TEST_F(RecordTest, ComputerStartsIsAGameThatSide1Opens) {
    view->OnGameComputerStarts();
    ASSERT_EQ(Game().Moves().size(), 1u);
    EXPECT_EQ(Game().Moves()[0], MakeMove(6, 1, 6, 2));
    EXPECT_EQ(Game().Start().sideToMove, Side1);
    EXPECT_FALSE(Game().FromInitialPosition());
    PlayFirstMove();
    EXPECT_EQ(Game().Moves().size(), 3u);
    ExpectInStep();
    EXPECT_TRUE(view->GamePgn().contains("[SetUp \"1\"]"));
    EXPECT_TRUE(view->GamePgn().contains("1... g6"));
}

TEST_F(RecordTest, UndoTakesTheRecordBackAndRedoReplaysItInOrder) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    PlayFirstMove();
    const Board afterTwo = view->GetBoard();
    const std::vector<PackedMove> moves = Game().Moves();
    ASSERT_EQ(moves.size(), 4u);

    view->OnEditUndo();
    EXPECT_EQ(Game().Moves().size(), 2u);
    ExpectInStep();
    view->OnEditUndo();
    EXPECT_TRUE(Game().Moves().empty());
    EXPECT_EQ(view->GetBoard(), StartBoard());

    view->OnEditRedo();
    EXPECT_EQ(Game().Moves().size(), 2u);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    EXPECT_EQ(gGameState.LastMoveSquare, MakeSquare(MoveToFile(moves[1]), MoveToRank(moves[1])));
    ExpectInStep();
    view->OnEditRedo();
    EXPECT_EQ(view->GetBoard(), afterTwo);
    EXPECT_EQ(Game().Moves(), moves);
    EXPECT_EQ(gGameState.HistoryCount, 2);
    view->OnEditRedo(); // nothing left
    EXPECT_EQ(view->GetBoard(), afterTwo);

    // Undo works on what Redo brought back, as on the moves themselves.
    view->OnEditUndo();
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), StartBoard());
}

TEST_F(RecordTest, EveryNewMoveOrGameEmptiesTheRedoList) {
    const struct {
        const char* name;
        std::function<void()> after;
    } cases[] = {
        {"a move", [this] { ClickSquare(3, 6), ClickSquare(3, 5); }},
        {"New", [this] { view->OnFileNew(); }},
        {"Load", [this] { view->OnGameLoad(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->OnFileNew();
        ASSERT_FALSE(SaveGame(StartBoard()));
        ClickSquare(4, 6);
        ClickSquare(4, 4);
        view->OnEditUndo();
        ASSERT_TRUE(view->Record().CanRedo());
        c.after();
        EXPECT_FALSE(view->Record().CanRedo());
        const Board board = view->GetBoard();
        view->OnEditRedo();
        EXPECT_EQ(view->GetBoard(), board);
        ExpectInStep();
    }
}

TEST_F(RecordTest, AutoplayRecordsBothSidesAndUndoInAutoplayKeepsTheRecordTrue) {
    view->OnGameAutoplay();
    for (int i = 0; i < 7; ++i)
        Tick();
    EXPECT_EQ(Game().Moves().size(), 7u);
    EXPECT_EQ(Game().Moves()[0], MakeMove(6, 1, 6, 2));
    ExpectInStep();
    // After a tick of side 1, Undo leaves side 2 to move; after one of side 2, side 1 moves
    // twice in a row, which no record holds: it starts again where the board stands.
    view->OnEditUndo();
    ExpectInStep();
    Tick();
    Tick();
    ExpectInStep();
    view->OnEditUndo();
    Tick();
    ExpectInStep();
}

TEST_F(RecordTest, LoadStartsTheRecordAtTheLoadedPosition) {
    // clang-format off
    const Board saved = BoardFrom({
        "....k...",
        "pppp....",
        "........",
        "........",
        "........",
        "........",
        "....PPPP",
        "....K...",
    });
    // clang-format on
    ASSERT_FALSE(SaveGame(saved));
    PlayFirstMove();
    view->OnGameLoad();
    EXPECT_TRUE(Game().Moves().empty());
    EXPECT_EQ(Game().Start().board, saved);
    EXPECT_EQ(Game().Start().sideToMove, Side2);
    PlayFirstMove();
    EXPECT_EQ(Game().Moves().size(), 2u);
    ExpectInStep();
}

TEST_F(RecordTest, FinishedGameStaysUntilTheNextGamesFirstMove) {
    // The player's pawn must take the king: side 1 has lost it and wins. The board is set by
    // hand, so the record starts again where the move is made.
    // clang-format off
    SetBoard({
        "........",
        "........",
        "........",
        "....k...",
        "...P....",
        "........",
        "........",
        "....K...",
    });
    // clang-format on
    ClickSquare(3, 4);
    ClickSquare(4, 3);
    ASSERT_EQ(GameMessages(), std::vector<QString>{"I won!"});
    EXPECT_EQ(view->GetBoard(), StartBoard()); // the new game is on the board
    EXPECT_EQ(Game().Result(), Side1);
    EXPECT_TRUE(view->GamePgn().contains("0-1"));
    view->OnFileNew();
    EXPECT_EQ(Game().Result(), Side1) << "New alone does not begin the next game";
    EXPECT_TRUE(view->Record().KeepsFinishedGame());
    EXPECT_EQ(view->Record().Current().board, StartBoard());
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    EXPECT_EQ(Game().Result(), 0);
    EXPECT_EQ(Game().Moves().size(), 2u);
    ExpectInStep();
}

} // namespace
