// A game with the player as Black, without a window: the computer opens as White, the player's
// moves and the replies, Undo, the finished-game box by who won, Stop of autoplay, the files
// and the tags that name the players.
#include <functional>
#include <string>
#include <vector>

#include "engine/classic/search.h"
#include "engine/notation/notation.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "session/gamestate.h"
#include "tests/session/sessionfixture.h"

namespace {

using Step = std::function<void(SessionTest&)>;

// The player's move for the side it plays, made by its two clicks.
Step Move(std::string san) {
    return [san](SessionTest& t) {
        // Parsed only when the step runs, on the board as it then stands, and for the player's
        // side whoever is to move. So Black's d5 parses even on White's turn, and it is the clicks
        // that must be refused.
        const std::optional<PackedMove> move =
            ParseMove(t.session.GetBoard(), t.session.PlayerSide(), san);
        ASSERT_TRUE(move) << san;
        t.session.Click(MoveFromFile(*move), MoveFromRank(*move));
        t.session.Click(MoveToFile(*move), MoveToRank(*move));
    };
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
Step Open(std::string bytes) {
    return [bytes](SessionTest& t) { t.session.Open(bytes); };
}
Step LoadStart() {
    return [](SessionTest& t) {
        Board start{};
        SetStartPosition(&start);
        t.session.Load(start);
    };
}

// The defaults describe a game as Black with Black to move and nothing played, so a row names only
// what differs and {} stands for that state. Designated initializers must follow the order of the
// fields here.
struct After {
    int sideToMove = Side1;
    std::vector<std::string> sans{};
    bool replyOwed = false;
    bool canRedo = false;
    std::vector<std::string> boxes{};
    int result = 0; ///< of the game in the record
    int playerSide = Side1;
};

struct Scenario {
    const char* name;
    std::vector<Step> before;
    Step command;
    After after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Scenario's namespace;
// without it a failing case would print its parameter as raw bytes.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

// Black's queen must take White's king: White has then won under King must die.
constexpr const char* QueenTakesKing = "4k3/8/8/8/8/8/3q4/4K3 b - - 0 1";
// Black's king steps onto the rook's file, and the rook must take it: Black has won.
constexpr const char* KingIntoRooksFile = "k7/8/8/8/8/8/8/RK6 b - - 0 1";
// White's one pawn on a2 is blocked by the pawn on a3. A side to move that has no move has won, so
// this is a win for White.
constexpr const char* WhiteHasNoMove = "k7/8/8/8/8/p7/P7/8 w - - 0 1";
// Under King must die a side without a king has won, here Black, although White is to move.
constexpr const char* BlackHasNoKing = "8/8/8/8/8/8/p7/K7 w - - 0 1";
// This board and the next differ only in the side to move, so the two Open rows show that the turn
// alone decides whether a reply is owed.
constexpr const char* KingsAndPawnBlackToMove = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1";
constexpr const char* KingsAndPawnWhiteToMove = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";

const Scenario kScenarios[] = {
    {"ComputerOpensAsWhite", {}, Do(&GameSession::NewAsBlack), {.sideToMove = Side2, .replyOwed = true}},
    {"OpeningHandsBlackTheMove",
     {Do(&GameSession::NewAsBlack)},
     Answer("e3"),
     {.sans = {"e3"}}},
    {"PlayersMoveOwesTheReply",
     {Do(&GameSession::NewAsBlack), Answer("e3")},
     Move("e6"),
     {.sideToMove = Side2, .sans = {"e3", "e6"}, .replyOwed = true}},
    {"PlayerCannotMoveTwice",
     {Do(&GameSession::NewAsBlack), Answer("e3"), Move("e6")},
     Move("d5"),
     {.sideToMove = Side2, .sans = {"e3", "e6"}, .replyOwed = true}},
    {"ReplyHandsBlackTheMoveAgain",
     {Do(&GameSession::NewAsBlack), Answer("e3"), Move("e6")},
     Answer("d3"),
     {.sans = {"e3", "e6", "d3"}}},
    {"UndoTakesBackThePlayersMoveWithTheReply",
     {Do(&GameSession::NewAsBlack), Answer("e3"), Move("e6"), Answer("d3")},
     Do(&GameSession::Undo),
     {.sans = {"e3"}, .canRedo = true}},
    {"UndoAfterTheOpeningAloneTakesNothingBack",
     {Do(&GameSession::NewAsBlack), Answer("e3")},
     Do(&GameSession::Undo),
     {.sans = {"e3"}}},
    {"RedoReplaysTheMoveAndTheReply",
     {Do(&GameSession::NewAsBlack), Answer("e3"), Move("e6"), Answer("d3"),
      Do(&GameSession::Undo)},
     Do(&GameSession::Redo),
     {.sans = {"e3", "e6", "d3"}}},
    {"NewIsAGameAsWhiteAgain",
     {Do(&GameSession::NewAsBlack), Answer("e3")},
     Do(&GameSession::New),
     {.sideToMove = Side2, .playerSide = Side2}},
    {"ComputerStartsIsAGameAsWhiteAgain",
     {Do(&GameSession::NewAsBlack), Answer("e3")},
     Do(&GameSession::ComputerStarts),
     {.sideToMove = Side2, .sans = {"g6"}, .playerSide = Side2}},
    {"PlayerWhoTakesTheKingHandsTheComputerTheWin",
     {Do(&GameSession::NewAsBlack), Paste(QueenTakesKing)},
     Move("Qxe1"),
     // The next game is a game as Black too, and the computer thinks about its opening.
     {.sideToMove = Side2, .sans = {"Qxe1"}, .replyOwed = true, .boxes = {"I won!"}, .result = Side2}},
    {"ComputerThatTakesTheKingHandsThePlayerTheWin",
     {Do(&GameSession::NewAsBlack), Paste(KingIntoRooksFile), Move("Ka7")},
     Answer("Rxa7"),
     {.sideToMove = Side2, .sans = {"Ka7", "Rxa7"}, .replyOwed = true, .boxes = {"You won!"}, .result = Side1}},
    {"PastedPositionThatBlackHasWonIsThePlayers",
     {Do(&GameSession::NewAsBlack)},
     Paste(BlackHasNoKing),
     {.sideToMove = Side2, .replyOwed = true, .boxes = {"You won!"}, .result = Side1}},
    {"PastedPositionThatWhiteHasWonIsTheComputers",
     {Do(&GameSession::NewAsBlack)},
     Paste(WhiteHasNoMove),
     {.sideToMove = Side2, .replyOwed = true, .boxes = {"I won!"}, .result = Side2}},
    {"OpenedPositionWithBlackToMoveWaitsForThePlayer",
     {Do(&GameSession::NewAsBlack)},
     Open(KingsAndPawnBlackToMove),
     {}},
    {"OpenedPositionWithWhiteToMoveGetsTheReply",
     {Do(&GameSession::NewAsBlack)},
     Open(KingsAndPawnWhiteToMove),
     {.sideToMove = Side2, .replyOwed = true}},
    {"LoadGivesBlackTheMove", {Do(&GameSession::NewAsBlack), Answer("e3")}, LoadStart(), {}},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside SessionTest's.
class BlackScenarioTest : public SessionTest, public testing::WithParamInterface<Scenario> {};

TEST_P(BlackScenarioTest, LeavesTheGameAsExpected) {
    // At Expert the reply stays owed until a step answers it; a classic level would reply inside
    // the command and leave no such state to check.
    session.ChangeLevel(Level::Expert);
    for (const Step& step : GetParam().before)
        step(*this);
    listener.boxes.clear();
    GetParam().command(*this);
    const After& after = GetParam().after;
    EXPECT_EQ(session.PlayerSide(), after.playerSide);
    EXPECT_EQ(session.SideToMove(), after.sideToMove);
    EXPECT_EQ(Sans(), after.sans);
    EXPECT_EQ(session.IsReplyOwed(), after.replyOwed);
    EXPECT_EQ(session.IsThinking(), after.replyOwed) << "a reply owed is being thought about";
    // Without a reply owed, computer.side may still hold the side of an earlier thought, so it is
    // compared only here.
    if (after.replyOwed) {
        EXPECT_EQ(computer.side, OpponentOf(session.PlayerSide()));
    }
    EXPECT_EQ(session.Record().CanRedo(), after.canRedo);
    EXPECT_EQ(listener.boxes, after.boxes);
    EXPECT_EQ(session.Record().Game().Result(), after.result);
    // While the record keeps a finished game, the session already speaks of the next one, so the
    // two sides to move are compared only when both hold the same game.
    if (session.Record().KeepsFinishedGame()) return;
    EXPECT_EQ(session.Record().Current().sideToMove, after.sideToMove);
}

// The scenario names become part of the test names, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Black, BlackScenarioTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return info.param.name;
                         });

// At a classic level White's first move is the search's at that level, made in the command.
TEST_F(SessionTest, ClassicLevelOpensAsWhiteWithItsOwnSearch) {
    // The level must be set before GetSearchDepth is read, so that the expected move is searched
    // at the depth of this level.
    session.ChangeLevel(Level::Medium);
    Board start{};
    SetStartPosition(&start);
    const PackedMove expected = SearchMove(&start, 1, Side2, GetSearchDepth(), RootBound, 1);
    session.NewAsBlack();
    ASSERT_EQ(session.Record().Game().Moves(), std::vector<PackedMove>{expected});
    EXPECT_EQ(session.SideToMove(), Side1);
    EXPECT_EQ(gGameState.LastMoveSquare, MakeSquare(MoveToFile(expected), MoveToRank(expected)));
    EXPECT_FALSE(session.IsReplyOwed());
    EXPECT_EQ(gGameState.HistoryCount, 0) << "Undo cannot take back the computer's opening";
}

TEST_F(SessionTest, HintOfAGameAsBlackIsForBlack) {
    session.ChangeLevel(Level::Expert);
    session.NewAsBlack();
    computer.Answer("e3");
    session.Hint();
    EXPECT_EQ(computer.side, Side1);
    computer.Answer("e6");
    // The answer to a hint lands in HintMove. Its ranks count from Black's back rank as 0, so
    // e7-e6 goes from 1 to 2.
    EXPECT_EQ(gGameState.HintMove.FromRank, 1);
    EXPECT_EQ(gGameState.HintMove.ToRank, 2);
}

// Stop hands the player its own side to move: the computer's side moves once more if it is next.
TEST_F(SessionTest, StopOfAutoplayHandsThePlayerItsSide) {
    // Black moves first in autoplay, one move a tick, and Stop adds a move when the player's side
    // is not next. As White, one tick leaves White to move: 1 move; two ticks leave Black to move,
    // so one is added: 3. As Black, one tick leaves White to move, so one is added: 2; after two
    // ticks Black is next and it stays at 2.
    const struct {
        const char* name;
        bool asBlack;
        int ticks;
        std::size_t moves;
    } cases[] = {
        {"White after Black's tick", false, 1, 1},
        {"White after White's tick", false, 2, 3},
        {"Black after Black's tick", true, 1, 2},
        {"Black after White's tick", true, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one session, so New first puts the player back on White's side, whatever
        // the case before chose.
        session.New();
        if (c.asBlack) session.NewAsBlack();
        // Autoplay starts a game of its own, so the opening that NewAsBlack made is not in the
        // expected counts.
        session.Autoplay();
        for (int i = 0; i < c.ticks; ++i)
            session.Tick();
        session.Stop();
        const int player = c.asBlack ? Side1 : Side2;
        EXPECT_EQ(session.PlayerSide(), player);
        EXPECT_EQ(session.SideToMove(), player);
        EXPECT_EQ(session.Record().Current().sideToMove, player);
        EXPECT_EQ(Sans().size(), c.moves);
    }
}

TEST_F(SessionTest, TagsNameThePlayerOnItsOwnSide) {
    const struct {
        const char* name;
        Changes (GameSession::*newGame)();
        const char* white;
        const char* black;
    } cases[] = {
        {"as White", &GameSession::New, "[White \"Player\"]", "[Black \"Nullmate Easy\"]"},
        {"as Black", &GameSession::NewAsBlack, "[White \"Nullmate Easy\"]", "[Black \"Player\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (session.*c.newGame)();
        const std::string pgn = session.GamePgn("2026.01.02");
        EXPECT_NE(pgn.find(c.white), std::string::npos) << pgn;
        EXPECT_NE(pgn.find(c.black), std::string::npos) << pgn;
    }
}

// A finished game stays in the record past the next New until its first move: it keeps its
// own sides, whichever side the new game gives the player.
TEST_F(SessionTest, FinishedGameAsBlackKeepsItsSidesPastANewGameAsWhite) {
    session.ChangeLevel(Level::Expert);
    session.NewAsBlack();
    session.Paste(QueenTakesKing);
    Move("Qxe1")(*this);
    ASSERT_EQ(listener.boxes, std::vector<std::string>{"I won!"});
    session.New();
    ASSERT_TRUE(session.Record().KeepsFinishedGame());
    // New gave the player White, so tags built from the session's present side would swap the two
    // names.
    const std::string pgn = session.GamePgn("2026.01.02");
    EXPECT_NE(pgn.find("[White \"Nullmate Expert\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Black \"Player\"]"), std::string::npos) << pgn;
}

} // namespace
