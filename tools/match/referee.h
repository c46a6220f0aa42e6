// The referee of a match: our own rules decide which moves are allowed and when a game ends.
#pragma once

#include <string>
#include <vector>

#include "engine/rules/board.h"

enum class Outcome { Running, Side1Wins, Side2Wins, Draw };

class Referee {
  public:
    /// Plies after which a game still running is drawn.
    static constexpr int MaxPlies = 300;

    Referee(const Board& start, int sideToMove, int variant);

    const Board& Position() const { return board_; }
    int SideToMove() const { return side_; }
    int Plies() const { return plies_; }
    Outcome Result() const { return outcome_; }
    /// Why the game ended: "king captured", "no move", "threefold repetition", ...
    const std::string& Reason() const { return reason_; }

    /// The moves the side to move may play (none once the game is over).
    std::vector<PackedMove> LegalMoves() const;
    /// Plays `move` when it is allowed and the game is running; false otherwise.
    bool Play(PackedMove move);
    /// The side to move gives up the game (an illegal answer, a crash, a lost clock).
    void Forfeit(const std::string& why);

  private:
    void Judge();

    Board board_;
    int side_;
    int variant_;
    int plies_ = 0;
    Outcome outcome_ = Outcome::Running;
    std::string reason_;
    std::vector<std::pair<Board, int>> seen_; ///< every position so far with its side to move
};

/// The side that wins under `outcome`, 0 for a draw or a running game.
int WinnerSide(Outcome outcome);
