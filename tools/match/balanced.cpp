#include "tools/match/balanced.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include <unordered_set>

#include "engine/expert/expertsearch.h"
#include "engine/expert/variantsearch.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/settings.h"
#include "engine/rules/splitmix.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"
#include "tools/match/openings.h"

namespace {

// A pawn in each search's evaluation: the Expert's counts 10 a pawn (expert/evaluation.cpp),
// the variant search's 100 (expert/variantsearch.cpp).
constexpr int ExpertPawn = 10;
constexpr int VariantPawn = 100;
// The Expert's table for a search of a few thousand nodes: small, since it is cleared each time.
constexpr std::size_t JudgeHashMegabytes = 4;

bool IsClassic(const Rules& rules) {
    return rules == KingMustDieRules() || rules == AllMustDieRules();
}

// A random line of the draw numbered `index`: its moves and text, or nothing when the game ends
// before it does.
struct Drawn {
    std::vector<VariantMove> moves;
    std::string text;
    PositionKey key = 0; ///< of the position it leaves
};

std::optional<Drawn> Draw(const BalanceSettings& s, std::uint64_t seed, std::uint64_t index) {
    // Each draw has a generator of its own, so that a line does not depend on those before it.
    std::mt19937_64 random(SplitMix64(seed + SplitMix64(index)));
    const int span = s.maxPlies - s.minPlies + 1;
    const int plies = s.minPlies + static_cast<int>(random() % static_cast<std::uint64_t>(span));
    VariantPosition position = VariantStartPosition(s.rules.castling);
    std::vector<PositionKey> earlier;
    Drawn line;
    for (int ply = 0; ply <= plies; ++ply) {
        VariantMoveList list;
        GenerateVariantMoves(position, s.rules, &list);
        if (GameEndOf(position, s.rules, earlier, list).Over()) return std::nullopt;
        if (ply == plies) break;
        const VariantMove move = list.moves[random() % static_cast<std::uint64_t>(list.count)];
        if (!line.text.empty()) line.text += ' ';
        line.text += VariantMoveName(move);
        line.moves.push_back(move);
        earlier.push_back(KeyOf(position));
        MakeVariantMove(&position, move);
    }
    line.key = KeyOf(position);
    return line;
}

// Whether the reader the set is for takes the line: ours refuses a line that ends the game
// under either of our rule sets, a threefold repetition included.
bool ReadsBack(const std::string& text, const Rules& rules) {
    if (IsClassic(rules)) return std::holds_alternative<std::vector<Opening>>(ReadOpenings(text));
    return std::holds_alternative<std::vector<VariantOpening>>(ReadVariantOpenings(text, rules));
}

} // namespace

int DefaultJudgeDepth(const Rules& rules) { return IsClassic(rules) ? 10 : 6; }

struct OpeningJudge::Searches {
    expert::Searcher expert{JudgeHashMegabytes};
    expert::VariantSearcher variant;
};

OpeningJudge::OpeningJudge(const BalanceSettings& settings)
    : settings_(settings), searches_(std::make_unique<Searches>()) {}

OpeningJudge::~OpeningJudge() = default;

Verdict OpeningJudge::Judge(const std::vector<VariantMove>& line) {
    const Rules& rules = settings_.rules;
    VariantPosition position = VariantStartPosition(rules.castling);
    std::vector<Board> boards;
    std::vector<PositionKey> keys;
    for (const VariantMove& move : line) {
        boards.push_back(position.board);
        keys.push_back(KeyOf(position));
        MakeVariantMove(&position, move);
    }
    expert::Limits limits;
    limits.depth = settings_.depth;
    Verdict verdict;
    int pawn = VariantPawn;
    if (IsClassic(rules)) {
        pawn = ExpertPawn;
        const int variant = rules.extinction == Extinction::King ? KingMustDie : AllMustDie;
        searches_->expert.Search(position.board, position.sideToMove, variant, limits, boards,
                                 [&](const expert::Info& info) {
                                     verdict.score = info.score;
                                     verdict.mateIn = info.mateIn;
                                 });
    } else {
        searches_->variant.Search(position, rules, limits, keys,
                                  [&](const expert::VariantInfo& info) {
                                      verdict.score = info.score;
                                      verdict.mateIn = info.mateIn;
                                  });
    }
    const long limit = std::lround(settings_.threshold * pawn);
    verdict.kept = verdict.mateIn == 0 && std::abs(verdict.score) <= limit;
    return verdict;
}

BalancedSet BalancedOpenings(const BalanceSettings& settings, int count, std::uint64_t seed,
                             int threads) {
    threads = std::max(1, threads);
    std::vector<std::unique_ptr<OpeningJudge>> judges;
    for (int t = 0; t < threads; ++t)
        judges.push_back(std::make_unique<OpeningJudge>(settings));

    // Lines are drawn in order and judged a batch at a time; the set takes the kept ones in
    // the order drawn, so that the threads change only the speed.
    struct Entry {
        Drawn line;
        int endedBefore = 0, repeatedBefore = 0; ///< draws refused since the entry before
        Verdict verdict;
    };
    const std::size_t batchSize = static_cast<std::size_t>(16 * threads);
    // Random lines of a few plies reach more positions than any set needs; this bounds the
    // work when the plies allow only a few.
    const std::uint64_t maxDraws = 10000 + 1000ull * static_cast<std::uint64_t>(count);
    std::unordered_set<PositionKey> seen;
    BalancedSet set;
    std::uint64_t drawn = 0;
    while (set.made < count && drawn < maxDraws) {
        std::vector<Entry> batch;
        int ended = 0, repeated = 0;
        while (batch.size() < batchSize && drawn < maxDraws) {
            std::optional<Drawn> line = Draw(settings, seed, drawn++);
            if (!line || !ReadsBack(line->text, settings.rules))
                ++ended;
            else if (!seen.insert(line->key).second)
                ++repeated;
            else {
                batch.push_back({std::move(*line), ended, repeated, {}});
                ended = repeated = 0;
            }
        }
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                for (std::size_t k; (k = next++) < batch.size();)
                    batch[k].verdict = judges[t]->Judge(batch[k].line.moves);
            });
        for (std::thread& worker : workers)
            worker.join();
        for (const Entry& entry : batch) {
            if (set.made == count) break;
            set.ended += entry.endedBefore;
            set.repeated += entry.repeatedBefore;
            if (entry.verdict.kept) {
                set.lines += entry.line.text + '\n';
                ++set.made;
            } else if (entry.verdict.mateIn != 0) {
                ++set.won;
            } else {
                ++set.unbalanced;
            }
        }
        if (set.made < count) {
            set.ended += ended;
            set.repeated += repeated;
        }
    }
    set.tried = set.made + set.ended + set.repeated + set.won + set.unbalanced;
    return set;
}
