// Positions that come in already decided: pasted or opened ones are announced like a move that
// decides them, and a new game follows; Load (F3) puts its board up without a word.
#include <QDir>
#include <QFile>

#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

namespace {

class DecidedPositionTest : public ViewTest {
  protected:
    DecidedPositionTest() { Platform().clipboard = &clipboard; }
    QString PathOf(const QString& name) const { return QDir(directory.path()).filePath(name); }
    MemoryClipboard clipboard;
};

const struct {
    const char* name;
    const char* fen;
    const char* message;
} kDecided[] = {
    {"white to move has no move", "k7/8/8/8/8/p7/P7/8 w - - 0 1", "You won!"},
    {"black has no king", "8/8/8/8/8/8/p7/K7 w - - 0 1", "I won!"},
};

TEST_F(DecidedPositionTest, PastedOrOpenedIsAnnouncedAndANewGameFollows) {
    for (const auto& c : kDecided) {
        for (const bool open : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (open ? ", opened" : ", pasted"));
            boxes.shown.clear();
            view->OnFileNew();
            if (open) {
                QFile file(PathOf("decided.fen"));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(c.fen) + "\n");
                file.close();
                EXPECT_FALSE(view->OpenGameFile(PathOf("decided.fen")));
            } else {
                clipboard.text = QString::fromLatin1(c.fen);
                view->OnEditPaste();
            }
            EXPECT_EQ(GameMessages(), std::vector<QString>{QString::fromLatin1(c.message)});
            EXPECT_EQ(view->GetBoard(), StartBoard());
            EXPECT_EQ(gGameState.HistoryCount, 0);
        }
    }
}

// A finished King must die game copied after a switch to All must die still names its rules
// and reads back finished.
TEST_F(DecidedPositionTest, FinishedGameKeepsItsRulesAfterARulesChange) {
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
    ClickSquare(3, 1);
    ClickSquare(4, 0); // takes the king
    ASSERT_EQ(GameMessages().size(), 1u);
    view->ChangeRules(AllMustDie);
    view->OnEditCopy();
    EXPECT_TRUE(clipboard.text.contains("[Variant \"Nullmate King must die\"]"))
        << clipboard.text.toStdString();
    view->OnEditPaste();
    EXPECT_EQ(view->Record().Game().Result(), Side1) << "read back as unfinished";
}

TEST_F(DecidedPositionTest, SaveAsFenWritesThePositionWithTheSideToMove) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    ASSERT_FALSE(view->SaveGameAs(PathOf("now.FEN")));
    QFile file(PathOf("now.FEN"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).trimmed(), view->PositionFen());
}

} // namespace
