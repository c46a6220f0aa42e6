/*
 * Builds the position a client describes by starting from the initial layout or a FEN and playing
 * the listed moves on it one at a time. The result is filled in place, so a refusal returns it as
 * far as it got, together with the reason. Each move is checked against the board and side reached
 * so far, which is why the moves must be played in order.
 */
#include "tools/engine/uciposition.h"

#include <cstddef>
#include <utility>
#include <variant>

#include "engine/notation/fen.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/notation/notation.h"
#include "tools/engine/boardparse.h"

namespace {

// UCI moves are coordinates only: "e2e4", a promotion "e7e8q". SAN is for people.
bool LooksLikeCoordinates(const std::string& text) {
    // A fifth letter may only be a lower-case q: "e7e8n" does not pass.
    if (text.size() != 4 && !(text.size() == 5 && text[4] == 'q')) return false;
    for (std::size_t k = 0; k < 4; k += 2)
        if (text[k] < 'a' || text[k] > 'h' || text[k + 1] < '1' || text[k + 1] > '8') return false;
    return true;
}

} // namespace

UciPosition StartUciPosition() {
    const FenPosition start = InitialFenPosition();
    return UciPosition{start.board, start.sideToMove, {}};
}

UciPositionSetUp ParseUciPosition(const std::vector<std::string>& words, int variant) {
    UciPositionSetUp out{StartUciPosition(), std::nullopt};
    auto refuse = [&out](std::string why) {
        out.error = "position: " + std::move(why);
        return out;
    };
    if (words.empty()) return refuse("expected 'startpos' or 'fen'");
    UciPosition& position = out.position;
    std::size_t next = 1;
    if (words[0] == "fen") {
        std::string fen;
        // Joins the FEN fields up to "moves" or the end; after "startpos" `next` is still 1, so
        // both forms go on alike.
        for (; next < words.size() && words[next] != "moves"; ++next) {
            if (!fen.empty()) fen += ' ';
            fen += words[next];
        }
        auto read = ReadFen(fen);
        if (auto* why = std::get_if<std::string>(&read)) return refuse(*why);
        const FenPosition& start = std::get<FenPosition>(read);
        position.board = start.board;
        position.side = start.sideToMove;
    } else if (words[0] != "startpos") {
        return refuse("expected 'startpos' or 'fen', got " + Shown(words[0]));
    }
    if (next == words.size()) return out;
    if (words[next] != "moves") return refuse("expected 'moves', got " + Shown(words[next]));
    for (++next; next < words.size(); ++next) {
        const std::string& text = words[next];
        if (IsGameOver(position, variant))
            return refuse("move " + Shown(text) + " comes after the end of the game");
        const auto move = LooksLikeCoordinates(text)
                              ? ParseMove(position.board, position.side, text)
                              : std::nullopt;
        if (!move) return refuse("illegal move " + Shown(text));
        // The board is stored before the move changes it, so the history ends with the position
        // just before the current one.
        position.history.push_back(position.board);
        ApplyMove(&position.board, *move);
        position.side = OpponentOf(position.side);
    }
    return out;
}

bool IsGameOver(const UciPosition& position, int variant) {
    return VerdictOf(position.board, position.side, variant) != NoSide;
}
