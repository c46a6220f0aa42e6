// Test boards drawn as eight strings, one per rank from rank 0 (side 1's back rank, top) down;
// character k of a string is file k. Lower case is side 1, upper case side 2, '.' empty.
#pragma once

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/classic/search.h"
#include "engine/notation/asciicase.h"
#include "engine/rules/board.h"
#include "engine/rules/settings.h"

/// A test board as drawn above. One row to a line, with a comma after the last row: clang-format
/// then keeps the rows apart wherever they would not fit on one line, and a picture that would
/// fit stands between "clang-format off" and "clang-format on".
using BoardPicture = std::array<std::string_view, 8>;

// clang-format off
/// The initial layout.
inline constexpr BoardPicture StartRanks = {
    "rnbqkbnr",
    "pppppppp",
    "........",
    "........",
    "........",
    "........",
    "PPPPPPPP",
    "RNBQKBNR",
};
inline constexpr BoardPicture EmptyRanks = {
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
/// The two kings on their squares of the initial layout, nothing else.
inline constexpr BoardPicture KingsOnlyRanks = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "....K...",
};
// clang-format on

inline Board BoardFromRanks(const BoardPicture& ranks) {
    static constexpr std::string_view kinds = ".pnbrqk";
    Board b{};
    for (int r = 0; r < 8; ++r) {
        if (ranks[r].size() != 8) std::abort();
        for (int f = 0; f < 8; ++f) {
            const char c = ranks[r][f];
            const char lower = AsciiLower(c);
            const auto kind = kinds.find(lower);
            if (kind == std::string_view::npos) std::abort();
            const int side = kind == 0 ? 0 : (c == lower ? 1 : 2);
            b.cell[f][r] = static_cast<PieceCode>(side * 10 + static_cast<int>(kind));
        }
    }
    return b;
}

inline Board StartBoard() {
    Board b;
    SetStartPosition(&b);
    return b;
}

/// A move as written in the tool's output, "ff rr tf tr".
struct Mv {
    int ff, fr, tf, tr;
    PackedMove packed() const { return MakeMove(ff, fr, tf, tr); }
};

inline std::vector<PackedMove> Packed(const std::vector<Mv>& moves) {
    std::vector<PackedMove> packed;
    for (const Mv& m : moves)
        packed.push_back(m.packed());
    return packed;
}

inline std::string MoveName(PackedMove m) {
    std::ostringstream name;
    name << '(' << MoveFromFile(m) << ',' << MoveFromRank(m) << ")->(" << MoveToFile(m) << ','
         << MoveToRank(m) << ')';
    return name.str();
}

inline std::vector<std::string> MoveNames(const std::vector<PackedMove>& moves) {
    std::vector<std::string> names;
    for (PackedMove m : moves)
        names.push_back(MoveName(m));
    return names;
}

inline bool SameBoard(const Board& a, const Board& b) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (a.cell[f][r] != b.cell[f][r]) return false;
    return true;
}

/// Puts the process-wide engine state back before every test.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngineState(); }
};
