// The names of the rule sets: what each writer spells, its reader takes back, and the two rule
// sets never share a name. The case of a name changes nothing but ASCII letters.
#include "engine/notation/variantnames.h"

#include <gtest/gtest.h>

#include "engine/notation/asciicase.h"

namespace {

// Checks the table of rule-set names against the four readers for PGN, UCI, tools and matches.
// NamesOf supplies the spellings and each reader must turn its own back into the same variant,
// while foreign spellings must give nullopt. The last test covers the ASCII case helpers alone.
TEST(VariantNamesTest, EachNameReadsBackAsItsRules) {
    for (int variant : {KingMustDie, AllMustDie}) {
        const VariantNames& names = NamesOf(variant);
        SCOPED_TRACE(names.uci);
        EXPECT_EQ(names.variant, variant);
        EXPECT_EQ(VariantOfPgnTag(names.pgn), variant);
        EXPECT_EQ(VariantOfUciName(names.uci), variant);
        EXPECT_EQ(VariantOfToolName(names.tool), variant);
        EXPECT_EQ(VariantOfMatchName(names.match), variant);
    }
    EXPECT_EQ(NamesOf(7).variant, KingMustDie) << "any non-zero value is King must die";
}

TEST(VariantNamesTest, TheTwoRuleSetsShareNoName) {
    const VariantNames& king = NamesOf(KingMustDie);
    const VariantNames& all = NamesOf(AllMustDie);
    // Pointers to members let one loop compare each field with its counterpart, pgn with pgn and
    // uci with uci, never across kinds.
    for (auto field :
         {&VariantNames::pgn, &VariantNames::uci, &VariantNames::tool, &VariantNames::match})
        EXPECT_FALSE(SameIgnoringAsciiCase(king.*field, all.*field)) << king.*field;
}

TEST(VariantNamesTest, EachReaderTakesItsOwnSpellingsOnly) {
    const struct {
        const char* name;
        // One expected result per reader; nullopt means that the reader refuses the name. So "amd"
        // is a match name only, and "AntiChess" a PGN tag only.
        std::optional<int> pgn, uci, tool, match;
    } cases[] = {
        {"nullmate-AMD", std::nullopt, AllMustDie, std::nullopt, std::nullopt},
        {"nullmate king must die", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"AntiChess", AllMustDie, std::nullopt, std::nullopt, std::nullopt},
        {"suicide", AllMustDie, std::nullopt, std::nullopt, std::nullopt},
        {"Giveaway", AllMustDie, std::nullopt, std::nullopt, std::nullopt},
        {"losers", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"King", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"amd", std::nullopt, std::nullopt, std::nullopt, AllMustDie},
        {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VariantOfPgnTag(c.name), c.pgn);
        EXPECT_EQ(VariantOfUciName(c.name), c.uci);
        EXPECT_EQ(VariantOfToolName(c.name), c.tool);
        EXPECT_EQ(VariantOfMatchName(c.name), c.match);
    }
}

TEST(AsciiCaseTest, OnlyAsciiCapitalsChange) {
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so a range check that is off by one
    // would show here.
    EXPECT_EQ(AsciiLower("Nullmate-KMD [@Z]"), "nullmate-kmd [@z]");
    // "ÉCHECS" in UTF-8 and in Latin-1: a locale-bound tolower could rewrite these bytes.
    EXPECT_EQ(AsciiLower("\xC3\x89"
                         "CHECS"),
              "\xC3\x89"
              "checs");
    // The literal is split because a hex escape swallows every hex digit after it, and the C of
    // "CHECS" is one.
    EXPECT_EQ(AsciiLower("\xC9"
                         "CHECS"),
              "\xC9"
              "checs");
    EXPECT_TRUE(SameIgnoringAsciiCase("GiveAway", "giveaway"));
    // These bytes differ by 0x20, just as ASCII capitals differ from small letters, yet must stay
    // unequal.
    EXPECT_FALSE(SameIgnoringAsciiCase("\xC9", "\xE9"));
    // A name that is only the beginning of the other is no match.
    EXPECT_FALSE(SameIgnoringAsciiCase("suicide", "suicid"));
}

} // namespace
