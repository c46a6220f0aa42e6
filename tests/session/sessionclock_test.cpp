// The game session under a time control, on a hand-set time source: whose clock runs, the
// increment, the flag that falls on its own and ends the game, the clocks standing still while
// a box is up or the computer plays itself, Undo giving no time back, the Expert's budget and
// the PGN tag.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/expert/timebudget.h"
#include "engine/notation/notation.h"
#include "engine/rules/settings.h"
#include "session/gamestate.h"
#include "tests/session/sessionfixture.h"

namespace {

// Both numbers are milliseconds: three minutes for each side, then two seconds added after each of
// its moves.
constexpr TimeControl ThreePlusTwo{180'000, 2'000};

// Remembers the clocks the session gives it; otherwise the test answers as for ManualComputer.
class BudgetedComputer : public ManualComputer {
  public:
    void SetMoveBudget(int milliseconds) override { budgets.push_back(milliseconds); }
    std::vector<int> budgets;
};

// Records the running clock at each finished game's box.
class ClockListener : public RecordingListener {
  public:
    // The base class runs first, so `boxes` and `runningAtBox` grow together and share an index.
    // -1 means that no clock was set, which keeps it apart from 0, a clock standing still.
    void AnnounceFinishedGame(const std::string& text) override {
        RecordingListener::AnnounceFinishedGame(text);
        runningAtBox.push_back(clock ? clock->Running() : -1);
    }
    const GameClock* clock = nullptr;
    std::vector<int> runningAtBox;
};

// Adds a second session, `timed`, beside the inherited `session`, which stays without a clock. The
// base constructor has already reset the global game state when `timed` is set up.
class SessionClockTest : public SessionTest {
  protected:
    SessionClockTest() {
        timed.SetComputerPlayer(&budgeted);
        // The lambda reads `now` at each call, so a test moves time forward by adding milliseconds
        // to it and waits for nothing.
        timed.SetTimeSource([this] { return now; });
        clockListener.clock = &timed.Clock();
    }
    void PlayTimed(const std::string& san);


    std::int64_t now = 0;
    ClockListener clockListener;
    BudgetedComputer budgeted;
    // Declared after the listener and the computer because members are destroyed in reverse order:
    // the session goes first, while both objects it was given still exist.
    GameSession timed{clockListener};
};

// Plays a White move on `timed` by clicking its origin and then its target. A failed ASSERT leaves
// this helper but not the calling test, which goes on without the move.
void SessionClockTest::PlayTimed(const std::string& san) {
    const std::optional<PackedMove> move = ParseMove(timed.GetBoard(), Side2, san);
    ASSERT_TRUE(move) << san;
    timed.Click(MoveFromFile(*move), MoveFromRank(*move));
    timed.Click(MoveToFile(*move), MoveToRank(*move));
}

TEST_F(SessionClockTest, ControlAppliesAtOnceToAGameWithoutMovesAndRunsTheSideToMove) {
    EXPECT_FALSE(timed.Clock().Enabled()) << "no clock at start";
    timed.SetTimeControl(ThreePlusTwo);
    EXPECT_TRUE(timed.Clock().Enabled());
    EXPECT_EQ(timed.Clock().Running(), Side2);
    now += 4'000;
    PlayTimed("e3"); // at Easy the reply comes at once, in no time at all
    // White ends at 178'000: four seconds used, two gained. Black's reply took no time, so its
    // clock shows the increment on top, 182'000.
    EXPECT_EQ(timed.Clock().Remaining(Side2), 180'000 - 4'000 + 2'000);
    EXPECT_EQ(timed.Clock().Remaining(Side1), 180'000 + 2'000);
    EXPECT_EQ(timed.Clock().Running(), Side2);
}

TEST_F(SessionClockTest, ControlChosenDuringAGameWaitsForTheNextOne) {
    PlayTimed("e3");
    timed.SetTimeControl(ThreePlusTwo);
    EXPECT_FALSE(timed.Clock().Enabled());
    timed.New();
    EXPECT_TRUE(timed.Clock().Enabled());
    EXPECT_EQ(timed.Clock().Remaining(Side2), 180'000);
    // An empty TimeControl means no clock. It takes effect at once because the game begun by New
    // has no move yet.
    timed.SetTimeControl({});
    EXPECT_FALSE(timed.Clock().Enabled()) << "None, at once in a game without a move";
}

TEST_F(SessionClockTest, FlagFallingOnItsOwnEndsTheGameOnceAndANewOneFollows) {
    timed.SetTimeControl({60'000, 0});
    PlayTimed("e3");
    // The instant reply to e3 left White with the full minute, so 59'999 leaves one millisecond
    // and no flag. The next millisecond brings the clock to zero.
    now += 59'999;
    EXPECT_FALSE(timed.CheckFlag().Any());
    now += 1;
    const Changes changes = timed.CheckFlag();
    EXPECT_TRUE(changes.Has(FinishChange));
    EXPECT_EQ(clockListener.boxes, std::vector<std::string>{"Time is up: Black wins!"});
    EXPECT_EQ(clockListener.runningAtBox, std::vector<int>{0}) << "clocks stand still meanwhile";
    EXPECT_EQ(timed.Record().Game().Result(), Side1);
    EXPECT_TRUE(timed.Record().KeepsFinishedGame());
    EXPECT_EQ(timed.Clock().Remaining(Side2), 60'000) << "the new game's clocks are full";
    // The second check finds the new game's full clock, so the same fall isn't announced twice.
    EXPECT_FALSE(timed.CheckFlag().Any());
    EXPECT_EQ(clockListener.boxes.size(), 1u);
}

TEST_F(SessionClockTest, ComputerThinkingOnItsClockLosesWhenItFallsAndItsMoveIsDropped) {
    // At Expert the reply waits for Answer, which keeps Black's clock running after e3.
    timed.ChangeLevel(Level::Expert);
    timed.SetTimeControl({60'000, 1'000});
    PlayTimed("e3");
    ASSERT_TRUE(budgeted.IsThinking());
    EXPECT_EQ(budgeted.budgets, std::vector<int>{2'000 + 750 - MoveSafetyMarginMs})
        << "a thirtieth of its minute, three quarters of the increment, less the margin";
    // The increment is earned by completing a move, so Black still has 60'000 here and 61'000 is
    // past its flag.
    now += 61'000;
    timed.CheckFlag();
    EXPECT_FALSE(budgeted.IsThinking());
    EXPECT_EQ(clockListener.boxes, std::vector<std::string>{"Time is up: White wins!"});
    EXPECT_EQ(timed.Record().Game().Result(), Side2);
}

TEST_F(SessionClockTest, UndoGivesNoTimeBack) {
    timed.SetTimeControl({60'000, 0});
    now += 10'000;
    PlayTimed("e3");
    now += 5'000;
    timed.Undo();
    // 60'000 less 10'000 before e3 and 5'000 after the reply. Undo restores the position but
    // neither stretch of time.
    EXPECT_EQ(timed.Clock().Remaining(Side2), 45'000);
    EXPECT_EQ(timed.Clock().Running(), Side2);
}

TEST_F(SessionClockTest, AutoplayStopsTheClocksAndStopStartsThePlayersAgain) {
    timed.SetTimeControl({60'000, 0});
    timed.Autoplay();
    EXPECT_EQ(timed.Clock().Running(), 0);
    timed.Tick();
    // More than a whole clock, so a side still being timed would have lost by the next check.
    now += 100'000;
    timed.Tick();
    EXPECT_FALSE(timed.CheckFlag().Any());
    timed.Stop();
    EXPECT_EQ(timed.Clock().Running(), Side2);
    EXPECT_EQ(timed.Clock().Remaining(Side2), 60'000);
}

TEST_F(SessionClockTest, HeldClockStandsStill) {
    timed.SetTimeControl({60'000, 0});
    timed.HoldClock();
    now += 70'000;
    EXPECT_FALSE(timed.CheckFlag().Any());
    timed.ReleaseClock();
    EXPECT_EQ(timed.Clock().Remaining(Side2), 60'000);
    EXPECT_EQ(timed.Clock().Running(), Side2);
}

// The tag gives seconds where the control holds milliseconds: 300'000 and 3'000 become "300+3".
TEST_F(SessionClockTest, PgnNamesTheControlOfTheGameItWasPlayedUnder) {
    timed.SetTimeControl({300'000, 3'000});
    PlayTimed("e3");
    const std::string pgn = timed.GamePgn("2024.01.01");
    EXPECT_NE(pgn.find("[TimeControl \"300+3\"]"), std::string::npos) << pgn;

    // White has 303'000 after e3 and its increment, so 400'000 drops its flag and gives the result
    // 0-1.
    now += 400'000;
    timed.CheckFlag(); // the finished game stays in the record with its control
    timed.SetTimeControl({});
    const std::string finished = timed.GamePgn("2024.01.01");
    EXPECT_NE(finished.find("[TimeControl \"300+3\"]"), std::string::npos) << finished;
    EXPECT_NE(finished.find("[Result \"0-1\"]"), std::string::npos) << finished;

    EXPECT_EQ(session.GamePgn("2024.01.01").find("TimeControl"), std::string::npos)
        << "an untimed game has no tag";
}

} // namespace
