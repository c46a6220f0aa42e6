// What a command of the game session changed, for the window to follow: one bit per part.
#pragma once

enum Change : unsigned {
    BoardChange = 1u << 0,      ///< the position on the board
    MarksChange = 1u << 1,      ///< the selection, its targets or the last-move frame
    HintChange = 1u << 2,       ///< the hint was shown or taken off the screen
    RecordChange = 1u << 3,     ///< the game record: a move, a take-back, a new or set-up game
    FinishChange = 1u << 4,     ///< a finished game was announced (a new one follows)
    ReplyChange = 1u << 5,      ///< the computer now owes a reply, or no longer does
    TimerStartChange = 1u << 6, ///< the autoplay ticks started
    TimerStopChange = 1u << 7,  ///< the autoplay ticks stopped
};

struct Changes {
    unsigned bits = 0;

    constexpr Changes() = default;
    constexpr Changes(unsigned b) : bits(b) {} // NOLINT: a bit or a mask reads as a set of changes

    bool Has(Change change) const { return (bits & change) != 0; }
    bool Any() const { return bits != 0; }
    Changes& operator|=(Changes other) {
        bits |= other.bits;
        return *this;
    }
    friend Changes operator|(Changes a, Changes b) { return a |= b; }
    friend bool operator==(Changes a, Changes b) { return a.bits == b.bits; }
};
