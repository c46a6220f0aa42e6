/*
 * Turns a review into short texts and graph heights, keeping no state between calls. MarkOf is the
 * bounds-checked lookup behind both the better line and the summary, so a move the review does not
 * cover counts as unmarked.
 */
#include "view/reviewtext.h"

#include <algorithm>
#include <array>

#include <QStringList>

#include "engine/notation/notation.h"

namespace {

// The line's moves in SAN from `position`, numbered as in chess: "12... Nf3 e6 13. Nxe5".
QString NumberedLine(FenPosition position, const std::vector<PackedMove>& line) {
    // White's moves always get a number, Black's only when it opens the line, where the words are
    // still empty.
    QStringList words;
    for (PackedMove move : line) {
        const int side = position.sideToMove;
        if (side == Side2)
            words << QStringLiteral("%1.").arg(position.moveNumber);
        else if (words.isEmpty())
            words << QStringLiteral("%1...").arg(position.moveNumber);
        // The move must be put into SAN before the position advances, because the text depends on
        // the board it is played from.
        words << QString::fromStdString(SanMove(position.board, side, move));
        position = PositionAfter(position, move);
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

QString MarkText(MoveMark mark) {
    switch (mark) {
    case MoveMark::Inaccuracy:
        return QStringLiteral("?!");
    case MoveMark::Mistake:
        return QStringLiteral("?");
    case MoveMark::Blunder:
        return QStringLiteral("??");
    case MoveMark::None:
        break;
    }
    return {};
}

MoveMark MarkOf(const GameReview* review, std::size_t ply) {
    if (!review || ply >= review->moves.size()) return MoveMark::None;
    return review->moves[ply].mark;
}

QString BetterLineText(const GameRecord& game, const GameReview& review, std::size_t ply) {
    // The second test keeps PositionAt within the game when the review holds more moves than it.
    if (MarkOf(&review, ply) == MoveMark::None || ply >= game.Moves().size()) return {};
    const ReviewedMove& reviewed = review.moves[ply];
    // The line starts with the better move; a review that gave the move alone still shows it.
    std::vector<PackedMove> line = reviewed.betterLine;
    if (line.empty() && reviewed.better != NoMove) line.push_back(reviewed.better);
    if (line.empty()) return {};
    return QStringLiteral("Better: ") + NumberedLine(game.PositionAt(ply), line);
}

QString ReviewSummary(const GameRecord& game, const GameReview& review) {
    // Counted from the game's own sides: the review does not say who moved first.
    std::array<std::array<int, 4>, 3> counts{}; // [side][mark]
    int side = game.Start().sideToMove;
    for (std::size_t ply = 0; ply < game.Moves().size(); ++ply) {
        // Unmarked moves are counted too, in the None slot, which the summary does not print.
        ++counts[side][static_cast<int>(MarkOf(&review, ply))];
        side = OpponentOf(side);
    }
    const auto part = [&](const char* name, int who) {
        return QStringLiteral("%1: %2 ?!, %3 ?, %4 ??")
            .arg(QLatin1String(name))
            .arg(counts[who][static_cast<int>(MoveMark::Inaccuracy)])
            .arg(counts[who][static_cast<int>(MoveMark::Mistake)])
            .arg(counts[who][static_cast<int>(MoveMark::Blunder)]);
    };
    return part("White", Side2) + QStringLiteral("  ") + part("Black", Side1);
}

double GraphPawns(const Evaluation& evaluation) {
    // A mate score is tested first, so the centipawns beside it are ignored.
    if (evaluation.mateIn > 0) return GraphPawnLimit;
    if (evaluation.mateIn < 0) return -GraphPawnLimit;
    // Dividing by 100.0 keeps the fraction: 250 centipawns give 2.5, while -730 give -7.3 and are
    // clamped to -5.
    return std::clamp(evaluation.centipawns / 100.0, -GraphPawnLimit, GraphPawnLimit);
}
