/*
 * Evaluates every position of a game in playing order, then marks each move by comparing the
 * evaluations on either side of it. ReviewGame makes two passes: the first searches and collects
 * results, the second needs both neighbours of a move and so runs afterwards. Evaluations are kept
 * from White's side throughout and are turned to the mover's side only while a move is being
 * marked. One searcher serves the whole game and keeps its table between positions. ReviewNotes
 * later turns the finished review into PGN notes without searching again.
 */
#include "engine/analysis/review.h"

#include <cstdio>
#include <cstdlib>

#include "engine/expert/searchcore.h"
#include "engine/rules/gameend.h"

namespace {

// A game that is over needs no more moves of its winner: it shows as the shortest proven win
// there is, as the Expert shows a position whose every move loses at once.
Evaluation Decided(int winner) {
    // Score and distance are set as the winner sees them; FromWhite then flips them for Black,
    // giving mateIn 1 or -1.
    expert::Info won;
    won.score = expert::MateScore;
    won.mateIn = 1;
    return FromWhite(won, winner);
}

// The result for one position. A decided position has NoMove and an empty line.
struct Searched {
    Evaluation evaluation;
    PackedMove best = NoMove;
    std::vector<PackedMove> line;
};

Searched SearchPosition(expert::Searcher& searcher, const FenPosition& at, int variant,
                        const std::vector<Board>& history, const ReviewOptions& options) {
    expert::Limits limits;
    // A depth above 0 replaces the time limit entirely; the two are not combined.
    if (options.depthPerPosition > 0)
        limits.depth = options.depthPerPosition;
    else
        limits.milliseconds = options.millisecondsPerPosition;
    limits.keepTable = true; // the positions of one game share much of their trees
    Searched found;
    expert::Info last;
    // Without any report the evaluation stays at its default of zero, with no proven win.
    bool reported = false;
    found.best = searcher.Search(at.board, at.sideToMove, variant, limits, history,
                                 [&](const expert::Info& info) {
                                     // Later reports replace earlier ones, so the final one
                                     // supplies the evaluation and line.
                                     last = info;
                                     reported = true;
                                 });
    if (reported) {
        found.evaluation = FromWhite(last, at.sideToMove);
        found.line = last.pv;
    }
    // A move without a reported line still gets a line of one move, so a marked move has a
    // variation to show.
    if (found.line.empty() && found.best != NoMove) found.line = {found.best};
    return found;
}

// What the move cost its maker, from the evaluations before and after it (White's side).
MoveMark MarkOf(Evaluation before, Evaluation after, int mover) {
    const int sign = mover == Side2 ? 1 : -1;
    // Positive now means the mover wins. If Black moves and mateIn goes from 0 to 4, wonAfter is
    // -4: a loss within ShortLoss, so a blunder. With 7 it would be a mistake.
    const int wonBefore = sign * before.mateIn, wonAfter = sign * after.mateIn;
    MoveMark mark = MoveMark::None;
    if (wonAfter < 0 && wonBefore >= 0)
        mark = -wonAfter <= ShortLoss ? MoveMark::Blunder : MoveMark::Mistake;
    else if (wonBefore > 0 && wonAfter <= 0)
        mark = MoveMark::Mistake;
    // Among proven results only the result itself counts: a longer win is still a win.
    if (wonBefore != 0 || wonAfter != 0) return mark;
    // Positive when the mover lost ground. Black going from -100 to 550 gives -1 * (-650) = 650, a
    // mistake.
    const int drop = sign * (before.centipawns - after.centipawns);
    return drop >= BlunderDrop      ? MoveMark::Blunder
           : drop >= MistakeDrop    ? MoveMark::Mistake
           : drop >= InaccuracyDrop ? MoveMark::Inaccuracy
                                    : MoveMark::None;
}

// The sign is written separately because integer division loses it: -30 / 100 is 0, yet the text
// must read -0.30. The doubled percent sign prints one.
std::string EvalComment(const Evaluation& e) {
    char text[48];
    if (e.mateIn != 0)
        std::snprintf(text, sizeof text, "[%%eval #%d]", e.mateIn);
    else
        std::snprintf(text, sizeof text, "[%%eval %s%d.%02d]", e.centipawns < 0 ? "-" : "",
                      std::abs(e.centipawns) / 100, std::abs(e.centipawns) % 100);
    return text;
}

} // namespace

int GameReview::Count(int side, MoveMark mark) const {
    int count = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // The mover follows from the index alone, as the sides alternate from firstMover.
        const int mover = i % 2 == 0 ? firstMover : OpponentOf(firstMover);
        count += mover == side && moves[i].mark == mark;
    }
    return count;
}

std::optional<GameReview> ReviewGame(const GameRecord& game, int variant,
                                     const ReviewOptions& options,
                                     const std::function<bool(int, int)>& progress) {
    const std::size_t plies = game.Moves().size();
    // There is one more position than moves: 40 moves report progress from 1 to 41 of 41.
    const int total = static_cast<int>(plies) + 1;
    GameReview review;
    review.firstMover = game.Start().sideToMove;
    // Sized up front, so moves skipped by the second pass keep the mark None.
    review.moves.resize(plies);
    expert::Searcher searcher;
    // The boards before the current one, oldest first; the current board is added only after its
    // own search.
    std::vector<Board> history;
    std::vector<Searched> found;
    FenPosition at = game.Start();
    for (std::size_t ply = 0; ply <= plies; ++ply) {
        if (const int winner = VerdictOf(at.board, at.sideToMove, variant))
            found.push_back({Decided(winner), NoMove, {}});
        else
            found.push_back(SearchPosition(searcher, at, variant, history, options));
        review.positions.push_back(found.back().evaluation);
        if (progress && !progress(static_cast<int>(ply) + 1, total)) return std::nullopt;
        // The final position has no move to follow, so reading one would run past the end.
        if (ply == plies) break;
        history.push_back(at.board);
        at = PositionAfter(at, game.Moves()[ply]);
    }
    for (std::size_t ply = 0; ply < plies; ++ply) {
        const int mover = ply % 2 == 0 ? review.firstMover : OpponentOf(review.firstMover);
        // The Expert's own choice is no error, whatever the next search thinks of it.
        if (found[ply].best == game.Moves()[ply]) continue;
        ReviewedMove& move = review.moves[ply];
        move.mark = MarkOf(review.positions[ply], review.positions[ply + 1], mover);
        if (move.mark == MoveMark::None) continue;
        // Set only on marked moves; the rest keep NoMove and an empty line.
        move.better = found[ply].best;
        move.betterLine = found[ply].line;
    }
    return review;
}

std::vector<PgnMoveNote> ReviewNotes(const GameRecord& game, const GameReview& review) {
    std::vector<PgnMoveNote> notes(game.Moves().size());
    for (std::size_t ply = 0; ply < notes.size(); ++ply) {
        if (ply < review.moves.size()) {
            const ReviewedMove& move = review.moves[ply];
            notes[ply].nag = move.mark == MoveMark::Blunder      ? 4
                             : move.mark == MoveMark::Mistake    ? 2
                             : move.mark == MoveMark::Inaccuracy ? 6
                                                                 : 0;
            if (move.mark != MoveMark::None) notes[ply].variation = move.betterLine;
        }
        // A note carries the evaluation after its move, so the starting position's evaluation
        // appears in none.
        if (ply + 1 < review.positions.size())
            notes[ply].comment = EvalComment(review.positions[ply + 1]);
    }
    return notes;
}
