// The balanced opening sets: the filter that refuses a won or lopsided line and keeps an even
// one, the same set for a seed whatever the threads, and the committed sets as the readers read
// them.
#include "tools/match/balanced.h"

#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/notation/rulesnames.h"
#include "engine/rules/variantgameend.h"
#include "tools/match/openings.h"

namespace {

std::vector<VariantMove> Line(const std::string& text, const Rules& rules) {
    const auto read = ReadVariantOpenings(text, rules);
    EXPECT_TRUE(std::holds_alternative<std::vector<VariantOpening>>(read)) << text;
    if (!std::holds_alternative<std::vector<VariantOpening>>(read)) return {};
    return std::get<std::vector<VariantOpening>>(read).at(0).moves;
}

Rules Named(const std::string& name) {
    if (name == "kmd") return KingMustDieRules();
    if (name == "amd") return AllMustDieRules();
    return *OnlineRulesNamed(name);
}

TEST(BalancedOpenings, TheFilterRefusesAWonOrLopsidedLineAndKeepsAnEvenOne) {
    enum Expect { Kept, Won, Lopsided };
    const struct {
        const char* rules;
        const char* line;
        double threshold; // pawns
        Expect expect;
    } cases[] = {
        // Black must take b4, and the bishop's diagonal leaves White's king to be taken.
        {"kmd", "b2b4 e7e6 d2d3", 1, Won},
        // White's queen is gone for one black pawn: far ahead in a game won by losing (the
        // search puts it at about 5 pawns, so the line is measured against 4).
        {"amd", "e2e3 h7h6 d1h5 h8h7 h5f7 e8f7", 4, Lopsided},
        // The online search counts pieces left and moves rather than material: a queen given
        // for a pawn is worth less to it.
        {"antichess", "e2e3 h7h6 d1h5 h8h7 h5f7 e8f7", 1, Lopsided},
        // Rook pawns one step each: nothing changes but a little freedom.
        {"kmd", "a2a3 a7a6 h2h3 h7h6", 5, Kept},
        {"amd", "a2a3 a7a6 h2h3 h7h6", 5, Kept},
        {"antichess", "a2a3 a7a6 h2h3 h7h6", 5, Kept},
        {"suicide", "a2a3 a7a6 h2h3 h7h6", 5, Kept},
    };
    for (const auto& c : cases) {
        BalanceSettings settings;
        settings.rules = Named(c.rules);
        settings.depth = DefaultJudgeDepth(settings.rules);
        settings.threshold = c.threshold;
        OpeningJudge judge(settings);
        const Verdict verdict = judge.Judge(Line(c.line, settings.rules));
        SCOPED_TRACE(std::string(c.rules) + ": " + c.line + ", score " +
                     std::to_string(verdict.score));
        EXPECT_EQ(verdict.kept, c.expect == Kept);
        EXPECT_EQ(verdict.mateIn != 0, c.expect == Won);
    }
}

TEST(BalancedOpenings, ASeedMakesOneSetWhateverTheThreads) {
    for (const char* name : {"kmd", "antichess"}) {
        SCOPED_TRACE(name);
        BalanceSettings settings;
        settings.rules = Named(name);
        settings.minPlies = 3;
        settings.maxPlies = 6;
        settings.depth = 4;
        settings.threshold = 3;
        const BalancedSet one = BalancedOpenings(settings, 10, 7, 1);
        const BalancedSet three = BalancedOpenings(settings, 10, 7, 3);
        EXPECT_EQ(one.lines, three.lines);
        EXPECT_EQ(one.tried, three.tried);
        EXPECT_NE(BalancedOpenings(settings, 10, 8, 3).lines, one.lines);
        ASSERT_EQ(one.made, 10);
        EXPECT_GT(one.tried, one.made); // the filter refused some

        // Each line, judged afresh and alone, is kept: a verdict owes nothing to the lines
        // judged before it on the same thread. The lines reach different positions.
        const auto read = ReadVariantOpenings(one.lines, settings.rules);
        ASSERT_TRUE(std::holds_alternative<std::vector<VariantOpening>>(read));
        std::set<PositionKey> reached;
        for (const VariantOpening& opening : std::get<std::vector<VariantOpening>>(read)) {
            EXPECT_GE(opening.moves.size(), 3u) << opening.text;
            EXPECT_LE(opening.moves.size(), 6u) << opening.text;
            EXPECT_TRUE(OpeningJudge(settings).Judge(opening.moves).kept) << opening.text;
            VariantPosition position = VariantStartPosition(settings.rules.castling);
            for (const VariantMove& move : opening.moves)
                MakeVariantMove(&position, move);
            EXPECT_TRUE(reached.insert(KeyOf(position)).second) << opening.text;
        }
    }
}

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(BalancedOpenings, TheCommittedSetsReadAsTheirHeadersSay) {
    for (const char* name : {"kmd", "amd", "antichess", "giveaway", "suicide"}) {
        SCOPED_TRACE(name);
        const std::string text =
            FileText(std::string(NULLMATE_MATCH_DIR) + "/balanced-" + name + ".txt");
        // The first line is the command that made the set.
        const std::string head = std::string("# nullmate-match openings --variant ") + name +
                                 " --count ";
        ASSERT_EQ(text.compare(0, head.size(), head), 0) << text.substr(0, 80);
        const std::size_t count = std::stoul(text.substr(head.size()));
        if (std::string(name) == "kmd" || std::string(name) == "amd") {
            const auto read = ReadOpenings(text);
            ASSERT_TRUE(std::holds_alternative<std::vector<Opening>>(read))
                << std::get<std::string>(read);
            EXPECT_EQ(std::get<std::vector<Opening>>(read).size(), count);
        } else {
            const auto read = ReadVariantOpenings(text, Named(name));
            ASSERT_TRUE(std::holds_alternative<std::vector<VariantOpening>>(read))
                << std::get<std::string>(read);
            EXPECT_EQ(std::get<std::vector<VariantOpening>>(read).size(), count);
        }
    }
}

} // namespace
