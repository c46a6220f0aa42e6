// The clocks in the view, on a hand-set time source: the repaint timer runs with a clock, and
// a flag that falls while nobody moves is noticed by that timer and ends the game.
#include <cerrno>

#include <QCoreApplication>
#include <QTimerEvent>

#include "engine/rules/evaluate.h"
#include "session/gamestate.h"
#include "tests/view/viewfixture.h"

namespace {

class ClockViewTest : public ViewTest {
  protected:
    ClockViewTest() { view->SetClockSource([this] { return now; }); }
    void ClockTick() {
        ASSERT_NE(view->ClockTimerId(), 0);
        QTimerEvent tick(view->ClockTimerId());
        QCoreApplication::sendEvent(view.get(), &tick);
    }
    std::int64_t now = 0;
};

TEST_F(ClockViewTest, NoClockNoTimer) {
    EXPECT_EQ(view->ClockTimerId(), 0);
    EXPECT_FALSE(view->Clock().Enabled());
}

TEST_F(ClockViewTest, FlagFallingWhileThePlayerThinksIsAnnouncedOnceAndANewGameFollows) {
    view->SetTimeControl({60'000, 0});
    PlayFirstMove();
    EXPECT_NE(view->ClockTimerId(), 0) << "the player's clock runs, so the panel repaints";
    now += 30'000;
    ClockTick();
    EXPECT_TRUE(GameMessages().empty());
    now += 30'000;
    // The timer goes on ticking in the box's modal loop, while the player reads it.
    boxes.whileUp = [this] {
        now += 100'000;
        ClockTick();
    };
    ClockTick();
    boxes.whileUp = nullptr;
    EXPECT_EQ(GameMessages(), std::vector<QString>{QStringLiteral("Time is up: Black wins!")});
    EXPECT_EQ(view->GetBoard(), StartBoard()) << "a new game follows the box";
    EXPECT_EQ(view->Record().Game().Result(), Side1);
    EXPECT_EQ(view->Clock().Remaining(Side2), 60'000);
    EXPECT_EQ(view->Clock().Running(), Side2);
}

TEST_F(ClockViewTest, FileErrorBoxStopsTheClocks) {
    view->SetTimeControl({60'000, 0});
    boxes.whileUp = [this] { now += 100'000; }; // the player reads the box for a long while
    files.FailAt(FailingFileSystem::Step::CreateTemporary, EACCES);
    view->OnGameSave();
    boxes.whileUp = nullptr;
    ASSERT_EQ(FileErrors().size(), 1u);
    EXPECT_EQ(view->Clock().Remaining(Side2), 60'000);
    EXPECT_EQ(view->Clock().Running(), Side2);
}

} // namespace
