// Options > Endgame tables: it asks first, makes nothing when told no, and stops when told to.
#include <QAbstractButton>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "engine/tables/material.h"
#include "engine/tables/tableset.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"

namespace {

// Runs the command against a temporary data directory, so that the tables it makes land in
// Folder(), which starts out missing. The variable belongs to the process, so TearDown puts the
// earlier value back.
class EndgameTablesTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(data_.isValid());
        saved_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data_.path().toUtf8());
        // The default tables are refreshed after each change of the variable, here and in
        // TearDown, so that they follow the new place.
        tables::RefreshDefaultTables();
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", saved_);
        tables::RefreshDefaultTables();
        ShellTest::TearDown();
    }

    // Answers the question box with `button`.
    static std::function<void(QWidget*)> Answer(QMessageBox::StandardButton button) {
        // The button is captured by value because the returned function outlives this call. A
        // modal window of another type is left alone.
        return [button](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(button)->click();
        };
    }

    std::filesystem::path Folder() const {
        return std::filesystem::path(data_.path().toStdString()) / "nullmate" / "tables";
    }

    QTemporaryDir data_;
    QByteArray saved_;
};

TEST_F(EndgameTablesTest, NoMakesNothing) {
    CMainFrame frame;
    // The watcher has to exist before the command, since the question box blocks inside OnCommand
    // until it is answered.
    ModalWatcher no(Answer(QMessageBox::No));
    frame.OnCommand(ID_OPTIONS_ENDGAMETABLES);
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_EQ(frame.findChild<QProgressDialog*>(), nullptr);
}

TEST_F(EndgameTablesTest, StopEndsTheWorkWithTheTablesMadeSoFarInPlace) {
    CMainFrame frame;
    {
        // The inner scope ends the watcher once the question is answered, before the progress
        // dialog is looked for.
        ModalWatcher yes(Answer(QMessageBox::Yes));
        frame.OnCommand(ID_OPTIONS_ENDGAMETABLES);
    }
    QProgressDialog* progress = frame.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    // Some tables first, so that stopping has something to keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() >= 3; }, 20000));
    QAbstractButton* stop = progress->findChild<QAbstractButton*>();
    ASSERT_NE(stop, nullptr);
    stop->click();
    // The wait keeps events running until the dialog is gone; the folder is read only after that,
    // when the work has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.findChild<QProgressDialog*>() == nullptr; },
                                60000));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        EXPECT_EQ(entry.path().extension(), ".nmt") << entry.path(); // nothing half written
        ++files;
    }
    EXPECT_GE(files, 3);
    // The upper bound tells a stopped run from one that went on: 3 to 99 files pass.
    EXPECT_LT(files, 100);
    // The game sees them at once.
    EXPECT_GE(tables::DefaultTables()->MaxPieces(KingMustDie), 2);
}

} // namespace
