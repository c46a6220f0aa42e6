#include "tools/engine/ucithinker.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sstream>

#include "engine/classic/search.h"
#include "engine/notation/asciicase.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "engine/rules/variantmovegen.h"
#include "tools/engine/ucimate.h"

namespace {

struct LevelName {
    UciLevel level;
    const char* name;
    int depth; ///< the classic depth, as the Level menu sets it
};

constexpr LevelName LevelNames[] = {
    {UciLevel::Easy, "easy", 2},
    {UciLevel::Medium, "medium", 4},
    {UciLevel::Hard, "hard", 6},
    {UciLevel::Expert, "expert", 0},
};

// A ceiling for "go depth": deeper than any game here lasts, and a bound for the info lines.
constexpr int MaxExpertDepth = 128;

std::uint64_t PerSecond(std::uint64_t nodes, long long milliseconds) {
    return milliseconds > 0 ? nodes * 1000 / static_cast<std::uint64_t>(milliseconds)
                            : nodes * 1000;
}

} // namespace

bool ParseUciLevel(const std::string& name, UciLevel* out) {
    for (const LevelName& entry : LevelNames)
        if (AsciiLower(name) == entry.name) {
            *out = entry.level;
            return true;
        }
    return false;
}

std::string PvText(Board board, const std::vector<PackedMove>& pv) {
    std::string text;
    for (PackedMove move : pv) {
        if (move <= 0) break;
        if (!text.empty()) text += ' ';
        text += CoordinateMove(board, move);
        ApplyMove(&board, move);
    }
    return text;
}

UciLevel LevelForElo(int elo) {
    // Measured with nullmate-match (200 games a pairing over tools/match/balanced-openings.txt,
    // both rules, one weighted fit of all pairings): Medium +257 +- 52 and Hard +503 +- 64 over
    // Easy, the Expert at 100 ms a move +1380 +- 108, reached through Experts with node budgets
    // since it beats Hard 99% of the time. Easy sits at 800, the range's old floor; an Elo plays
    // the nearest level.
    constexpr struct {
        int elo;
        UciLevel level;
    } Measured[] = {{MinUciElo, UciLevel::Easy},
                    {1060, UciLevel::Medium},
                    {1300, UciLevel::Hard},
                    {MaxUciElo, UciLevel::Expert}};
    UciLevel nearest = Measured[0].level;
    for (std::size_t k = 1; k < std::size(Measured); ++k)
        if (2 * elo >= Measured[k - 1].elo + Measured[k].elo) nearest = Measured[k].level;
    return nearest;
}

std::string UciInfoLine(const ThinkInfo& found, bool multiPv) {
    std::ostringstream line;
    line << "info depth " << found.depth;
    if (multiPv) line << " multipv " << found.multipv;
    if (found.scored) {
        line << " score ";
        if (found.mateIn != 0)
            line << "mate " << found.mateIn;
        else
            line << "cp " << found.score;
    }
    line << " nodes " << found.nodes << " nps "
         << PerSecond(found.nodes, found.milliseconds) << " time " << found.milliseconds;
    if (!found.pv.empty()) line << " pv " << found.pv;
    return line.str();
}

PackedMove UciThinker::Think(const UciPosition& position, int variant, const GoCommand& go,
                             const InfoSink& info, const std::atomic<bool>* stop) {
    if (IsGameOver(position, variant)) return NoMove;
    if (go.mate > 0 && go.searchmoves.empty() && Level() == UciLevel::Expert) {
        if (!solver_) solver_ = std::make_unique<solver::Solver>(hashMegabytes_);
        if (const auto won = SolveMate(*solver_, position, variant, go, overheadMs_, stop)) {
            if (info) info(won->info);
            return won->move;
        }
    }
    return Level() == UciLevel::Expert ? ThinkExpert(position, variant, go, info, stop)
                                       : ThinkClassic(position, variant, go, info);
}

PackedMove UciThinker::ThinkClassic(const UciPosition& position, int variant,
                                    const GoCommand& go, const InfoSink& info) {
    int depth = 0;
    for (const LevelName& entry : LevelNames)
        if (entry.level == Level()) depth = entry.depth;
    // The classic search reads the rules and the depth from the engine's settings, as the
    // game sets them from its menus; the call is the one the game makes for its reply.
    SetRulesVariant(variant);
    SetSearchDepth(depth);
    Board board = position.board;
    ResetSearchNodeCount();
    const auto start = std::chrono::steady_clock::now();
    PackedMove move = SearchMove(&board, 1, position.side, GetSearchDepth(), RootBound, 1);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    const std::uint64_t nodes = SearchNodeCount();
    ThinkInfo found;
    // The root's moves are a ply of their own: Hard (6) looks 7 plies ahead.
    found.depth = depth + 1;
    found.nodes = nodes;
    found.milliseconds = ms;
    const std::string chosen = move != NoMove ? CoordinateMove(position.board, move) : "";
    const bool allowed = go.searchmoves.empty() ||
                         std::find(go.searchmoves.begin(), go.searchmoves.end(), chosen) !=
                             go.searchmoves.end();
    if (!allowed) {
        // The classic search knows no restricted root: the Expert chooses among the allowed
        // moves, as far ahead as the level looks.
        GoCommand restricted = go;
        restricted.infinite = restricted.ponder = false;
        return ThinkExpert(position, variant, restricted, info, nullptr, depth + 1);
    }
    found.pv = chosen;
    if (info) info(found);
    return move;
}

PackedMove UciThinker::ThinkExpert(const UciPosition& position, int variant, const GoCommand& go,
                                   const InfoSink& info, const std::atomic<bool>* stop,
                                   int depth) {
    const GoLimits budget = LimitsOf(go, position.side, overheadMs_);
    expert::Limits limits;
    limits.depth = std::min(depth > 0 ? depth : budget.depth, MaxExpertDepth);
    limits.nodes = depth > 0 ? 0 : budget.nodes;
    limits.milliseconds = depth > 0 ? 0 : budget.hardMilliseconds;
    limits.softMilliseconds = depth > 0 ? 0 : budget.softMilliseconds;
    limits.multiPv = multiPv_;
    limits.keepTable = true; // a client's searches are one game: what one learnt helps the next
    std::vector<PackedMove> allowed;
    for (const std::string& text : go.searchmoves)
        if (const auto move = ParseMove(position.board, position.side, text))
            allowed.push_back(*move);
    // A lone move is played after one iteration, unless the client analyses: its info line
    // still tells the client what the position is worth.
    MoveList list;
    Board board = position.board;
    const bool lone = GenerateMoves(&board, list, position.side) == 0;
    if ((lone || allowed.size() == 1) && !go.infinite && !go.ponder) limits.depth = 1;
    const std::function<void(const expert::Info&)> report = [&](const expert::Info& found) {
        if (info) {
            ThinkInfo out;
            out.depth = found.depth;
            out.scored = true;
            out.score = found.score;
            out.mateIn = found.mateIn;
            out.nodes = found.nodes;
            out.milliseconds = found.milliseconds;
            out.multipv = found.multipv;
            out.pv = PvText(position.board, found.pv);
            info(out);
        }
        // "go mate N": a proven win within N moves is the answer; the search need go no further.
        if (go.mate > 0 && found.multipv == 1 && found.mateIn > 0 && found.mateIn <= go.mate)
            expert_.Stop();
    };
    expert_.SetStopFlag(stop);
    expert_.SetRootMoves(std::move(allowed));
    return expert_.Search(position.board, position.side, variant, limits, position.history,
                          report);
}

std::optional<VariantMove> UciThinker::ThinkOnline(const OnlineGame& game, const Rules& rules,
                                                   const GoCommand& go, const InfoSink& info,
                                                   const std::atomic<bool>* stop) {
    if (OnlineGameEnd(game, rules).Over()) return std::nullopt;
    expert::Limits limits;
    const UciLevel level = Level();
    if (level == UciLevel::Expert) {
        const GoLimits budget = LimitsOf(go, game.position.sideToMove, overheadMs_);
        limits.depth = std::min(budget.depth, MaxExpertDepth);
        limits.nodes = budget.nodes;
        limits.milliseconds = budget.milliseconds;
    } else {
        for (const LevelName& entry : LevelNames)
            if (entry.level == level) limits.depth = entry.depth;
    }
    std::vector<VariantMove> allowed;
    for (const std::string& text : go.searchmoves)
        if (const auto move = ParseVariantMove(game.position, rules, text))
            allowed.push_back(*move);
    VariantMoveList moves;
    GenerateVariantMoves(game.position, rules, &moves);
    if ((moves.count == 1 || allowed.size() == 1) && !go.infinite && !go.ponder) limits.depth = 1;
    const auto report = [&](const expert::VariantInfo& found) {
        if (info) {
            ThinkInfo out;
            out.depth = found.depth;
            out.scored = true;
            out.score = found.score;
            out.mateIn = found.mateIn;
            out.nodes = found.nodes;
            out.milliseconds = found.milliseconds;
            for (const VariantMove& move : found.pv) {
                if (!out.pv.empty()) out.pv += ' ';
                out.pv += VariantMoveName(move);
            }
            info(out);
        }
        if (go.mate > 0 && found.mateIn > 0 && found.mateIn <= go.mate) online_.Stop();
    };
    online_.SetStopFlag(stop);
    return online_.Search(game.position, rules, limits, game.earlier, report, allowed);
}
