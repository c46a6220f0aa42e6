// Games as PGN: the text we write, games read back from it and from other programs, refusals.
#include "engine/notation/pgn.h"

#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/notation/notation.h"
#include "engine/notation/recordsan.h"
#include "tests/engine/boardpicture.h"

namespace {

// Each SAN is parsed against the position reached so far, so the list must be in playing order. A
// move that is not allowed is reported and skipped, and the following ones are then tried on an
// unchanged board, so one wrong move can bring a row of failures; the first is the one to look at.
// A startFen that does not yield a FenPosition makes std::get throw, which ends the test.
GameRecord Played(const char* startFen, const std::vector<const char*>& sans) {
    GameRecord game(std::get<FenPosition>(ReadFen(startFen)));
    for (const char* san : sans) {
        const FenPosition at = game.Current();
        const std::optional<PackedMove> move = ParseMove(at.board, at.sideToMove, san);
        // ADD_FAILURE rather than an ASSERT macro: the fatal macros contain a bare return and do
        // not compile in a function that returns a value.
        if (!move) ADD_FAILURE() << san << " is not allowed in " << WriteFen(at);
        if (move) game.Push(*move);
    }
    return game;
}

// Unwraps what ReadPgn returned. On a refusal the reason goes into the test log and an empty
// PgnGame comes back, so the caller runs on without an exception and its own comparisons may fail
// as well.
PgnGame Accepted(const std::variant<PgnGame, std::string>& read) {
    if (const auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
    const auto* game = std::get_if<PgnGame>(&read);
    return game ? *game : PgnGame{};
}

// Rebuilds the notation from the stored moves, with SanMove on the position before each move. It
// therefore shows how our notation names a move, not how the text spelled it: a game read from
// "f1b5" gives "Bxb5".
std::vector<std::string> Sans(const GameRecord& game) {
    std::vector<std::string> sans;
    for (std::size_t ply = 0; ply < game.Moves().size(); ++ply) {
        const FenPosition at = game.PositionAt(ply);
        sans.push_back(SanMove(at.board, at.sideToMove, game.Moves()[ply]));
    }
    return sans;
}

// Castling and en passant are both "-". WritePgnTest compares start positions as text, so this
// must be spelled exactly as WriteFen prints it.
constexpr const char* InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";

// One row of the writer's table. The moves must be legal in order from startFen, and pgn is the
// complete expected text, down to spaces and the final line break.
struct WriteCase {
    const char* name;
    const char* startFen;
    std::vector<const char*> moves;
    // Set on the record by hand, not worked out from the moves. 0 is written as "*" and Side2 as
    // "1-0".
    GameResult result;
    PgnHeader header;
    const char* pgn;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// so it has to stay in the same namespace as WriteCase.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WritePgnTest : public ::testing::TestWithParam<WriteCase> {};

// Checks both directions from one literal: the record must produce the text, and the text must
// produce the same start, moves, result and names.
TEST_P(WritePgnTest, WritesExactlyThisTextAndReadsItBack) {
    const WriteCase& c = GetParam();
    GameRecord game = Played(c.startFen, c.moves);
    game.SetResult(c.result);
    EXPECT_EQ(WritePgn(game, c.header), c.pgn);

    // The default variant passed in is the opposite of the expected one, so the variant check
    // below passes only if the reader took it from the Variant tag. The subtraction swaps the two
    // variants only while their values add up to 1.
    const PgnGame read = Accepted(ReadPgn(c.pgn, 1 - c.header.variant));
    // Compared as whole FEN text, so the counters have to survive too, such as the "5 40" of the
    // position in which Side 1 starts.
    EXPECT_EQ(WriteFen(read.game.Start()), c.startFen);
    EXPECT_EQ(read.game.Moves(), game.Moves());
    EXPECT_EQ(read.game.Result(), c.result);
    EXPECT_EQ(read.header.variant, c.header.variant);
    EXPECT_EQ(read.header.white, c.header.white);
    EXPECT_EQ(read.header.black, c.header.black);
    EXPECT_EQ(read.header.date, c.header.date);
}

// Sets just the fields that differ between the cases. Event, site and round keep the defaults of
// PgnHeader, and the expected texts show "Casual game", "?" and "-" for them.
PgnHeader Header(const char* date, const char* white, const char* black, int variant) {
    PgnHeader header;
    header.date = date;
    header.white = white;
    header.black = black;
    header.variant = variant;
    return header;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritePgnTest,
    ::testing::Values(WriteCase{"FromTheInitialLayout",
                                InitialFen,
                                {"e4", "d5", "exd5", "Qxd5", "Qg4", "Bxg4"},
                                0,
                                Header("2026.12.18", "Player", "Nullmate Hard", KingMustDie),
                                "[Event \"Casual game\"]\n"
                                "[Site \"?\"]\n"
                                "[Date \"2026.12.18\"]\n"
                                "[Round \"-\"]\n"
                                "[White \"Player\"]\n"
                                "[Black \"Nullmate Hard\"]\n"
                                "[Result \"*\"]\n"
                                "[Variant \"Nullmate King must die\"]\n"
                                "\n"
                                "1. e4 d5 2. exd5 Qxd5 3. Qg4 Bxg4 *\n"},
                      // "New - Computer starts": the initial layout, but side 1 moves first.
                      WriteCase{"Side1StartsTheInitialLayout",
                                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1",
                                {"g6", "e3", "Bh6", "Bb5"},
                                0,
                                Header("????.??.??", "Nullmate Medium", "Player", AllMustDie),
                                "[Event \"Casual game\"]\n"
                                "[Site \"?\"]\n"
                                "[Date \"????.??.??\"]\n"
                                "[Round \"-\"]\n"
                                "[White \"Nullmate Medium\"]\n"
                                "[Black \"Player\"]\n"
                                "[Result \"*\"]\n"
                                "[Variant \"Nullmate All must die\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1\"]\n"
                                "\n"
                                "1... g6 2. e3 Bh6 3. Bb5 *\n"},
                      // Side 1 takes White's king: White has won.
                      WriteCase{"Side1StartsFromAPositionAndWhiteWins",
                                "4k3/8/8/8/8/8/8/q3K3 b - - 5 40",
                                {"Qxe1"},
                                Side2,
                                Header("2026.01.02", "Player", "Nullmate Easy", KingMustDie),
                                "[Event \"Casual game\"]\n"
                                "[Site \"?\"]\n"
                                "[Date \"2026.01.02\"]\n"
                                "[Round \"-\"]\n"
                                "[White \"Player\"]\n"
                                "[Black \"Nullmate Easy\"]\n"
                                "[Result \"1-0\"]\n"
                                "[Variant \"Nullmate King must die\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"4k3/8/8/8/8/8/8/q3K3 b - - 5 40\"]\n"
                                "\n"
                                "40... Qxe1 1-0\n"},
                      // White's last piece is taken under "All must die": White has won.
                      WriteCase{"WhiteLosesItsLastPieceAndWins",
                                "7k/8/8/8/8/8/1p6/R7 w - - 0 1",
                                {"Rc1", "bxc1=Q"},
                                Side2,
                                Header("2026.01.02", "Player", "Nullmate Easy", AllMustDie),
                                "[Event \"Casual game\"]\n"
                                "[Site \"?\"]\n"
                                "[Date \"2026.01.02\"]\n"
                                "[Round \"-\"]\n"
                                "[White \"Player\"]\n"
                                "[Black \"Nullmate Easy\"]\n"
                                "[Result \"1-0\"]\n"
                                "[Variant \"Nullmate All must die\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"7k/8/8/8/8/8/1p6/R7 w - - 0 1\"]\n"
                                "\n"
                                "1. Rc1 bxc1=Q 1-0\n"},
                      WriteCase{"NoMovesAtAll",
                                InitialFen,
                                {},
                                0,
                                Header("2026.12.18", "Player \"the\" \\best\\", "Nullmate Easy",
                                       KingMustDie),
                                "[Event \"Casual game\"]\n"
                                "[Site \"?\"]\n"
                                "[Date \"2026.12.18\"]\n"
                                "[Round \"-\"]\n"
                                "[White \"Player \\\"the\\\" \\\\best\\\\\"]\n"
                                "[Black \"Nullmate Easy\"]\n"
                                "[Result \"*\"]\n"
                                "[Variant \"Nullmate King must die\"]\n"
                                "\n"
                                "*\n"}));

// Side 1 moves first here, so a RecordSan that took even plies for White would name the moves for
// the wrong side.
TEST(RecordSanTest, NamesEachMoveOfAClassicGameAsSanMoveDoes) {
    const GameRecord game = Played("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1",
                                   {"e6", "e3", "Ba3", "Nxa3", "Qh4", "Nb5"});
    EXPECT_EQ(RecordSan(game), (std::vector<std::string>{"e6", "e3", "Ba3", "Nxa3", "Qh4", "Nb5"}));
    // A record without moves gives an empty list.
    EXPECT_TRUE(RecordSan(GameRecord()).empty());
}

// Covers "0-1", which no row of the table above has. The game is not over after 1. e3, so this
// also shows that the writer prints the stored result and does not judge the board.
TEST(WritePgnTest, NamesTheBlackWinner) {
    GameRecord game = Played(InitialFen, {"e3"});
    game.SetResult(Side1);
    const std::string pgn = WritePgn(game, PgnHeader{});
    EXPECT_NE(pgn.find("[Result \"0-1\"]\n"), std::string::npos) << pgn;
    // The line break in front of "1. e3" ties the match to the start of a line. The result has to
    // stand both in the tag and at the end of the moves.
    EXPECT_NE(pgn.find("\n1. e3 0-1\n"), std::string::npos) << pgn;
}

// The winner under these rules, as the game flow decides it.
GameResult Verdict(const FenPosition& at, int variant) {
    // The board is asked first; 0 means that nobody has won on it yet. Only then does the lack of
    // moves count.
    if (const int winner = WinnerOf(at.board, variant)) return winner;
    MoveList list;
    // GenerateMoves returns the index of the last move, so a negative value means an empty list. A
    // side that cannot move is the winner: with pawns on a2 and a3 and White to move, the a2 pawn
    // is blocked and White wins.
    return GenerateMoves(&at.board, list, at.sideToMove) < 0 ? at.sideToMove : 0;
}

// Random legal play to the end (or 300 plies), from the initial layout with either side first.
GameRecord RandomGame(std::mt19937& random, int variant, int firstSide) {
    FenPosition start = InitialFenPosition();
    start.sideToMove = firstSide;
    GameRecord game(start);
    FenPosition at = start;
    // Verdict has to be checked before each draw: it returns 0 only when the side to move has a
    // move, so last below is at least 0. The cap of 300 plies stops games that would wander on.
    while (game.Moves().size() < 300 && Verdict(at, variant) == 0) {
        MoveList list;
        const int last = GenerateMoves(&at.board, list, at.sideToMove);
        // Both ends of uniform_int_distribution are inclusive, so 0 to last covers the whole list
        // without adding or subtracting one. An empty list would give the range 0 to -1, which the
        // distribution does not permit.
        game.Push(list[std::uniform_int_distribution<int>(0, last)(random)]);
        // The loop condition and the next move generation both work on this copy, so it has to be
        // refreshed after each Push.
        at = game.Current();
    }
    // A game cut off at 300 plies normally has no winner, so its result is 0 and it is written
    // with "*".
    game.SetResult(Verdict(at, variant));
    return game;
}

TEST(PgnRoundTripTest, RandomGamesOfBothVariantsComeBackMoveForMove) {
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may map the same random numbers to other moves, since the algorithm of
    // uniform_int_distribution is not prescribed.
    std::mt19937 random(18122026);
    int finished = 0;
    for (int variant : {KingMustDie, AllMustDie})
        for (int k = 0; k < 60; ++k) {
            // Every third game is started by Side 1, 20 of the 60 per variant. Those need the
            // SetUp and FEN tags, while the rest start from the plain initial position.
            const GameRecord game = RandomGame(random, variant, k % 3 == 0 ? Side1 : Side2);
            PgnHeader header;
            header.variant = variant;
            header.black = "Nullmate Hard";
            const std::string pgn = WritePgn(game, header);

            std::istringstream lines(pgn);
            // The writer has to wrap long move lists: no line may exceed 79 characters, not
            // counting the line break that getline removes.
            for (std::string line; std::getline(lines, line);)
                ASSERT_LT(line.size(), 80u) << line;

            // The other default: the Variant tag must decide.
            const PgnGame read = Accepted(ReadPgn(pgn, 1 - variant));
            // Fatal, unlike the checks after it: once the moves differ, the remaining comparisons
            // would only repeat the same fault, and the text of the first bad game is what helps.
            ASSERT_EQ(read.game.Moves(), game.Moves()) << pgn;
            EXPECT_EQ(WriteFen(read.game.Start()), WriteFen(game.Start()));
            EXPECT_EQ(read.game.Result(), game.Result()) << pgn;
            EXPECT_EQ(read.header.variant, variant);
            // Writing the game just read must give the same text byte for byte, so nothing is
            // lost, added or reordered on the way through the reader.
            EXPECT_EQ(WritePgn(read.game, read.header), pgn);
            // Adds 1 for a game with a winner. There are 120 games in all, and more than 100 of
            // them must finish for the test to pass.
            finished += game.Result() != 0;
        }
    EXPECT_GT(finished, 100); // the games reach their end, so the result is read back too
}

// As lichess exports an antichess game: clock comments, NAGs, variations, a second game.
constexpr const char* LichessStyle = R"([Event "Rated Antichess game"]
[Site "https://lichess.org/AbCdEfGh"]
[Date "2025.03.01"]
[White "first"]
[Black "game"]
[Result "0-1"]
[Variant "Antichess"]

1. e3 b5 2. Bxb5 0-1

[Event "Rated Antichess game"]
[Site "https://lichess.org/HgFeDcBa"]
[Date "2025.03.02"]
[Round "-"]
[White "alice"]
[Black "bob"]
[Result "1-0"]
[UTCDate "2025.03.02"]
[WhiteElo "1812"]
[BlackElo "1790"]
[Variant "Antichess"]
[TimeControl "60+0"]
[Termination "Normal"]

1. e3 { [%clk 0:01:00] } 1... b5 { [%clk 0:01:00] } 2. Bxb5 $1 { Forced. } 2... c6?!
(2... Bb7 3. Bxd7+ (3. Bxd7 { a comment with ) in it } Nxd7) 3... Qxd7) 3. Bxc6 $6
; a comment to the end of the line
3... Nxc6 4.Qg4 4...Nb4!! 1-0
)";

// The first game in the text has other players and only three plies, so the names and the move
// list show that the last one was taken. Its moves are mixed with things to skip: clock comments,
// "$1", "?!", nested variations, a ")" inside a comment, a ";" comment, and numbers with no space
// after them as in "4.Qg4".
TEST(ReadPgnTest, ImportsTheLastGameOfAnotherProgramsAntichessPgn) {
    const PgnGame read = Accepted(ReadPgn(LichessStyle, AllMustDie));
    // The Variant tag "Antichess" attaches a set of online rules to the record. Classic games have
    // none here, as TheVariantTagChoosesTheRules shows.
    EXPECT_EQ(read.game.OnlineGameRules(), AntichessRules());
    EXPECT_EQ(RecordSan(read.game),
              (std::vector<std::string>{"e3", "b5", "Bxb5", "c6", "Bxc6", "Nxc6", "Qg4", "Nb4"}));
    EXPECT_TRUE(read.game.FromInitialPosition());
    EXPECT_EQ(read.header.white, "alice");
    EXPECT_EQ(read.header.black, "bob");
    EXPECT_EQ(read.header.date, "2025.03.02");
    EXPECT_EQ(read.header.site, "https://lichess.org/HgFeDcBa");
    EXPECT_EQ(read.header.variant, AllMustDie); // the classic rules closest to Antichess
    // The result is what the board says: nobody has won this one yet.
    EXPECT_EQ(read.game.Result(), 0);
}

// Turns tags into plain pairs, which compare with == and print readably on failure. The order is
// kept, so comparing two lists checks the order of the tags as well.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<PgnTag>& tags) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const PgnTag& tag : tags)
        pairs.emplace_back(tag.name, tag.value);
    return pairs;
}

TEST(PgnTagsTest, AnotherSitesTagsSurviveReadWriteRead) {
    const PgnGame read = Accepted(ReadPgn(LichessStyle, AllMustDie));
    // One bit for each of the six roster tags found in the text. The Round tag counts although its
    // value is just "-".
    EXPECT_EQ(read.header.given,
              unsigned(GivenEvent | GivenSite | GivenDate | GivenRound | GivenWhite | GivenBlack));
    EXPECT_EQ(read.header.event, "Rated Antichess game");
    EXPECT_EQ(read.header.round, "-");
    // Variant and Result are the game's own: the writer makes them.
    const std::vector<std::pair<std::string, std::string>> extra = {
        {"UTCDate", "2025.03.02"}, {"WhiteElo", "1812"},      {"BlackElo", "1790"},
        {"TimeControl", "60+0"},   {"Termination", "Normal"}};
    EXPECT_EQ(Pairs(read.header.extra), extra);

    // The tag in the source said "1-0", but the record holds 0 because White still has pieces, so
    // "*" is written. The foreign tags follow directly after Variant, in their original order,
    // with the gap closed where Variant stood between BlackElo and TimeControl.
    const std::string pgn = WritePgn(read.game, read.header);
    EXPECT_NE(pgn.find("[Result \"*\"]\n[Variant \"Antichess\"]\n[UTCDate"), std::string::npos)
        << pgn;
    EXPECT_NE(pgn.find("[WhiteElo \"1812\"]\n[BlackElo \"1790\"]\n[TimeControl \"60+0\"]\n"),
              std::string::npos)
        << pgn;
    // Read with the other default this time, so the Antichess tag we wrote must be enough to
    // restore the rules.
    const PgnGame again = Accepted(ReadPgn(pgn, KingMustDie));
    EXPECT_EQ(Pairs(again.header.extra), extra);
    EXPECT_EQ(again.header.given, read.header.given);
    EXPECT_EQ(again.header.site, read.header.site);
    EXPECT_EQ(again.game.Moves(), read.game.Moves());
    EXPECT_EQ(WritePgn(again.game, again.header), pgn);
}

// The given bits tell a value that came from the text from a default that merely fills the field:
// black has a value here too, but no bit.
TEST(PgnTagsTest, OnlyTheTagsATextGaveAreMarkedGiven) {
    const PgnGame read = Accepted(ReadPgn("[White \"me\"]\n[Date \"2025.01.01\"]\n\n1. e3 *", 1));
    EXPECT_EQ(read.header.given, unsigned(GivenWhite | GivenDate));
    EXPECT_EQ(read.header.black, PgnHeader{}.black);
    EXPECT_TRUE(read.header.extra.empty());
}

TEST(PgnTagsTest, AnExtraTagIsWrittenEscapedAfterOursAndReadBackAsItCame) {
    PgnHeader header;
    // Holds both characters that need escaping. The value "Doc" C:\games, quotes included, becomes
    // \"Doc\" C:\\games in the text and must come back in its first form.
    header.extra = {{"Annotator", "\"Doc\" C:\\games"}, {"Opening", "Wrong-colour bishop"}};
    const std::string pgn = WritePgn(GameRecord(), header);
    // The blank line at the end of the expected piece shows that the extra tags close the tag
    // section, in the order of the list.
    EXPECT_NE(pgn.find("[Variant \"Nullmate King must die\"]\n"
                       "[Annotator \"\\\"Doc\\\" C:\\\\games\"]\n"
                       "[Opening \"Wrong-colour bishop\"]\n\n"),
              std::string::npos)
        << pgn;
    EXPECT_EQ(Pairs(Accepted(ReadPgn(pgn, KingMustDie)).header.extra), Pairs(header.extra));
}

// Merges two headers field by field: where read has the bit set its value wins, otherwise ours
// stays. The extra tags and the bits come from read, but the variant is always ours, even though
// read names another one.
TEST(PgnTagsTest, KeepGivenTagsTakesTheGivenRosterAndTheExtraTagsFromTheText) {
    PgnHeader read;
    read.white = "alice";
    read.date = "2025.03.02";
    // Filled in without its bit, so a merge that looked for a non-empty value instead of the bit
    // would be caught.
    read.black = "not given, so not kept";
    read.given = GivenWhite | GivenDate;
    read.variant = KingMustDie;
    read.extra = {{"WhiteElo", "1812"}, {"TimeControl", "60+0"}};
    PgnHeader ours;
    ours.event = "Casual game";
    ours.white = "Player";
    ours.black = "Nullmate Hard";
    ours.date = "2026.12.18";
    ours.variant = AllMustDie;

    const PgnHeader kept = KeepGivenTags(read, ours);
    EXPECT_EQ(kept.white, "alice");
    EXPECT_EQ(kept.date, "2025.03.02");
    EXPECT_EQ(kept.black, "Nullmate Hard");
    EXPECT_EQ(kept.event, "Casual game");
    EXPECT_EQ(kept.site, ours.site);
    EXPECT_EQ(kept.round, ours.round);
    EXPECT_EQ(kept.variant, AllMustDie);
    EXPECT_EQ(kept.given, read.given);
    EXPECT_EQ(Pairs(kept.extra), Pairs(read.extra));
}

// Tried in both directions, each time against the opposite default, so a reader that always gave
// the same variant would fail one half.
TEST(ReadPgnTest, ReadsOurVariantTagOverTheDefault) {
    const char* pgn = "[Variant \"Nullmate All must die\"]\n\n1. e3 *\n";
    EXPECT_EQ(Accepted(ReadPgn(pgn, KingMustDie)).header.variant, AllMustDie);
    const char* other = "[Variant \"Nullmate King must die\"]\n\n1. e3 *\n";
    EXPECT_EQ(Accepted(ReadPgn(other, AllMustDie)).header.variant, KingMustDie);
}

// An antichess game as an online site exports it, in which Black takes White's king on move 3
// and White wins at move 16 by losing its last piece.
constexpr const char* OnlineAntichessTags = R"([Event "Rated Antichess game"]
[Site "https://lichess.org/XyZ12345"]
[Date "2025.04.12"]
[White "carol"]
[Black "dave"]
[Result "1-0"]
[UTCDate "2025.04.12"]
[WhiteElo "1650"]
[BlackElo "1702"]
)";
// Starts with the last two tags, so that OnlineAntichess can put a Variant tag of its choice in
// the middle of the tag section.
constexpr const char* OnlineAntichessMoves = R"([TimeControl "180+0"]
[Termination "Normal"]

1. g4 { [%clk 0:03:00] } 1... e5 { [%clk 0:03:00] } 2. b4?! { [%clk 0:02:58] } 2... Bxb4
{ [%clk 0:02:57] } 3. d4 { [%clk 0:02:55] } 3... Bxe1!! { [%clk 0:02:50] } 4. dxe5
{ [%clk 0:02:49] } 4... Bxf2 { [%clk 0:02:47] } 5. Qxd7+ { [%clk 0:02:45] } 5... Qxd7
{ [%clk 0:02:44] } 6. Bg2 { [%clk 0:02:40] } 6... Bxg1 { [%clk 0:02:39] } 7. Rxg1
{ [%clk 0:02:38] } 7... Qxg4 { [%clk 0:02:36] } 8. Bxb7 { [%clk 0:02:33] } 8... Qxe2
{ [%clk 0:02:31] } 9. Bxc8 { [%clk 0:02:30] } 9... Qxc2 { [%clk 0:02:28] } 10. Rxg7
{ [%clk 0:02:26] } 10... Qxc1 { [%clk 0:02:25] } 11. Rxh7 { [%clk 0:02:20] } 11... Qxb1
{ [%clk 0:02:19] } 12. Rxb1 { [%clk 0:02:17] } 12... Rxh7 { [%clk 0:02:15] } 13. Rxb8
{ [%clk 0:02:13] } 13... Rxh2 { [%clk 0:02:12] } 14. Rxa8 { [%clk 0:02:10] } 14... Rxa2
{ [%clk 0:02:09] } 15. Rxa7 { [%clk 0:02:07] } 15... Rxa7 { [%clk 0:02:05] } 16. Be6
{ [%clk 0:02:01] } 16... fxe6 { [%clk 0:02:00] } 1-0
)";

std::string OnlineAntichess(const std::string& variantTag) {
    // The brackets matter: they make the middle part a std::string first. Without them the
    // expression would begin by adding two char pointers, which does not compile.
    return OnlineAntichessTags + ("[Variant \"" + variantTag + "\"]\n") + OnlineAntichessMoves;
}

// Under the default passed in, the game would be over at 3... Bxe1. Reading all 32 plies shows
// that the tag's rules were in force while the moves were replayed, not just noted afterwards.
TEST(ReadPgnTest, AnOnlineAntichessGameIsReadUnderItsOwnRulesWhateverTheDefault) {
    const PgnGame read = Accepted(ReadPgn(OnlineAntichess("Antichess"), KingMustDie));
    EXPECT_EQ(read.game.OnlineGameRules(), AntichessRules());
    EXPECT_EQ(read.header.variant, AllMustDie);
    EXPECT_EQ(RecordSan(read.game),
              (std::vector<std::string>{
                  "g4",   "e5",   "b4",   "Bxb4", "d4",   "Bxe1", "dxe5", "Bxf2",
                  "Qxd7", "Qxd7", "Bg2",  "Bxg1", "Rxg1", "Qxg4", "Bxb7", "Qxe2",
                  "Bxc8", "Qxc2", "Rxg7", "Qxc1", "Rxh7", "Qxb1", "Rxb1", "Rxh7",
                  "Rxb8", "Rxh2", "Rxa8", "Rxa2", "Rxa7", "Rxa7", "Be6",  "fxe6"}));
    EXPECT_EQ(read.game.Result(), Side2); // 1-0: White has no piece left
    EXPECT_EQ(read.header.white, "carol");
    // UTCDate, WhiteElo, BlackElo, TimeControl and Termination; the Variant and Result tags are
    // not among them.
    EXPECT_EQ(read.header.extra.size(), 5u);
}

// Crazyhouse is not a variant the reader knows, so the default applies. The king falls at 3...
// Bxe1, and the very next move, 4. dxe5, is refused. Only the tag differs from the test before.
TEST(ReadPgnTest, UnderKingMustDieTheSameGameEndsWithTheKing) {
    const auto read = ReadPgn(OnlineAntichess("Crazyhouse"), KingMustDie);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "move 4. dxe5 is not allowed here: the game is over");
}

// Each row is read under both defaults. A tag the reader knows gives the same variant in both
// columns, in whatever case it is spelled; an unknown or absent one lets the default through and
// attaches no online rules.
TEST(ReadPgnTest, TheVariantTagChoosesTheRules) {
    const struct {
        const char* tag; // nullptr: no Variant tag
        int underKingMustDie;
        int underAllMustDie;
        std::optional<Rules> online; // an online game's rules, which no default changes
    } cases[] = {
        {"Nullmate King must die", KingMustDie, KingMustDie, std::nullopt},
        {"Nullmate All must die", AllMustDie, AllMustDie, std::nullopt},
        {"Antichess", AllMustDie, AllMustDie, AntichessRules()},
        {"antichess", AllMustDie, AllMustDie, AntichessRules()},
        {"Suicide", AllMustDie, AllMustDie, SuicideRules()},
        {"suicide", AllMustDie, AllMustDie, SuicideRules()},
        {"GIVEAWAY", AllMustDie, AllMustDie, GiveawayRules()},
        {"giveaway", AllMustDie, AllMustDie, GiveawayRules()},
        {"Crazyhouse", KingMustDie, AllMustDie, std::nullopt},
        {"", KingMustDie, AllMustDie, std::nullopt},
        {nullptr, KingMustDie, AllMustDie, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string pgn =
            (c.tag ? "[Variant \"" + std::string(c.tag) + "\"]\n\n" : std::string()) + "1. e3 *";
        // Adds the text to every failure in this scope, including those reported inside Accepted,
        // which would not show which row they belong to.
        SCOPED_TRACE(pgn);
        for (int defaultVariant : {KingMustDie, AllMustDie}) {
            const PgnGame read = Accepted(ReadPgn(pgn, defaultVariant));
            EXPECT_EQ(read.header.variant,
                      defaultVariant == KingMustDie ? c.underKingMustDie : c.underAllMustDie);
            EXPECT_EQ(read.game.OnlineGameRules(), c.online);
        }
    }
}

// The byte order mark stands right before the first "[", and each line ends in a carriage return
// that must not end up in a move or a tag value.
TEST(ReadPgnTest, ReadsAFileThatBeginsWithAByteOrderMarkAndEndsLinesWithCrLf) {
    const char* pgn =
        "\xEF\xBB\xBF[Event \"x\"]\r\n[White \"me\"]\r\n\r\n1. e3 b5\r\n2. Bxb5 *\r\n";
    const PgnGame read = Accepted(ReadPgn(pgn, KingMustDie));
    EXPECT_EQ(Sans(read.game), (std::vector<std::string>{"e3", "b5", "Bxb5"}));
    EXPECT_EQ(read.header.white, "me");
}

// No tags, no move numbers and no result at the end: the reader needs none of them. Sans names the
// moves from the board, so "f1b5" is seen to be a capture.
TEST(ReadPgnTest, ReadsBareMovesAndCoordinates) {
    const PgnGame read = Accepted(ReadPgn("e2e3 b7b5 f1b5", KingMustDie));
    EXPECT_EQ(Sans(read.game), (std::vector<std::string>{"e3", "b5", "Bxb5"}));
    EXPECT_EQ(read.header.white, PgnHeader{}.white);
}

struct RefusalCase {
    const char* name;
    const char* pgn;
    // The complete message, compared word for word, so a change in the reader's wording has to be
    // made here too.
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReadPgnRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReadPgnRefusalTest, NamesTheReason) {
    const auto read = ReadPgn(GetParam().pgn, KingMustDie);
    // Fatal, because the std::get below would throw if the text had been accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), GetParam().reason);
}

// Moves and text structure fail with different messages: "move 2. Nf3 is not allowed here" gives
// number and side, with "..." for Side 1, while faults of the text itself begin with "PGN:". Nf3
// is refused because Bxb5 is possible and captures are compulsory. A long word is cut after 20
// letters, here at "t". In the case with the blocked a2 pawn White has no move and has therefore
// won already, so the message adds that the game is over; that text also has a FEN tag without
// SetUp, and the position is used all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPgnRefusalTest,
    ::testing::Values(
        RefusalCase{"QuietMoveWhenACaptureIsCompulsory", "1. e3 b5 2. Nf3 *",
                    "move 2. Nf3 is not allowed here"},
        RefusalCase{"Side1sQuietMove", "1. e3 b5 2. Bxb5 c6 3. Bxc6 e6 *",
                    "move 3... e6 is not allowed here"},
        RefusalCase{"ChessGameWithCastling",
                    "[Event \"chess\"]\n\n1. Nf3 Nf6 2. g3 g6 3. Bg2 Bg7 4. O-O O-O 1/2-1/2",
                    "move 4. O-O is not allowed here"},
        RefusalCase{"ADropOfAnotherVariant", "1. e3 b5 2. N@f3 *",
                    "move 2. N@f3 is not allowed here"},
        RefusalCase{"ALongWordIsCut", "1. e3 abcdefghijklmnopqrstuvwxyz *",
                    "move 1... abcdefghijklmnopqrst... is not allowed here"},
        RefusalCase{"AMoveAfterTheKingIsTaken",
                    "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/q3K3 b - - 0 1\"]\n\n1... Qxe1 2. Kd2 *",
                    "move 2. Kd2 is not allowed here: the game is over"},
        RefusalCase{"AMoveOfASideWithoutMoves",
                    "[Variant \"Nullmate All must die\"]\n[FEN \"4k3/8/8/8/8/p7/P7/8 w - - 0 1\"]\n"
                    "\n1. a4 *",
                    "move 1. a4 is not allowed here: the game is over"},
        RefusalCase{"ABadFenTag", "[FEN \"8/8/8 w - - 0 1\"]\n\n*",
                    "PGN: the FEN tag: the board has 3 ranks instead of 8"},
        RefusalCase{"AnOpenComment", "1. e3 { forgot to close",
                    "PGN: a comment {...} is not closed"},
        RefusalCase{"AnOpenVariation", "1. e3 (1. e4 *", "PGN: a variation (...) is not closed"},
        RefusalCase{"AStrayBracket", "1. e3 ) *", "PGN: a ')' closes nothing"},
        RefusalCase{"AStraySquareBracket", "1. e3 ] *", "PGN: a ']' closes nothing"},
        RefusalCase{"ATagWithoutQuotes", "[Event casual]\n\n*",
                    "PGN: a tag [Event ...] has no value in quotes"},
        RefusalCase{"AnOpenTag", "[Event \"casual\"\n\n*", "PGN: the tag Event has no ']'"},
        RefusalCase{"NothingAtAll", "  \n\n", "PGN: the text holds no game"}));

// The first game holds the quiet move that the table above sees refused. Just the last game is
// replayed, so the text is accepted and the single move counted is the second game's 1. e3.
TEST(ReadPgnTest, AFaultInAnEarlierGameDoesNotMatter) {
    const char* pgn = "1. e3 b5 2. Nf3 *\n\n[Event \"second\"]\n\n1. e3 *\n";
    EXPECT_EQ(Accepted(ReadPgn(pgn, KingMustDie)).game.Moves().size(), 1u);
}

} // namespace
