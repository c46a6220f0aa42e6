// The record of the game on the board, kept in step by the game flow: every move made, the
// moves Undo takes back (for Redo), and the finished game until the next one really begins; with
// the terms each move was made under and the tags a game set up from a text came with.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/gamerecord.h"
#include "engine/notation/pgn.h"
#include "engine/rules/board.h"
#include "engine/rules/variantgameend.h"
#include "session/gameterms.h"

class GameRecordKeeper {
  public:
    /// The game the move list, Copy and Save As show: a finished game stays here, with its
    /// result, until the first move of the next one.
    const GameRecord& Game() const { return game_; }

    /// A new game from `start`. A finished game is kept until the new one's first move.
    void StartGame(const FenPosition& start);
    /// The same for an online game under `rules`.
    void StartGame(const VariantPosition& start, const Rules& rules);
    /// The game becomes `game` at once (Load, Open, Paste), its moves made under `terms`, with
    /// the tags of the text it came from, if any; the redo list is emptied.
    void SetUp(const GameRecord& game, const GameTerms& terms,
               const std::optional<PgnHeader>& given = std::nullopt);

    /// The board is about to change by a move of the player's that Undo may take back: called
    /// right after the position went into the move history.
    void HistoryPushed();
    /// `side` has played `move` on `before`. A move that does not follow the record (a side
    /// moving twice after an Undo in autoplay, an opening played on a loaded board) starts the
    /// record afresh, so that it always replays to the board. Empties the redo list.
    void Played(const Board& before, int side, PackedMove move, const GameTerms& terms);
    /// The side to move of CurrentVariant() has played `move`, which `rules` allow there. A
    /// record of other rules starts afresh from the position as it stands.
    void PlayedOnline(const VariantMove& move, const Rules& rules, const GameTerms& terms);
    /// The rules changed before the game's first move: the game starts from `start` (an empty
    /// record of the new rules) instead. Nothing changes once a move is made or can be redone.
    void ReplaceUnplayedStart(const GameRecord& start);
    /// The game is over: 1 side 1 won, 2 side 2 won.
    void Finished(int winner);

    /// Undo has put `restored`, with `sideToMove` to move, on the board: the record goes back
    /// with it and keeps the moves taken back for Redo.
    void TookBack(const Board& restored, int sideToMove = Side2);
    /// The moves the last Undo took back, oldest first, now in the record again, with a new
    /// history mark, made again under `terms`; empty (nothing changed) when there is nothing
    /// to redo or `board` is not where the record stands.
    std::vector<PackedMove> Redo(const Board& board, const GameTerms& terms);
    bool CanRedo() const { return !redo_.empty(); }
    /// The ply the next TookBack takes the record back to; none when it would start the record
    /// afresh.
    std::optional<std::size_t> TakeBackPly() const;
    /// The record goes back to its first `ply` moves without the move history (a position no
    /// take-back reaches): the moves after them go to the redo list as one take-back.
    void TakeBackTo(std::size_t ply);
    /// True while Game() is a finished game and the board already shows the next one.
    bool KeepsFinishedGame() const { return pending_; }

    /// The position after the last move, with the side to move.
    const FenPosition& Current() const { return current_; }
    /// The same with its castling rights and en passant square (none for a classic game).
    const VariantPosition& CurrentVariant() const { return variantCurrent_; }
    /// The keys of the positions before CurrentVariant() in the game, for its repetitions.
    std::vector<PositionKey> EarlierKeys() const;
    /// The terms each move of Game() was made under, one per move.
    const std::vector<GameTerms>& MoveTerms() const { return terms_; }
    /// The tags of the text Game() was opened or pasted from; none for a game of our own.
    const std::optional<PgnHeader>& GivenTags() const { return given_; }

  private:
    struct Mark {
        unsigned generation;
        std::size_t ply;
    };

    void Replace(const GameRecord& game, const GameTerms& terms = {},
                 const std::optional<PgnHeader>& given = std::nullopt);
    void BeginPendingGame();
    /// A record with no moves from `board`, of the same rules as the game's.
    GameRecord FreshRecord(const Board& board, int sideToMove) const;
    void FollowGame();

    GameRecord game_;
    std::vector<GameTerms> terms_;   ///< one per move of game_
    std::optional<PgnHeader> given_; ///< the tags game_ came with
    FenPosition current_ = InitialFenPosition();
    VariantPosition variantCurrent_ = VariantStartPosition(false);
    bool pending_ = false; ///< game_ is finished; pendingStart_ begins with the next move
    GameRecord pendingStart_;
    unsigned generation_ = 0; ///< changes whenever the record is replaced
    std::deque<Mark> marks_;  ///< one per position in the move history, oldest first
    std::vector<std::vector<VariantMove>> redo_; ///< newest last
};
