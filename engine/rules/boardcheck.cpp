/*
 * Screens a position before play: raw bytes become cells, then the cell codes and each side's
 * piece count are tested, and the first problem found comes back as text.
 */
#include "engine/rules/boardcheck.h"

bool IsPieceCode(int value) {
    return value == 0 || (value >= 11 && value <= 16) || (value >= 21 && value <= 26);
}

std::optional<std::string> CheckBoard(const Board& board) {
    int pieces[3] = {0, 0, 0};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const int code = board.cell[f][r];
            // Must precede the count below: a code such as 57 would index pieces[5], past the
            // array's end.
            if (!IsPieceCode(code))
                return "cell (" + std::to_string(f) + "," + std::to_string(r) + ") holds " +
                       std::to_string(code) + ", which is no piece code";
            ++pieces[SideOf(code)];
        }
    for (int side = Side1; side <= Side2; ++side)
        if (pieces[side] > MaxPiecesPerSide)
            return "side " + std::to_string(side) + " has " + std::to_string(pieces[side]) +
                   " pieces, more than 16";
    return std::nullopt;
}

std::optional<std::string> BoardFromBytes(const unsigned char* bytes, std::size_t size,
                                          Board* out) {
    if (size != sizeof(Board))
        return "the position has " + std::to_string(size) + " bytes instead of 64";
    Board b;
    // Byte 12 lands on file 1, rank 4.
    for (std::size_t i = 0; i < sizeof(Board); ++i)
        b.cell[i / 8][i % 8] = static_cast<PieceCode>(static_cast<signed char>(bytes[i]));
    // On failure the caller's board stays as it was.
    if (auto error = CheckBoard(b)) return error;
    *out = b;
    return std::nullopt;
}
