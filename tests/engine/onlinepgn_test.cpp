// The online games as PGN: each one's games written with its Variant tag, start, SAN and result
// and read back the same; games as online sites and other programs export them read whole under
// their own rules; the moves these rules do not allow refused.
#include "engine/notation/pgn.h"

#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/notation/recordsan.h"
#include "engine/notation/rulesnames.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"

namespace {

// A text that is refused fails the test with the reader's own reason and gives an empty position,
// so the test runs on instead of ending in an exception.
VariantPosition Position(const char* fen) {
    auto read = ReadVariantFen(fen);
    if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
    return std::holds_alternative<VariantPosition>(read) ? std::get<VariantPosition>(read)
                                                         : VariantPosition{};
}

// The draw is asked for first, since the winner alone cannot tell a draw from a game still going
// on. An unfinished game gives 0, which the PGN shows as "*".
GameResult ResultOf(const GameEnd& end) { return end.draw ? DrawnGame : end.winner; }

// The game of these moves from `fen` (null: the rules' start), its result the end they reach,
// every earlier position counted for repetitions.
GameRecord Played(const Rules& rules, const char* fen, const std::vector<const char*>& sans) {
    // The rules' castling setting is passed on because it decides the rights the starting position
    // has.
    const VariantPosition start = fen ? Position(fen) : VariantStartPosition(rules.castling);
    GameRecord game(start, rules);
    VariantPosition at = start;
    // Holds the positions before the current one, never the current one itself. A third standing
    // therefore shows as two equal keys here.
    std::vector<PositionKey> earlier;
    for (const char* san : sans) {
        const std::optional<VariantMove> move = ParseVariantSan(at, rules, san);
        if (!move) {
            ADD_FAILURE() << san << " is not allowed in " << WriteVariantFen(at);
            // The moves after a bad one were meant for another position and would only add
            // misleading failures.
            break;
        }
        game.Push(*move);
        // The key has to be taken before the move is made on `at`; afterwards the position just
        // left is gone.
        earlier.push_back(KeyOf(at));
        MakeVariantMove(&at, *move);
    }
    // The result is worked out from the final position instead of being given by the caller, so
    // the tests can hold it against the result they expect.
    game.SetResult(ResultOf(GameEndOf(at, rules, earlier)));
    return game;
}

// A refused text fails the test with the reason and gives an empty game, which lets the caller's
// own checks run on. Callers that look up moves by index first assert the rules or the count.
PgnGame Accepted(const std::variant<PgnGame, std::string>& read) {
    if (const auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
    const auto* game = std::get_if<PgnGame>(&read);
    return game ? *game : PgnGame{};
}

// Reads `pgn` under either default and checks that it is `game` under its own rules, and that
// it writes back as `pgn`.
void ExpectReadsBackAs(const std::string& pgn, const GameRecord& game) {
    // The default must make no difference, because the Variant tag names the rules. A reader that
    // let the default win would pass with one of the two values at most.
    for (int defaultVariant : {KingMustDie, AllMustDie}) {
        const PgnGame read = Accepted(ReadPgn(pgn, defaultVariant));
        EXPECT_TRUE(IsSameGame(read.game, game)) << pgn;
        // Checked apart from the moves: the same squares can be played under several of these
        // games, with different ends.
        EXPECT_EQ(read.game.OnlineGameRules(), game.OnlineGameRules());
        EXPECT_EQ(read.game.Result(), game.Result()) << pgn;
        EXPECT_EQ(read.header.variant, AllMustDie) << "the classic rules closest to them";
        // Writing again must give the same text character by character, tags, line breaks and
        // numbering included. No notes are passed, so this suits texts without comments or
        // variations.
        EXPECT_EQ(WritePgn(read.game, read.header), pgn);
    }
}

// The text with its line breaks as spaces, so that a move's words are found wherever the lines
// break.
std::string Flat(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Sets a fixed date so that the expected texts never change. Event, Site and Round are left alone,
// and the expected text of the writing test shows what is written for them.
PgnHeader Header(const char* white, const char* black) {
    PgnHeader header;
    header.date = "2026.02.01";
    header.white = white;
    header.black = black;
    header.variant = AllMustDie;
    return header;
}

struct WriteCase {
    const char* name;
    Rules rules;
    const char* startFen; // null: the rules' own start
    std::vector<const char*> moves;
    // Side1, Side2, DrawnGame, or 0 for a game not over.
    GameResult result;
    const char* pgnTags; // after the roster and the result
    // The move text with its result and final line break.
    const char* pgnMoves;
};

// Makes GoogleTest print the case's name rather than the bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteOnlinePgnTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteOnlinePgnTest, WritesExactlyThisTextAndReadsItBack) {
    const WriteCase& c = GetParam();
    const GameRecord game = Played(c.rules, c.startFen, c.moves);
    // Checked before the text, so that a wrong end of game is told apart from a fault in the
    // writing.
    EXPECT_EQ(game.Result(), c.result);
    // Side 2 is White, so its win is "1-0". What is left over, 0, becomes "*".
    const char* result = c.result == DrawnGame ? "1/2-1/2"
                         : c.result == Side2   ? "1-0"
                         : c.result == Side1   ? "0-1"
                                               : "*";
    // The tags of the case follow the Result tag, the single "\n" after them makes the empty line
    // PGN wants before the moves, and the moves end the text.
    const std::string pgn = std::string("[Event \"Casual game\"]\n"
                                        "[Site \"?\"]\n"
                                        "[Date \"2026.02.01\"]\n"
                                        "[Round \"-\"]\n"
                                        "[White \"Player\"]\n"
                                        "[Black \"Nullmate Easy\"]\n"
                                        "[Result \"") +
                            result + "\"]\n" + c.pgnTags + "\n" + c.pgnMoves;
    EXPECT_EQ(WritePgn(game, Header("Player", "Nullmate Easy")), pgn);
    ExpectReadsBackAs(pgn, game);
}

// SetUp and FEN are expected only where the game does not begin from the rules' own start.
// Numbering follows the start's text: the fifty-move case begins at "80." and a game Black begins
// at "1...". In the fifty-move case the clock stands at 99, so the quiet move Ra2 makes it 100
// half-moves, fifty for each side, and the game is drawn. The cases with result 0 stop while play
// could go on, and their text ends in "*".
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteOnlinePgnTest,
    ::testing::Values(WriteCase{"AntichessTakesEnPassant",
                                AntichessRules(),
                                nullptr,
                                {"e4", "h6", "e5", "d5", "exd6", "Qxd6"},
                                0,
                                "[Variant \"Antichess\"]\n",
                                "1. e4 h6 2. e5 d5 3. exd6 Qxd6 *\n"},
                      // Giveaway's start has every castling right: no FEN for it.
                      WriteCase{
                          "GiveawayCastlesQueensideOnBothSides",
                          GiveawayRules(),
                          nullptr,
                          {"d4", "d5", "Qd2", "Qd7", "Na3", "Na6", "b3", "b6", "Bb2", "Bb7",
                           "O-O-O", "O-O-O"},
                          0,
                          "[Variant \"Giveaway\"]\n",
                          "1. d4 d5 2. Qd2 Qd7 3. Na3 Na6 4. b3 b6 5. Bb2 Bb7 6. O-O-O O-O-O *\n"},
                      WriteCase{"GiveawayFromAPositionWithSomeRights",
                                GiveawayRules(),
                                "r3k2r/p6p/8/8/8/8/P6P/R3K2R w Kq - 0 1",
                                {"O-O", "O-O-O"},
                                0,
                                "[Variant \"Giveaway\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"r3k2r/p6p/8/8/8/8/P6P/R3K2R w Kq - 0 1\"]\n",
                                "1. O-O O-O-O *\n"},
                      // The initial layout stands for the third time.
                      WriteCase{"AntichessDrawnByThreefoldRepetition",
                                AntichessRules(),
                                nullptr,
                                {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"},
                                DrawnGame,
                                "[Variant \"Antichess\"]\n",
                                "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 1/2-1/2\n"},
                      WriteCase{"AntichessDrawnByTheFiftyMoveRule",
                                AntichessRules(),
                                "4k3/8/8/8/8/8/8/R3K3 w - - 99 80",
                                {"Ra2"},
                                DrawnGame,
                                "[Variant \"Antichess\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"4k3/8/8/8/8/8/8/R3K3 w - - 99 80\"]\n",
                                "80. Ra2 1/2-1/2\n"},
                      // Black's pawn cannot move and has White's one piece for company.
                      WriteCase{"SuicideDrawnWithoutAMoveAndAsManyPieces",
                                SuicideRules(),
                                "8/8/8/8/p7/8/P7/8 w - - 0 1",
                                {"a3"},
                                DrawnGame,
                                "[Variant \"Suicide\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"8/8/8/8/p7/8/P7/8 w - - 0 1\"]\n",
                                "1. a3 1/2-1/2\n"},
                      WriteCase{"SuicideFromAPositionWithAnEnPassantSquare",
                                SuicideRules(),
                                "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1",
                                {"dxe3"},
                                0,
                                "[Variant \"Suicide\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1\"]\n",
                                "1... dxe3 *\n"},
                      // Black takes White's last piece and becomes a knight: White has won.
                      WriteCase{"AntichessWonByLosingEveryPiece",
                                AntichessRules(),
                                "8/8/8/8/8/8/1p6/R7 b - - 0 1",
                                {"bxa1=N"},
                                Side2,
                                "[Variant \"Antichess\"]\n"
                                "[SetUp \"1\"]\n"
                                "[FEN \"8/8/8/8/8/8/1p6/R7 b - - 0 1\"]\n",
                                "1... bxa1=N 1-0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random play to the end (or 300 plies) from the rules' start.
GameRecord RandomGame(std::mt19937& random, const Rules& rules) {
    // The same bookkeeping as in Played, with moves taken from the generator instead of parsed.
    const VariantPosition start = VariantStartPosition(rules.castling);
    GameRecord game(start, rules);
    VariantPosition at = start;
    std::vector<PositionKey> earlier;
    // The end is tested before a move is drawn. A side without a move ends the game under these
    // rules, so the list below has at least one move and the distribution's upper bound does not
    // fall below 0. The limit stops games that would wander on.
    while (game.Moves().size() < 300 && !GameEndOf(at, rules, earlier).Over()) {
        VariantMoveList moves;
        GenerateVariantMoves(at, rules, &moves);
        const VariantMove move =
            moves.moves[std::uniform_int_distribution<int>(0, moves.count - 1)(random)];
        game.Push(move);
        earlier.push_back(KeyOf(at));
        MakeVariantMove(&at, move);
    }
    // A game stopped by the limit is not over and gets 0, so it is written with "*" and tests that
    // ending too.
    game.SetResult(ResultOf(GameEndOf(at, rules, earlier)));
    return game;
}

TEST(OnlinePgnRoundTripTest, RandomGamesOfEachOnlineGameComeBackMoveForMove) {
    // The fixed seed repeats the same games from run to run with one standard library. The
    // standard leaves the distribution's method open, so another library may play other games,
    // which is why the counts below are only lower bounds.
    std::mt19937 random(1022026);
    int finished = 0, castlings = 0, enPassants = 0, underpromotions = 0;
    for (const NamedRules& named : OnlineRules)
        for (int k = 0; k < 40; ++k) {
            // Names the rules in any failure inside the loop, including those raised in the
            // helpers.
            SCOPED_TRACE(named.title);
            const GameRecord game = RandomGame(random, named.rules);
            const std::string pgn = WritePgn(game, Header("Nullmate Hard", "Nullmate Easy"));
            EXPECT_NE(pgn.find("[Variant \"" + std::string(named.title) + "\"]\n"),
                      std::string::npos);
            std::istringstream lines(pgn);
            // getline takes the line break off, so the limit is 79 characters of text, the longest
            // line PGN's export format allows.
            for (std::string line; std::getline(lines, line);)
                ASSERT_LT(line.size(), 80u) << line;
            // Done for each game, so unfinished ones must come back unchanged as well.
            ExpectReadsBackAs(pgn, game);
            finished += game.Result() != 0;
            // Counts the special moves over the whole run. Without them the round trips could pass
            // and say nothing about how such moves are written and read.
            for (const VariantMove& m : game.FullMoves()) {
                castlings += m.kind == MoveKind::Castling;
                enPassants += m.kind == MoveKind::EnPassant;
                // Leaves out ordinary moves, which have NoKind, and promotions to a queen. A
                // promotion to a king counts.
                underpromotions += m.promotion != NoKind && m.promotion != Queen;
            }
        }
    // The games reach their ends, and the moves only these rules have are among them.
    EXPECT_GT(finished, 60);
    // Antichess has no castling, so these come from the games whose rules allow it.
    EXPECT_GT(castlings, 0);
    EXPECT_GT(enPassants, 0);
    EXPECT_GT(underpromotions, 0);
}

// As lichess exports an Antichess game: its tags, clock comments; an en passant capture on
// move 3, a pawn that becomes a king on move 16 and one that becomes a knight on move 25, and
// White's last piece taken at the end.
constexpr const char* LichessAntichess = R"([Event "Rated Antichess game"]
[Site "https://lichess.org/k3TqPz8W"]
[Date "2025.11.08"]
[White "erin_the_giver"]
[Black "frankly_lost"]
[Result "1-0"]
[UTCDate "2025.11.08"]
[UTCTime "19:42:17"]
[WhiteElo "1893"]
[BlackElo "1871"]
[WhiteRatingDiff "+6"]
[BlackRatingDiff "-6"]
[Variant "Antichess"]
[TimeControl "180+0"]
[ECO "?"]
[Termination "Normal"]

1. e4 { [%clk 0:03:00] } 1... h6 { [%clk 0:03:00] } 2. e5 { [%clk 0:02:59] } 2... d5
{ [%clk 0:02:58] } 3. exd6 { [%clk 0:02:58] } 3... Qxd6 { [%clk 0:02:57] } 4. Nh3
{ [%clk 0:02:55] } 4... Qxd2 { [%clk 0:02:54] } 5. Nxd2 { [%clk 0:02:54] } 5... Bxh3
{ [%clk 0:02:52] } 6. gxh3 { [%clk 0:02:52] } 6... Na6 { [%clk 0:02:49] } 7. Bxa6
{ [%clk 0:02:48] } 7... bxa6 { [%clk 0:02:48] } 8. a4 { [%clk 0:02:44] } 8... c6
{ [%clk 0:02:41] } 9. Rf1 { [%clk 0:02:37] } 9... Nf6 { [%clk 0:02:35] } 10. h4
{ [%clk 0:02:30] } 10... a5 { [%clk 0:02:28] } 11. Nb1 { [%clk 0:02:21] } 11... g5
{ [%clk 0:02:17] } 12. Bxg5 { [%clk 0:02:16] } 12... hxg5 { [%clk 0:02:16] } 13. hxg5
{ [%clk 0:02:15] } 13... Rxh2 { [%clk 0:02:13] } 14. gxf6 { [%clk 0:02:12] } 14... Rxf2
{ [%clk 0:02:10] } 15. fxe7 { [%clk 0:02:08] } 15... Rxf1 { [%clk 0:02:05] } 16. exf8=K
{ [%clk 0:02:04] } 16... Rxe1 { [%clk 0:02:01] } 17. Qxe1 { [%clk 0:02:00] } 17... Kxf8
{ [%clk 0:01:58] } 18. Qxa5 { [%clk 0:01:55] } 18... c5 { [%clk 0:01:51] } 19. Qxa7
{ [%clk 0:01:50] } 19... Rxa7 { [%clk 0:01:50] } 20. b4 { [%clk 0:01:47] } 20... Rxa4
{ [%clk 0:01:46] } 21. bxc5 { [%clk 0:01:45] } 21... Rxa1 { [%clk 0:01:44] } 22. c6
{ [%clk 0:01:41] } 22... Rxb1 { [%clk 0:01:40] } 23. c3 { [%clk 0:01:38] } 23... Rc1
{ [%clk 0:01:35] } 24. c7 { [%clk 0:01:33] } 24... Rxc3 { [%clk 0:01:32] } 25. c8=N
{ [%clk 0:01:30] } 25... Rxc8 { [%clk 0:01:29] } 1-0

)";

TEST(OnlineSitePgnTest, AnAntichessGameOfAnOnlineSiteOpensWhole) {
    // The default is a classic game on purpose: the tag alone must lead to Antichess.
    const PgnGame read = Accepted(ReadPgn(LichessAntichess, KingMustDie));
    const GameRecord& game = read.game;
    // An assertion, since the indexes used below make sense only if the game was read under these
    // rules.
    ASSERT_EQ(game.OnlineGameRules(), AntichessRules());
    // The SAN is made anew from the record, so this shows that each move was understood and not
    // just copied. The clock comments must have left no trace among the moves.
    EXPECT_EQ(
        RecordSan(game),
        (std::vector<std::string>{
            "e4",     "h6",   "e5",   "d5",   "exd6", "Qxd6", "Nh3",  "Qxd2", "Nxd2", "Bxh3",
            "gxh3",   "Na6",  "Bxa6", "bxa6", "a4",   "c6",   "Rf1",  "Nf6",  "h4",   "a5",
            "Nb1",    "g5",   "Bxg5", "hxg5", "hxg5", "Rxh2", "gxf6", "Rxf2", "fxe7", "Rxf1",
            "exf8=K", "Rxe1", "Qxe1", "Kxf8", "Qxa5", "c5",   "Qxa7", "Rxa7", "b4",   "Rxa4",
            "bxc5",   "Rxa1", "c6",   "Rxb1", "c3",   "Rc1",  "c7",   "Rxc3", "c8=N", "Rxc8"}));
    // Plies count from 0 and White has the even ones, so ply 4 is White's move 3, ply 30 move 16
    // and ply 48 move 25.
    EXPECT_EQ(game.FullMoves()[4].kind, MoveKind::EnPassant);
    EXPECT_EQ(game.FullMoves()[30].promotion, King);
    EXPECT_EQ(game.FullMoves()[48].promotion, Knight);
    EXPECT_EQ(game.Result(), Side2); // White has no piece left
    EXPECT_TRUE(game.FromInitialPosition());
    EXPECT_EQ(read.header.white, "erin_the_giver");
    EXPECT_EQ(read.header.site, "https://lichess.org/k3TqPz8W");
    EXPECT_EQ(read.header.variant, AllMustDie);
    // Of the sixteen tags, Event, Site, Date, White, Black, Result and Variant have their own
    // place. The other nine, from UTCDate to Termination, must be kept here or saving the game
    // would lose them.
    EXPECT_EQ(read.header.extra.size(), 9u);

    const std::string pgn = WritePgn(game, read.header);
    // The Variant tag moves up to stand right after Result, ahead of the extra tags, although the
    // text read had it after the rating changes.
    EXPECT_NE(pgn.find("[Result \"1-0\"]\n[Variant \"Antichess\"]\n[UTCDate"), std::string::npos)
        << pgn;
    // With the clock comments gone, Black's move follows White's without a number of its own. Flat
    // is needed because a line may break between any two of these words.
    EXPECT_NE(Flat(pgn).find(" 16. exf8=K Rxe1 "), std::string::npos) << pgn;
    // The space after the result is the text's last line break, turned into a space by Flat.
    EXPECT_NE(Flat(pgn).find(" 25. c8=N Rxc8 1-0 "), std::string::npos) << pgn;
    // Compares with the text just written, not with the site's own, whose tag order and comments
    // differ.
    ExpectReadsBackAs(pgn, game);
}

// As the FICS games database exports a suicide game: White's pawn is blocked at the end, with
// as many pieces as Black, which Suicide draws.
constexpr const char* FicsSuicideTags = R"([Event "FICS rated suicide game"]
[Site "FICS freechess.org"]
[FICSGamesDBGameNo "512345678"]
[White "gnomeking"]
[Black "ZugzwangZed"]
[WhiteElo "1744"]
[BlackElo "1702"]
[WhiteRD "38.1"]
[BlackRD "41.9"]
[TimeControl "180+0"]
[Date "2025.06.14"]
[Time "21:07:00"]
[WhiteClock "0:03:00.000"]
[BlackClock "0:03:00.000"]
[ECO "A00"]
[PlyCount "40"]
[Result "1/2-1/2"]
)";
// The raw string begins with a line break, which makes the empty line between the tags and the
// moves once FicsGame has added the Variant tag.
constexpr const char* FicsSuicideMoves = R"(
1. e3 e5 2. Bd3 Qh4 3. Bxh7 Qxh7 4. Qf3 Qxc2 5. Qxf7 Rxh2 6. Qxe8 Qxd2 7. Qxc8 Qxc1
8. Qxf8 Qxe3 9. Qxg7 Rxg2 10. fxe3 Rxb2 11. Qxg8 Rxa2 12. Rxa2 Na6 13. Rxa6 Rxg8
14. Rxa7 Rxg1 15. Rxb7 Rxh1 16. Rxc7 Rxe1 17. Rxd7 Rxb1 18. Rd5 Rb4 19. Rxe5 Rh4
20. Re4 Rxe4 {Game drawn because both players have equal material} 1/2-1/2
)";

// Puts the tag between the two halves, so that the same moves can be read under different rules.
std::string FicsGame(const char* variantTag) {
    return FicsSuicideTags + std::string("[Variant \"") + variantTag + "\"]\n" + FicsSuicideMoves;
}

TEST(OnlineSitePgnTest, AFicsSuicideGameIsDrawnByItsCountOfPieces) {
    // The name is in lower case here and "Suicide" in the text written below: reading ignores the
    // case, writing uses the title.
    const PgnGame read = Accepted(ReadPgn(FicsGame("suicide"), AllMustDie));
    ASSERT_EQ(read.game.OnlineGameRules(), SuicideRules());
    // Twenty moves by each side, the number the PlyCount tag gives as well.
    EXPECT_EQ(read.game.Moves().size(), 40u);
    // White is left with the pawn on e3, blocked by Black's last piece, the rook on e4: no move,
    // and one piece each.
    EXPECT_EQ(read.game.Result(), DrawnGame);
    const std::string pgn = WritePgn(read.game, read.header);
    EXPECT_NE(pgn.find("[Result \"1/2-1/2\"]\n[Variant \"Suicide\"]\n"), std::string::npos) << pgn;
    // The site's remark about equal material stands between the last move and the result in the
    // text read, and is not written back.
    EXPECT_NE(Flat(pgn).find(" 20. Re4 Rxe4 1/2-1/2 "), std::string::npos) << pgn;
    ExpectReadsBackAs(pgn, read.game);

    // The same moves under Antichess: White, without a move, has won.
    const PgnGame antichess = Accepted(ReadPgn(FicsGame("Antichess"), AllMustDie));
    // Guards the comparison: the different result must come from the rules and not from moves read
    // differently.
    EXPECT_EQ(antichess.game.Moves(), read.game.Moves());
    // The text still says "1/2-1/2" here, so the end reached under the rules counts for more than
    // the result written.
    EXPECT_EQ(antichess.game.Result(), Side2);
}

// As XBoard and PyChess name the game, castling written with zeros.
TEST(OnlineSitePgnTest, AGiveawayGameCastlesWithZerosAndIsWrittenWithLetters) {
    const char* pgn = "[Event \"Computer chess game\"]\n[Variant \"giveaway\"]\n\n"
                      "1. e3 e6 2. Be2 Be7 3. Nf3 Nf6 4. 0-0 O-O 5. Re1 *\n";
    // Neither a Result tag nor a player is given, so this also shows that a text with few tags is
    // accepted.
    const PgnGame read = Accepted(ReadPgn(pgn, KingMustDie));
    ASSERT_EQ(read.game.OnlineGameRules(), GiveawayRules());
    // White's castling is written "0-0" and Black's "O-O" in the same move. Both must come out
    // alike.
    EXPECT_EQ(RecordSan(read.game), (std::vector<std::string>{"e3", "e6", "Be2", "Be7", "Nf3",
                                                              "Nf6", "O-O", "O-O", "Re1"}));
    // Ply 6 is White's fourth move, the one written with zeros. It must be a castling move in the
    // record and not merely a king's move of two squares.
    EXPECT_EQ(read.game.FullMoves()[6].kind, MoveKind::Castling);
    EXPECT_NE(WritePgn(read.game, read.header).find("4. O-O O-O 5. Re1 *"), std::string::npos);
}

// Each start is tried twice, read from a PGN text and set up directly as a record, and both ways
// must write the same. In the Suicide case both the castling rights and the square e3 have to go,
// so a FEN tag is still written but reads "b - -".
TEST(OnlinePgnStartTest, TheRulesStartIsNoSetUpAndRightsTheyLackAreNone) {
    const struct {
        const char* variant;
        const char* fen;
        const char* written; // the FEN tag written; "" for none
    } cases[] = {
        // Antichess has no castling: the rights of the initial layout mean nothing.
        {"Antichess", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},
        {"Giveaway", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},
        {"Giveaway", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1"},
        // No black pawn can take on e3: the square is no en passant square.
        {"Suicide", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - - 0 1"},
    };
    for (const auto& c : cases) {
        // Tags and a result without moves make a complete game, which leaves the start as the only
        // thing tested.
        const std::string pgn =
            std::string("[Variant \"") + c.variant + "\"]\n[FEN \"" + c.fen + "\"]\n\n*\n";
        SCOPED_TRACE(pgn);
        const PgnGame read = Accepted(ReadPgn(pgn, KingMustDie));
        const std::string written = WritePgn(read.game, read.header);
        // Cuts out the tag's value: 6 is the length of the opening [FEN " and the value runs up to
        // the next quote. Without such a tag the value is empty, which is what the first two cases
        // expect.
        const std::size_t fen = written.find("[FEN \"");
        EXPECT_EQ(fen == std::string::npos
                      ? std::string()
                      : written.substr(fen + 6, written.find('"', fen + 6) - fen - 6),
                  c.written);
        // True just for the cases with an empty `written`. The third one has the pieces of the
        // initial layout but lacks the rights of Giveaway's start, so it does not count as the
        // initial position.
        EXPECT_EQ(read.game.FromInitialPosition(), *c.written == 0);

        // A record set up with those rights is written as if it had come from this text.
        const GameRecord setUp(Position(c.fen), *OnlineRulesNamed(c.variant));
        // Uses the header read above, so that a difference can come only from the record.
        EXPECT_EQ(WritePgn(setUp, read.header), written);
    }
}

TEST(OnlinePgnNotesTest, ALineOfSquaresBecomesAQueenAndEndsAtAMoveNotAllowed) {
    // The game itself promotes to a knight, so the queen in the variation cannot have been copied
    // from the move played.
    const GameRecord game = Played(AntichessRules(), "8/4P3/8/8/8/8/k7/7K w - - 0 1", {"e8=N"});
    PgnMoveNote note;
    note.comment = "a queen was better";
    // Squares only, as a search gives them: e7 to e8, a2 to a3, h1 to h5. The first names no piece
    // and becomes a queen. The last is no king's move, so the line is written up to Ka3 and the
    // rest dropped.
    note.variation = {MakeMove(4, 1, 4, 0), MakeMove(0, 6, 0, 5), MakeMove(7, 7, 7, 3)};
    // The notes go by ply, the first belonging to the first move. Its variation replaces that
    // move, so it starts from the position before it and has the number 1 as well.
    const std::string pgn = WritePgn(game, PgnHeader{}, {note});
    EXPECT_NE(pgn.find("\n1. e8=N { a queen was better } (1. e8=Q Ka3) *\n"), std::string::npos)
        << pgn;
    // The comment and the variation must not get into the game when it is read: only 1. e8=N may
    // come back.
    EXPECT_TRUE(IsSameGame(Accepted(ReadPgn(pgn, KingMustDie)).game, game));
}

struct RefusalCase {
    const char* name;
    const char* pgn;
    // The whole message, compared word for word, so a change of wording has to be made here too.
    const char* reason;
};

// As above, for readable names when a case fails.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class OnlinePgnRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OnlinePgnRefusalTest, NamesTheReason) {
    // The default is one of the classic games, so the refusals for online rules depend on the
    // Variant tag being heeded.
    const auto read = ReadPgn(GetParam().pgn, AllMustDie);
    // Has to stop the test: if the text were accepted, taking the string out on the next line
    // would throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), GetParam().reason);
}

// Two messages are told apart: a move the rules forbid, and any move once the game is over. In the
// first case the initial layout stands at the start, after move 2 and after move 4, so move 5
// comes too late. The quiet Nf3 is refused because exd6 en passant is possible and a capture must
// be made. On "1. e8" no queen is assumed, unlike for a move given by its squares. The FEN cases
// fail before any move is read: e3 has no pawn beyond it, and "8/8/8" has three ranks.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnlinePgnRefusalTest,
    ::testing::Values(
        RefusalCase{"AMoveAfterAThreefoldRepetition",
                    "[Variant \"Antichess\"]\n\n"
                    "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. e3 *",
                    "move 5. e3 is not allowed here: the game is over"},
        RefusalCase{"AMoveAfterTheLastPieceIsTaken",
                    "[Variant \"antichess\"]\n[FEN \"8/8/8/8/8/8/1p6/R7 b - - 0 1\"]\n\n"
                    "1... bxa1=K 2. a3 *",
                    "move 2. a3 is not allowed here: the game is over"},
        RefusalCase{"CastlingInAntichess",
                    "[Variant \"Antichess\"]\n\n1. e3 e6 2. Be2 Be7 3. Nf3 Nf6 4. O-O *",
                    "move 4. O-O is not allowed here"},
        RefusalCase{"APromotionWithoutItsPiece",
                    "[Variant \"Suicide\"]\n[FEN \"8/4P3/8/8/8/8/k7/7K w - - 0 1\"]\n\n1. e8 *",
                    "move 1. e8 is not allowed here"},
        RefusalCase{"AQuietMoveBesideAnEnPassantCapture",
                    "[Variant \"Giveaway\"]\n\n1. e4 h6 2. e5 d5 3. Nf3 *",
                    "move 3. Nf3 is not allowed here"},
        RefusalCase{"AnEnPassantSquareNoPawnHasPassed",
                    "[Variant \"Suicide\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 b - e3 0 1\"]\n\n*",
                    "PGN: the FEN tag: \"e3\" is no square a pawn has just passed over"},
        RefusalCase{"ABadFenTag", "[Variant \"Giveaway\"]\n[FEN \"8/8/8 w - - 0 1\"]\n\n*",
                    "PGN: the FEN tag: the board has 3 ranks instead of 8"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
