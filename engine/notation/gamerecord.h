// The record of one game: where it started and every move since, with its result. Owns its
// data; the game flow keeps one beside its move history.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/rules/board.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"
#include "engine/notation/fen.h"

/// 0 unfinished, 1 side 1 (Black) won, 2 side 2 (White) won: the values of Winner; and
/// DrawnGame, which only the online games reach.
using GameResult = int;
inline constexpr GameResult DrawnGame = 3;

/// The position after `move` of the side to move: the clock and the move number counted.
FenPosition PositionAfter(const FenPosition& position, PackedMove move);

class GameRecord {
public:
    /// A game from the initial layout, White to move.
    GameRecord();
    /// A game from `start`.
    explicit GameRecord(const FenPosition& start);
    /// A game of an online game's `rules` from `start`, with its castling rights and en passant
    /// square; its moves carry their promotion piece and kind.
    GameRecord(const VariantPosition& start, const Rules& rules);

    /// The rules of an online game's record; none for the classic game, whose rules are the
    /// terms its moves were made under.
    const std::optional<Rules>& OnlineGameRules() const { return rules_; }
    /// An online game's moves in full, one for each of Moves(); empty for a classic game.
    const std::vector<VariantMove>& FullMoves() const { return fullMoves_; }
    /// An online game's start, castling rights and en passant square included.
    const VariantPosition& VariantStart() const { return variantStart_; }
    /// The position after the first `ply` moves with castling rights and en passant square;
    /// for a classic game, without either.
    VariantPosition VariantPositionAt(std::size_t ply) const;

    const FenPosition& Start() const { return start_; }
    const std::vector<PackedMove>& Moves() const { return moves_; }
    /// True when the game began from the initial layout with White to move, clock 0, move 1.
    bool FromInitialPosition() const;

    /// Appends a move of the side to move (the caller has checked it); clears the result. In an
    /// online game's record, the rules' move with these squares (a promotion to a queen), so
    /// that every move has its full move.
    void Push(PackedMove move);
    /// The same in an online game's record.
    void Push(const VariantMove& move);
    /// Removes the last move, if any; clears the result.
    void Pop();
    void SetResult(GameResult result) { result_ = result; }
    GameResult Result() const { return result_; }

    /// The position after the first `ply` moves (ply <= Moves().size()), clock and number counted.
    FenPosition PositionAt(std::size_t ply) const;
    /// The position after every move.
    FenPosition Current() const { return PositionAt(moves_.size()); }

private:
    FenPosition start_;
    std::vector<PackedMove> moves_;
    std::optional<Rules> rules_;
    VariantPosition variantStart_{};
    std::vector<VariantMove> fullMoves_;
    GameResult result_ = 0;
};

/// Whether two records hold the same game: the same rules, start and moves (results aside).
bool IsSameGame(const GameRecord& a, const GameRecord& b);
