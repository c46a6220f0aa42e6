// The game on the clipboard and in files of the user's choice: PGN, FEN and saved positions.
#include <QDir>
#include <QFile>

#include "engine/notation/fen.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

namespace {

// Adds a clipboard held in memory to the view fixture, with helpers that read and write files by
// bare name in the fixture's directory.
class GameFilesTest : public ViewTest {
  protected:
    // The seam keeps the address of a member, so it is good only while this fixture lives.
    // GoogleTest builds a new fixture for each test, so no text is carried over from one to the
    // next.
    GameFilesTest() { Platform().clipboard = &clipboard; }

    const GameRecord& Game() const { return view->Record().Game(); }
    QString PathOf(const QString& name) const { return QDir(directory.path()).filePath(name); }
    // A file that cannot be opened gives the same empty array as an empty file, so compare the
    // result with bytes that are not empty.
    QByteArray Contents(const QString& name) const {
        QFile file(PathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A failed ASSERT_TRUE leaves only this function, which must return void for it; the test
    // itself goes on. The destructor closes the file, so the bytes are written out before the view
    // opens it.
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Squares are given as file, then rank, both from 0 with rank 0 at the top: (4, 6) to (4, 4)
    // is e2-e4. The computer answers each move, so the record then holds four moves and the
    // history two entries.
    void PlayTwoMoves() {
        ClickSquare(4, 6);
        ClickSquare(4, 4);
        PlayFirstMove();
    }

    MemoryClipboard clipboard;
};

// A position with side 1 to move, and the pieces to show it is read as written.
constexpr const char* BlackToMove = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1";

TEST_F(GameFilesTest, CopyGivesThePgnAndCopyPositionTheFen) {
    PlayTwoMoves();
    view->OnEditCopy();
    EXPECT_TRUE(clipboard.text.contains("[Variant \"Nullmate King must die\"]"));
    EXPECT_TRUE(clipboard.text.contains("[White \"Player\"]"));
    EXPECT_TRUE(clipboard.text.contains("[Black \"Nullmate Easy\"]"));
    EXPECT_TRUE(clipboard.text.contains("1. e4 "));
    view->OnEditCopyPosition();
    const auto fen = ReadFen(clipboard.text.toStdString());
    // Stops the test here, since std::get below throws if the variant holds anything else.
    ASSERT_TRUE(std::holds_alternative<FenPosition>(fen)) << clipboard.text.toStdString();
    EXPECT_EQ(std::get<FenPosition>(fen).board, view->GetBoard());
    EXPECT_EQ(std::get<FenPosition>(fen).sideToMove, Side2);
    // Both sides have made moves 1 and 2, so the next number is 3.
    EXPECT_EQ(std::get<FenPosition>(fen).moveNumber, 3);
}

TEST_F(GameFilesTest, PasteOfACopiedGameSetsItUpWithNoPast) {
    PlayTwoMoves();
    view->OnEditCopy();
    // The board and the moves are copied, because OnFileNew changes what the accessors return.
    const Board played = view->GetBoard();
    const std::vector<PackedMove> moves = Game().Moves();
    view->OnFileNew();
    view->OnEditPaste();
    EXPECT_EQ(view->GetBoard(), played);
    EXPECT_EQ(Game().Moves(), moves);
    // The record has all four moves again, yet undo has nothing to take back.
    EXPECT_EQ(gGameState.HistoryCount, 0);
    // Index 3 is the computer's second reply, and the mark belongs on the square it went to.
    EXPECT_EQ(gGameState.LastMoveSquare, MakeSquare(MoveToFile(moves[3]), MoveToRank(moves[3])));
    EXPECT_TRUE(boxes.shown.empty());
}

// Unlike in the test above, no new game comes between copy and paste, so the pasted game is the
// one in play and its two history entries stay.
TEST_F(GameFilesTest, PasteOfTheGameInPlayKeepsWhatUndoCanTakeBack) {
    PlayTwoMoves();
    view->OnEditCopy();
    view->OnEditPaste();
    EXPECT_EQ(gGameState.HistoryCount, 2);
}

TEST_F(GameFilesTest, FinishedGameCopiedAfterItsEndPastesBackAsItEnded) {
    // The player's pawn takes the king, which ends the game at once.
    // clang-format off
    SetBoard({
        "....k...",
        "...P....",
        "........",
        "........",
        "........",
        "........",
        "........",
        "....K...",
    });
    // clang-format on
    const Board before = view->GetBoard();
    ClickSquare(3, 1);
    ClickSquare(4, 0);
    ASSERT_EQ(GameMessages().size(), 1u);
    view->OnEditCopy();
    // The player is White and takes the king of side 1, yet the result is 0-1: the side whose king
    // is taken wins.
    EXPECT_TRUE(clipboard.text.contains("[Result \"0-1\"]"));
    EXPECT_TRUE(clipboard.text.contains("1. dxe8=Q 0-1")) << clipboard.text.toStdString();
    view->OnEditPaste();
    // The expected end is worked out from the copy made before the clicks, so it does not depend
    // on what the view shows.
    Board ended = before;
    ApplyMove(&ended, MakeMove(3, 1, 4, 0));
    EXPECT_EQ(view->GetBoard(), ended);
    EXPECT_EQ(Game().Result(), Side1);
    EXPECT_EQ(GameMessages().size(), 1u) << "the ended game is shown, not played again";
}

TEST_F(GameFilesTest, PastedPositionWithSide1ToMoveIsAnsweredAtOnce) {
    clipboard.text = QString::fromLatin1(BlackToMove);
    view->OnEditPaste();
    ASSERT_EQ(Game().Moves().size(), 1u);
    // The start position still has the moved piece on its from-square, which tells whose move it
    // was. Cells are indexed by file first, then rank.
    EXPECT_EQ(SideOf(Game().Start().board.cell[MoveFromFile(Game().Moves()[0])]
                                              [MoveFromRank(Game().Moves()[0])]),
              Side1);
    EXPECT_EQ(view->Record().Current().sideToMove, Side2);
    EXPECT_EQ(Game().Current().board, view->GetBoard());
    EXPECT_EQ(gGameState.FreshGame, 0);
}

TEST_F(GameFilesTest, PasteIgnoresOtherTextAndRefusesABadGameWithNothingChanged) {
    PlayTwoMoves();
    const Board board = view->GetBoard();
    // Text that does not look like a game is passed over in silence; text that does, but cannot be
    // used, brings one error. The first FEN has 8 + 8 + 1 = 17 black pawns, the second a rank of
    // nine files, and 1. e5 would take a pawn three ranks forward.
    const struct {
        const char* name;
        const char* text;
        bool refused;
    } cases[] = {
        {"empty", "", false},
        {"words", "hello there", false},
        {"a number", "42", false},
        {"a FEN with seventeen black pawns", "pppppppp/pppppppp/p7/8/8/8/8/K7 w - - 0 1", true},
        {"a FEN with a bad rank", "8/8/8/8/8/8/8/9 w - - 0 1", true},
        {"a PGN with a move not allowed", "[Event \"x\"]\n\n1. e4 d5 2. e5 *\n", true},
        {"movetext whose first move is not allowed", "1. e5 *", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the errors of earlier cases would be counted again.
        boxes.shown.clear();
        clipboard.text = QString::fromLatin1(c.text);
        view->OnEditPaste();
        EXPECT_EQ(view->GetBoard(), board);
        EXPECT_EQ(gGameState.HistoryCount, 2);
        EXPECT_EQ(FileErrors().size(), c.refused ? 1u : 0u);
    }
}

TEST_F(GameFilesTest, SaveAsWritesPgnOrTheSavedPositionAndOpenReadsThemBack) {
    PlayTwoMoves();
    const Board played = view->GetBoard();
    const std::vector<PackedMove> moves = Game().Moves();
    ASSERT_FALSE(view->SaveGameAs(PathOf("game.pgn")));
    // The extension chooses the format, and capitals in it make no difference: this file gets the
    // plain bytes of the board.
    ASSERT_FALSE(view->SaveGameAs(PathOf("position.SAV")));
    EXPECT_TRUE(Contents("game.pgn").startsWith("[Event "));
    EXPECT_EQ(Contents("position.SAV"),
              QByteArray(reinterpret_cast<const char*>(&played), sizeof played));

    // Clears the played game first, so the checks below can pass only if the file was really read.
    view->OnFileNew();
    EXPECT_FALSE(view->OpenGameFile(PathOf("game.pgn")));
    EXPECT_EQ(view->GetBoard(), played);
    EXPECT_EQ(Game().Moves(), moves);

    view->OnFileNew();
    EXPECT_FALSE(view->OpenGameFile(PathOf("position.SAV")));
    EXPECT_EQ(view->GetBoard(), played);
    // A saved position holds the board alone: the moves are gone and side 2, the player, is taken
    // to be next.
    EXPECT_TRUE(Game().Moves().empty());
    EXPECT_EQ(Game().Start().sideToMove, Side2);

    Write("position.fen", QByteArray(BlackToMove) + "\n");
    EXPECT_FALSE(view->OpenGameFile(PathOf("position.fen")));
    EXPECT_EQ(Game().Moves().size(), 1u) << "side 1 was to move and has replied";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GameFilesTest, OpenTakesTheLastGameOfAPgn) {
    // Written by an editor that begins its files with a byte order mark.
    Write("two.pgn", "\xEF\xBB\xBF[Event \"a\"]\n\n1. e4 *\n\n[Event \"b\"]\n\n1. d4 *\n");
    EXPECT_FALSE(view->OpenGameFile(PathOf("two.pgn")));
    // The last game stops with side 1 to move, so opening it brings a reply: 1 + 1 = 2 moves.
    ASSERT_EQ(Game().Moves().size(), 2u) << "the reply to 1. d4";
    // This is d2-d4; the first game of the file would have given e2-e4, from file 4.
    EXPECT_EQ(Game().Moves()[0], MakeMove(3, 6, 3, 4));
}

TEST_F(GameFilesTest, OpenRefusesWhatItCannotUseWithNothingChanged) {
    PlayTwoMoves();
    const Board board = view->GetBoard();
    Write("notes.txt", "not a game at all");
    Write("short.sav", QByteArray(10, '\0'));
    // One byte for each of the 64 squares, with a 7 in the first. Piece codes have two digits,
    // such as 11 and 21, so 7 is none of them.
    QByteArray badBoard(64, '\0');
    badBoard[0] = 7;
    Write("bad.sav", badBoard);
    // The capture on d5 is compulsory.
    Write("illegal.pgn", "1. e4 d5 2. e5 *\n");
    const struct {
        const char* name;
        const char* expected; // the start of the message, after the path
    } cases[] = {
        {"notes.txt", "Format de fichier inattendu"},
        {"short.sav", "Format de fichier inattendu"},
        {"bad.sav", "Format de fichier inattendu"},
        {"illegal.pgn", "Format de fichier inattendu"},
        {"missing.pgn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = view->OpenGameFile(PathOf(c.name));
        // The refusal is dereferenced below, so the test must stop if there is none.
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->startsWith(QString::fromUtf8(c.expected))) << refusal->toStdString();
        EXPECT_TRUE(refusal->contains(PathOf(c.name))) << refusal->toStdString();
        EXPECT_EQ(view->GetBoard(), board);
        EXPECT_EQ(gGameState.HistoryCount, 2);
    }
    EXPECT_TRUE(view->OpenGameFile(PathOf("illegal.pgn"))->contains("2. e5"))
        << "the refusal names the move";
}

TEST_F(GameFilesTest, FailedSaveAsIsReportedAndLeavesTheOldFile) {
    Write("game.pgn", "old");
    // The save fails only at the rename. Had it written straight into game.pgn, the old contents
    // would be lost by then.
    files.FailAt(FailingFileSystem::Step::Rename, ENOSPC);
    const auto error = view->SaveGameAs(PathOf("game.pgn"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->toStdString(),
              ("Disque plein lors de l'accès à " + PathOf("game.pgn") + ".").toStdString());
    EXPECT_EQ(Contents("game.pgn"), "old");
}

} // namespace
