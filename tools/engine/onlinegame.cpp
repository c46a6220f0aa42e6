/*
 * Keeps a game as its current position plus the keys of all positions before it, which is what the
 * end test needs to see repetitions. ParseOnlinePosition builds such a game from protocol words by
 * setting up the start and then playing each move through PlayOnline, so a parsed game carries the
 * same history as one played move by move.
 */
#include "tools/engine/onlinegame.h"

#include <cstddef>
#include <utility>
#include <variant>

#include "engine/notation/fen.h"
#include "engine/notation/variantmoves.h"
#include "tools/engine/boardparse.h"

OnlineGame StartOnlineGame(const Rules& rules) {
    return OnlineGame{VariantStartPosition(rules.castling), {}};
}

void PlayOnline(OnlineGame* game, const VariantMove& move) {
    // The key must be taken before the move changes the position. After two moves the list holds
    // two keys, and the current position is not among them.
    game->earlier.push_back(KeyOf(game->position));
    MakeVariantMove(&game->position, move);
}

GameEnd OnlineGameEnd(const OnlineGame& game, const Rules& rules) {
    return GameEndOf(game.position, rules, game.earlier);
}

OnlineGameSetUp ParseOnlinePosition(const std::vector<std::string>& words, const Rules& rules) {
    OnlineGameSetUp out{StartOnlineGame(rules), std::nullopt};
    // Returns a copy of the result as it stands, so the moves already played are kept beside the
    // error.
    auto refuse = [&out](std::string why) {
        out.error = "position: " + std::move(why);
        return out;
    };
    if (words.empty()) return refuse("expected 'startpos' or 'fen'");
    std::size_t next = 1;
    if (words[0] == "fen") {
        std::string fen;
        // A FEN contains spaces and arrives split into words; they are joined again up to "moves"
        // or the end, and ReadVariantFen judges the count.
        for (; next < words.size() && words[next] != "moves"; ++next) {
            if (!fen.empty()) fen += ' ';
            fen += words[next];
        }
        auto read = ReadVariantFen(fen);
        if (auto* why = std::get_if<std::string>(&read)) return refuse(*why);
        out.game.position = std::get<VariantPosition>(read);
        // Rights the rules do not know are no rights: they must not tell positions apart.
        if (!rules.castling) out.game.position.castling = 0;
    } else if (words[0] != "startpos") {
        return refuse("expected 'startpos' or 'fen', got " + Shown(words[0]));
    }
    if (next == words.size()) return out;
    if (words[next] != "moves") return refuse("expected 'moves', got " + Shown(words[next]));
    for (++next; next < words.size(); ++next) {
        const std::string& text = words[next];
        // The end is tested before each move, not after the last, so a list whose final move ends
        // the game is accepted.
        if (OnlineGameEnd(out.game, rules).Over())
            return refuse("move " + Shown(text) + " comes after the end of the game");
        const auto move = ParseVariantMove(out.game.position, rules, text);
        if (!move) return refuse("illegal move " + Shown(text));
        PlayOnline(&out.game, *move);
    }
    return out;
}
