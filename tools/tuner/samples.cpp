/*
 * Cuts PGN text into games and turns their positions into training samples. ReadSamples finds
 * where each game starts and hands its piece of text to AddGame, which checks the result and the
 * rules, then walks the moves and appends the positions it accepts. The pieces share one
 * SampleSet, whose counters separate games read from games skipped.
 */
#include "tools/tuner/samples.h"

#include <variant>

#include "engine/notation/pgn.h"

namespace {

// The result tag's winner: Side2 (White) for 1-0, Side1 for 0-1, DrawnGame, or 0 for none.
int ResultOf(std::string_view game) {
    const std::string_view tag = "[Result \"";
    const std::size_t at = game.find(tag);
    if (at == std::string_view::npos) return 0;
    const std::string_view value = game.substr(at + tag.size());
    if (value.starts_with("1-0")) return Side2;
    if (value.starts_with("0-1")) return Side1;
    if (value.starts_with("1/2-1/2")) return DrawnGame;
    // Another value, such as "*" for an unfinished game, counts as no result, and AddGame skips
    // the game.
    return 0;
}

void AddGame(std::string_view text, int variant, int skipPlies, int captures, SampleSet& set) {
    const int winner = ResultOf(text);
    auto read = ReadPgn(text, variant);
    const auto* game = std::get_if<PgnGame>(&read);
    if (winner == 0 || !game || game->header.variant != variant || game->game.OnlineGameRules()) {
        ++set.skipped;
        return;
    }
    ++set.games;
    const std::size_t plies = game->game.Moves().size();
    // A game of no more than skipPlies plies adds no sample but is still counted in games.
    for (std::size_t ply = skipPlies; ply < plies; ++ply) {
        const FenPosition at = game->game.PositionAt(ply);
        const expert::Position pos(at.board, at.sideToMove);
        expert::MoveBuffer moves;
        pos.Generate(moves);
        // With captures = 0 every position with a capture pending is dropped. With captures = 3
        // such a position is dropped at 3 moves in the buffer and kept at 4; quiet positions stay
        // either way.
        if (moves.count == 0 || (moves.captures && (!captures || moves.count <= captures)))
            continue;
        TuneSample sample;
        expert::EvalTerms(pos, variant, sample.terms);
        // After 1-0 the positions with Side2 to move get 1.0 and those with Side1 to move 0.0.
        sample.result = winner == DrawnGame ? 0.5 : winner == at.sideToMove ? 1.0 : 0.0;
        set.samples.push_back(sample);
    }
}

} // namespace

SampleSet ReadSamples(std::string_view pgnText, int variant, int skipPlies, int captures) {
    SampleSet set;
    // Each game starts with its first tag; the match tool writes [Event first.
    const std::string_view start = "[Event ";
    std::size_t at = pgnText.find(start);
    while (at != std::string_view::npos) {
        const std::size_t next = pgnText.find(start, at + start.size());
        AddGame(pgnText.substr(at, next == std::string_view::npos ? next : next - at), variant,
                skipPlies, captures, set);
        at = next;
    }
    return set;
}
