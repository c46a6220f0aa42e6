// Scenarios of the game session at the Expert level, whose replies the test chooses: each
// command from a state reached by a few steps, and what it leaves: whose move it is, the
// record, the result, the redo list, the reply owed and the finished-game messages.
#include <functional>
#include <string>
#include <vector>

#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "session/gamestate.h"
#include "tests/session/sessionfixture.h"

namespace {

using Step = std::function<void(SessionTest&)>;

Step Move(std::string san) {
    return [san](SessionTest& t) { t.Play(san); };
}
Step Answer(std::string san) {
    return [san](SessionTest& t) { t.computer.Answer(san); };
}
Step Do(Changes (GameSession::*command)()) {
    return [command](SessionTest& t) { (t.session.*command)(); };
}
Step Paste(std::string text) {
    return [text](SessionTest& t) { t.session.Paste(text); };
}
Step Rules(int variant) {
    return [variant](SessionTest& t) { t.session.ChangeRules(variant); };
}

struct After {
    int sideToMove = Side2;
    std::vector<std::string> sans;
    int result = 0; ///< of the game in the record
    bool canRedo = false;
    bool replyOwed = false;
    std::vector<std::string> boxes;
};

struct Scenario {
    const char* name;
    std::vector<Step> before;
    Step command;
    After after;
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

// White pawn a2 blocked by a black pawn: White, to move, has no move and so has won.
constexpr const char* WhiteHasNoMove = "k7/8/8/8/8/p7/P7/8 w - - 0 1";
// Black has no king: Black has won under King must die.
constexpr const char* BlackHasNoKing = "8/8/8/8/8/8/p7/K7 w - - 0 1";
// The rook can take Black's king, which ends the game only under King must die.
constexpr const char* RookTakesKing = "k7/7p/8/8/8/8/8/R6K w - - 0 1";

const Scenario kScenarios[] = {
    {"PlayerMoveOwesTheReply", {}, Move("e3"), {Side1, {"e3"}, 0, false, true, {}}},
    {"ReplyHandsThePlayerTheMove",
     {Move("e3")},
     Answer("e6"),
     {Side2, {"e3", "e6"}, 0, false, false, {}}},
    {"PlayerCannotMoveTwice", {Move("e3")}, Move("d3"), {Side1, {"e3"}, 0, false, true, {}}},
    {"RedoWithNothingToRedoKeepsTheReplyOwed",
     {Move("e3")},
     Do(&GameSession::Redo),
     {Side1, {"e3"}, 0, false, true, {}}},
    {"RefusedLoadKeepsTheReplyOwed",
     {Move("e3")},
     Do(&GameSession::LoadRefused),
     {Side1, {"e3"}, 0, false, true, {}}},
    {"PasteOfOtherTextKeepsTheReplyOwed",
     {Move("e3")},
     Paste("hello"),
     {Side1, {"e3"}, 0, false, true, {}}},
    {"UndoDuringTheReplyTakesBackTheMove",
     {Move("e3")},
     Do(&GameSession::Undo),
     {Side2, {}, 0, true, false, {}}},
    {"RedoOfALonePlayerMoveOwesTheReplyAgain",
     {Move("e3"), Do(&GameSession::Undo)},
     Do(&GameSession::Redo),
     {Side1, {"e3"}, 0, false, true, {}}},
    {"RedoReplaysMoveAndReply",
     {Move("e3"), Answer("e6"), Do(&GameSession::Undo)},
     Do(&GameSession::Redo),
     {Side2, {"e3", "e6"}, 0, false, false, {}}},
    {"RulesChangeDuringTheReplyThinksAgain",
     {Move("e3")},
     Rules(AllMustDie),
     {Side1, {"e3"}, 0, false, true, {}}},
    {"StopOutsideAutoplayStillReplies",
     {Move("e3")},
     Do(&GameSession::Stop),
     {Side1, {"e3"}, 0, false, true, {}}},
    {"NewDropsTheReply", {Move("e3")}, Do(&GameSession::New), {Side2, {}, 0, false, false, {}}},
    {"PastedPositionWithBlackToMoveOwesTheReply",
     {},
     Paste("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"),
     {Side1, {}, 0, false, true, {}}},
    {"PastedPositionThatWhiteHasWonIsAnnounced",
     {},
     Paste(WhiteHasNoMove),
     {Side2, {}, Side2, false, false, {"You won!"}}},
    {"PastedPositionThatBlackHasWonIsAnnounced",
     {},
     Paste(BlackHasNoKing),
     {Side2, {}, Side1, false, false, {"I won!"}}},
    {"RedoThatReachesAFinishedPositionAnnouncesIt",
     {Rules(AllMustDie), Paste(RookTakesKing), Move("Rxa8"), Answer("h6"), Do(&GameSession::Undo),
      Rules(KingMustDie)},
     Do(&GameSession::Redo),
     {Side2, {"Rxa8", "h6"}, Side1, false, false, {"I won!"}}},
};

class ScenarioTest : public SessionTest, public testing::WithParamInterface<Scenario> {};

TEST_P(ScenarioTest, LeavesTheGameAsExpected) {
    session.ChangeLevel(Level::Expert);
    for (const Step& step : GetParam().before)
        step(*this);
    listener.boxes.clear();
    GetParam().command(*this);
    const After& after = GetParam().after;
    EXPECT_EQ(session.SideToMove(), after.sideToMove);
    EXPECT_EQ(Sans(), after.sans);
    EXPECT_EQ(session.Record().Game().Result(), after.result);
    EXPECT_EQ(session.Record().CanRedo(), after.canRedo);
    EXPECT_EQ(session.IsReplyOwed(), after.replyOwed);
    EXPECT_EQ(session.IsThinking(), after.replyOwed) << "a reply owed is being thought about";
    EXPECT_EQ(listener.boxes, after.boxes);
}

INSTANTIATE_TEST_SUITE_P(Session, ScenarioTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return info.param.name;
                         });

TEST_F(SessionTest, ReplyOwedIsMadeUnderTheTermsInForceWhenItComes) {
    session.ChangeLevel(Level::Expert);
    Play("e3");
    session.ChangeRules(AllMustDie);
    EXPECT_EQ(computer.variant, AllMustDie);
    EXPECT_EQ(computer.thoughts, 2);
    // A classic level replies at once, in the command.
    session.ChangeLevel(Level::Easy);
    EXPECT_FALSE(session.IsThinking());
    EXPECT_EQ(session.SideToMove(), Side2);
    EXPECT_EQ(Sans().size(), 2u);
}

// Closing the window ends the thought at once, but the player still cannot move twice.
TEST_F(SessionTest, StopThinkingEndsTheThoughtAndKeepsTheReplyOwed) {
    session.ChangeLevel(Level::Expert);
    Play("e3");
    session.StopThinking();
    EXPECT_FALSE(session.IsThinking());
    EXPECT_TRUE(session.IsReplyOwed());
    Play("d3");
    EXPECT_EQ(Sans(), std::vector<std::string>{"e3"});
    session.Stop(); // the next command that lets the computer move makes the reply
    computer.Answer("e6");
    EXPECT_EQ(Sans(), (std::vector<std::string>{"e3", "e6"}));
}

TEST_F(SessionTest, ReplyThatComesBackReportsTheBoardAndRecordChanged) {
    session.ChangeLevel(Level::Expert);
    Play("e3");
    ASSERT_TRUE(listener.changed.empty());
    computer.Answer("e6");
    ASSERT_EQ(listener.changed.size(), 1u);
    EXPECT_TRUE(listener.changed[0].Has(BoardChange));
    EXPECT_TRUE(listener.changed[0].Has(RecordChange));
}

// The classic flow's order: the player's move shown before the search blocks; autoplay pauses
// before each move of its own.
TEST_F(SessionTest, ClassicReplyIsShownFirstAndAutoplayPausesBeforeItsMoves) {
    Play("e3");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"wait", "show"}));
    EXPECT_EQ(Sans().size(), 2u);
    listener.events.clear();
    session.Autoplay();
    session.Tick();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"ticks:100", "pause:200", "wait", "show"}));
    EXPECT_EQ(Sans(), std::vector<std::string>{"g6"});
    EXPECT_EQ(session.SideToMove(), Side2);
}

} // namespace
