// Remember settings: the settings kept in a private file, restored by the next main window,
// forgotten when it is turned off; a file that cannot be used gives the classic start.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"
#include "shell/commandids.h"
#include "shell/keptsettings.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "tests/support/processstate.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/movelistpanel.h"

namespace {

class KeptSettingsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        SetKeptSettingsStore(&store);
        frame = std::make_unique<CMainFrame>();
    }
    // A program that ends and starts again: nothing of the old run but the file.
    void Restart() {
        frame.reset();
        ResetProcessState();
        Platform().messageBoxes = &messageBoxes_;
        Platform().sleeper = &sleeper_;
        SetKeptSettingsStore(&store);
        frame = std::make_unique<CMainFrame>();
    }
    bool Checked(int id) const { return frame->FindMenuItem(id)->isChecked(); }
    void WriteFile(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(store.Path()).absolutePath());
        QFile file(store.Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The settings of a fresh program, as the classic game has them.
    void ExpectClassic() {
        EXPECT_EQ(GetSquareSize(), SmallBoard);
        EXPECT_EQ(GetPieceSet(), StandardSet);
        EXPECT_EQ(GetSearchDepth(), 2);
        EXPECT_EQ(GetRulesVariant(), KingMustDie);
        EXPECT_EQ(frame->GetMoveList(), nullptr);
        EXPECT_FALSE(frame->GetActiveView()->AnimatesMoves());
        EXPECT_FALSE(Checked(ID_OPTIONS_REMEMBERSETTINGS));
        EXPECT_EQ(ReadKeptSettings(*frame), (KeptValues{{"animateMoves", "false"},
                                                        {"boardColours", "grey"},
                                                        {"boardSize", "small"},
                                                        {"flipBoard", "false"},
                                                        {"level", "easy"},
                                                        {"moveList", "false"},
                                                        {"pieceSet", "standard"},
                                                        {"rememberSettings", "false"},
                                                        {"rules", "kingMustDie"},
                                                        {"timeControl", "none"},
                                                        {"useAllCores", "true"},
                                                        {"window", ""}}));
    }

    QTemporaryDir dir;
    IniSettingsStore store{dir.filePath(QStringLiteral("nullmate/nullmate.ini"))};
    std::unique_ptr<CMainFrame> frame;
};

// The desktop's place for this program's configuration, which the tests move to a directory
// of their own: no test ever reads or writes the user's settings.
TEST_F(KeptSettingsTest, TheDesktopStoreIsInTheConfigurationDirectory) {
    const QString config = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath();
    EXPECT_EQ(DefaultSettingsPath(), config + QStringLiteral("/nullmate/nullmate.ini"));
}

TEST_F(KeptSettingsTest, FirstStartIsClassicAndKeepsNothing) {
    ExpectClassic();
    frame->OnCommand(ID_OPTIONS_LARGEBOARD);
    frame->close();
    EXPECT_FALSE(QFile::exists(store.Path()));
}

TEST_F(KeptSettingsTest, KeptSettingsComeBackAtTheNextStart) {
    frame->OnCommand(ID_OPTIONS_REMEMBERSETTINGS);
    EXPECT_TRUE(QFile::exists(store.Path())) << "kept as soon as it is turned on";
    for (int id : {ID_OPTIONS_LARGEBOARD, ID_OPTIONS_EXTRASET, ID_LEVEL_HARD, ID_RULES_ALLMUSTDIE,
                   ID_OPTIONS_MOVELIST, ID_OPTIONS_ANIMATEMOVES})
        frame->OnCommand(id);
    Restart();
    EXPECT_EQ(GetSquareSize(), LargeBoard);
    EXPECT_EQ(frame->GetActiveView()->width(), 8 * LargeBoard + CMainFrame::ViewMargin);
    EXPECT_EQ(GetPieceSet(), ExtraSet);
    EXPECT_TRUE(Checked(ID_LEVEL_HARD));
    EXPECT_NE(GetSearchDepth(), 2);
    EXPECT_EQ(GetRulesVariant(), AllMustDie);
    ASSERT_NE(frame->GetMoveList(), nullptr);
    EXPECT_FALSE(frame->GetMoveList()->isHidden());
    EXPECT_TRUE(frame->GetActiveView()->AnimatesMoves());
    EXPECT_TRUE(Checked(ID_OPTIONS_ANIMATEMOVES));
    EXPECT_TRUE(Checked(ID_OPTIONS_REMEMBERSETTINGS));

    frame->OnCommand(ID_LEVEL_EXPERT); // a change is kept at once, not only at the end
    Restart();
    EXPECT_TRUE(Checked(ID_LEVEL_EXPERT));
    EXPECT_TRUE(frame->GetActiveView()->IsExpertLevel());
}

TEST_F(KeptSettingsTest, AnOnlineGamesRulesComeBack) {
    frame->OnCommand(ID_OPTIONS_REMEMBERSETTINGS);
    frame->OnCommand(ID_RULES_GIVEAWAY);
    Restart();
    EXPECT_TRUE(Checked(ID_RULES_GIVEAWAY));
    EXPECT_FALSE(Checked(ID_RULES_KINGMUSTDIE));
    EXPECT_EQ(frame->GetActiveView()->Session().OnlineRulesInForce(), GiveawayRules());
}

// The settings of the board's look, the turned picture, the clocks and, at any size, the
// window's place and size.
TEST_F(KeptSettingsTest, LookClocksAndTheWindowOfAnySizeComeBack) {
    frame->OnCommand(ID_OPTIONS_REMEMBERSETTINGS);
    for (int id : {ID_OPTIONS_ANYSIZE, ID_OPTIONS_MODERNSET, ID_COLOURS_BROWN,
                   ID_OPTIONS_FLIPBOARD})
        frame->OnCommand(id);
    frame->GetActiveView()->SetTimeControl({180000, 2000});
    frame->setGeometry(140, 120, 500, 560);
    const QRect window = frame->geometry();
    frame->close(); // the window's place is kept as it closes
    Restart();
    EXPECT_TRUE(Checked(ID_OPTIONS_ANYSIZE));
    EXPECT_TRUE(IsAnySize());
    EXPECT_EQ(frame->geometry(), window);
    EXPECT_EQ(GetPieceSet(), ModernSet);
    EXPECT_TRUE(Checked(ID_COLOURS_BROWN));
    EXPECT_EQ(GetBoardTheme(), BrownTheme);
    EXPECT_TRUE(frame->GetActiveView()->IsBoardFlipped());
    EXPECT_TRUE(Checked(ID_OPTIONS_FLIPBOARD));
    EXPECT_EQ(frame->GetActiveView()->NextTimeControl(), (TimeControl{180000, 2000}));
    EXPECT_TRUE(frame->GetActiveView()->Clock().Enabled()) << "the new game has the clocks";

    // Back at a classic size the window is the board's again, wherever it was.
    frame->OnCommand(ID_OPTIONS_MEDIUMBOARD);
    frame->close();
    Restart();
    EXPECT_EQ(GetSquareSize(), MediumBoard);
    EXPECT_EQ(frame->GetActiveView()->width(), 8 * MediumBoard + CMainFrame::ViewMargin);
}

TEST_F(KeptSettingsTest, TurningItOffForgetsAtOnce) {
    frame->OnCommand(ID_OPTIONS_REMEMBERSETTINGS);
    frame->OnCommand(ID_OPTIONS_MEDIUMBOARD);
    frame->OnCommand(ID_OPTIONS_REMEMBERSETTINGS);
    EXPECT_FALSE(QFile::exists(store.Path()));
    frame->OnCommand(ID_OPTIONS_LARGEBOARD);
    EXPECT_FALSE(QFile::exists(store.Path())) << "nothing is kept while it is off";
    Restart();
    ExpectClassic();
}

struct BadFileCase {
    const char* name;
    QByteArray bytes;
    bool noted; // a note on standard error
};

class BadKeptFileTest : public KeptSettingsTest, public testing::WithParamInterface<BadFileCase> {};

// Whatever the file holds, the program starts, with the classic settings where it holds no
// good value.
TEST_P(BadKeptFileTest, IsIgnoredAndTheStartIsClassic) {
    WriteFile(GetParam().bytes);
    testing::internal::CaptureStderr();
    Restart();
    const std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(notes.find("nullmate: ") != std::string::npos, GetParam().noted) << notes;
    EXPECT_EQ(GetSquareSize(), SmallBoard);
    EXPECT_EQ(GetPieceSet(), StandardSet);
    EXPECT_EQ(GetRulesVariant(), KingMustDie);
    EXPECT_FALSE(frame->GetActiveView()->AnimatesMoves());
}

// Not text, with a NUL inside: the length is the array's, not up to the NUL.
constexpr char kCorrupt[] = "[Settings\n\xff\xfe\x00garbage=\n=\n[";

const BadFileCase kBadFiles[] = {
    {"NotKept", "[Settings]\nboardSize=large\nrememberSettings=false\n", false},
    {"NoRememberKey", "[Settings]\nboardSize=large\n", false},
    {"Corrupt", QByteArray(kCorrupt, sizeof kCorrupt - 1), true},
    {"OutOfRange",
     "[Settings]\nrememberSettings=true\nboardSize=huge\npieceSet=7\nrules=\nanimateMoves=yes\n",
     true},
    {"BadClocksAndWindow",
     "[Settings]\nrememberSettings=true\nwindow=1,2,3\ntimeControl=0+5\n"
     "boardColours=pink\nflipBoard=1\n",
     true},
    {"WrongTypes",
     "[Settings]\nrememberSettings=true\nboardSize=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x46)\n"
     "pieceSet=standard, extra\n",
     true},
};

INSTANTIATE_TEST_SUITE_P(Files, BadKeptFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Values are ignored one by one: a good one beside bad ones still comes back.
TEST_F(KeptSettingsTest, GoodValuesBesideBadOnesAreRestored) {
    WriteFile("[Settings]\nrememberSettings=true\nboardSize=huge\npieceSet=extra\nlevel=3\n");
    testing::internal::CaptureStderr();
    Restart();
    const std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("boardSize"), std::string::npos);
    EXPECT_NE(notes.find("level"), std::string::npos);
    EXPECT_EQ(GetSquareSize(), SmallBoard);
    EXPECT_EQ(GetPieceSet(), ExtraSet);
    EXPECT_TRUE(Checked(ID_LEVEL_EASY));
}

} // namespace

namespace {

// Use all cores is on at start; turned off it reaches the Expert, and it is kept like the others.
TEST_F(KeptSettingsTest, UseAllCoresReachesTheExpertAndComesBack) {
    EXPECT_TRUE(Checked(ID_OPTIONS_USEALLCORES));
    EXPECT_TRUE(frame->GetActiveView()->ExpertUsesAllCores());
    frame->OnCommand(ID_OPTIONS_REMEMBERSETTINGS);
    frame->OnCommand(ID_OPTIONS_USEALLCORES);
    EXPECT_FALSE(Checked(ID_OPTIONS_USEALLCORES));
    EXPECT_FALSE(frame->GetActiveView()->ExpertUsesAllCores());
    Restart();
    EXPECT_FALSE(Checked(ID_OPTIONS_USEALLCORES));
    EXPECT_FALSE(frame->GetActiveView()->ExpertUsesAllCores());
    frame->OnCommand(ID_OPTIONS_USEALLCORES);
    Restart();
    EXPECT_TRUE(Checked(ID_OPTIONS_USEALLCORES));
    EXPECT_TRUE(frame->GetActiveView()->ExpertUsesAllCores());
}

} // namespace
