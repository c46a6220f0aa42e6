// The text of a move in SAN, shared by the classic game's notation and the online games': what a
// move text says (piece, squares, capture, promotion letter), split from the text; and the SAN
// written from what a move is and which other pieces could go to its square.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rules/board.h"

/// The text without blanks around it, check signs and commentators' glyphs ("+", "#", "!",
/// "?"), which say nothing about the move itself.
std::string_view TrimmedMoveText(std::string_view text);

/// What a move text says, each part optional but the target: "Nb1xc3=Q" and "e7e8q" alike.
struct MoveText {
    int kind = NoKind; ///< NoKind: no letter, a pawn in SAN or any piece in coordinates
    int fromFile = -1;
    int fromRank = -1;
    bool capture = false;
    int toFile = -1;
    int toRank = -1;
    char promotion = 0; ///< the letter after the target, as written; 0 for none

    /// Both squares given, as coordinates give them: then no letter means any piece.
    bool Coordinates() const { return fromFile >= 0 && fromRank >= 0; }
};

/// The parts of a move text (TrimmedMoveText first), or nothing when it is no move text.
std::optional<MoveText> SplitMoveText(std::string_view text);

/// Whether `text` may name the move of a piece of `kind` between these squares, a capture or
/// not; the promotion letter is the caller's to check.
bool FitsMoveText(const MoveText& text, int kind, int fromFile, int fromRank, int toFile,
                  int toRank, bool capture);

/// The piece kind of a promotion letter in either case ("n", "Q", "k"), NoKind for any other.
int KindOfPromotionLetter(char letter);

/// What SAN says of a move: the moving piece, its squares, whether it captures, what a pawn
/// becomes, and whether other pieces of its kind could go to the same square (on its file, on
/// its rank).
struct SanFacts {
    int kind = NoKind;
    int fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
    bool capture = false;
    int promotion = NoKind;
    bool rival = false, rivalOnFile = false, rivalOnRank = false;

    /// Counts another piece of the same kind that could go to the same square from (file, rank).
    void AddRival(int file, int rank) {
        rival = true;
        rivalOnFile |= file == fromFile;
        rivalOnRank |= rank == fromRank;
    }
};

/// The move in SAN: "Nf3", "exd5", "e8=Q", "Rae1", "N1c3", "Qa1b2".
std::string SanText(const SanFacts& move);
