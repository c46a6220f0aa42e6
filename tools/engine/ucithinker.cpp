#include "tools/engine/ucithinker.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/classic/search.h"
#include "engine/notation/asciicase.h"
#include "engine/notation/notation.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"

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

PackedMove UciThinker::Think(const UciPosition& position, int variant, const GoCommand& go,
                             const InfoSink& info) {
    if (IsGameOver(position, variant)) return NoMove;
    return level_ == UciLevel::Expert ? ThinkExpert(position, variant, go, info)
                                      : ThinkClassic(position, variant, info);
}

PackedMove UciThinker::ThinkClassic(const UciPosition& position, int variant,
                                    const InfoSink& info) {
    int depth = 0;
    for (const LevelName& entry : LevelNames)
        if (entry.level == level_) depth = entry.depth;
    // The classic search reads the rules and the depth from the engine's settings, as the
    // game sets them from its menus; the call is the one the game makes for its reply.
    SetRulesVariant(variant);
    SetSearchDepth(depth);
    Board board = position.board;
    ResetSearchNodeCount();
    const auto start = std::chrono::steady_clock::now();
    const PackedMove move = SearchMove(&board, 1, position.side, GetSearchDepth(), RootBound, 1);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    const std::uint64_t nodes = SearchNodeCount();
    std::ostringstream line;
    // The root's moves are a ply of their own: Hard (6) looks 7 plies ahead.
    line << "info depth " << depth + 1 << " nodes " << nodes << " nps " << PerSecond(nodes, ms)
         << " time " << ms;
    if (move != NoMove) line << " pv " << CoordinateMove(position.board, move);
    if (info) info(line.str());
    return move;
}

PackedMove UciThinker::ThinkExpert(const UciPosition& position, int variant, const GoCommand& go,
                                   const InfoSink& info) {
    expert::Limits limits;
    limits.depth = std::min(go.depth, MaxExpertDepth);
    limits.nodes = go.nodes;
    limits.milliseconds = ThinkingTime(go, position.side);
    limits.multiPv = multiPv_;
    const std::function<void(const expert::Info&)> report = [&](const expert::Info& found) {
        if (!info) return;
        std::ostringstream line;
        line << "info depth " << found.depth;
        if (multiPv_ > 1) line << " multipv " << found.multipv;
        line << " score ";
        if (found.mateIn != 0)
            line << "mate " << found.mateIn;
        else
            line << "cp " << found.score;
        line << " nodes " << found.nodes << " nps " << PerSecond(found.nodes, found.milliseconds)
             << " time " << found.milliseconds;
        const std::string pv = PvText(position.board, found.pv);
        if (!pv.empty()) line << " pv " << pv;
        info(line.str());
    };
    // A lone move is played at once, as the game plays it, unless the client analyses.
    MoveList list;
    Board board = position.board;
    const bool lone = GenerateMoves(&board, list, position.side) == 0;
    return expert_.Search(position.board, position.side, variant, limits, position.history,
                          lone && !go.infinite ? nullptr : report);
}
