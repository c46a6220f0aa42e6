// Making the tables by retrograde analysis. A material's positions whose moves all leave it
// (every capture, every promotion) are read off the smaller tables at once; the others are
// resolved level by level from the end backwards, taking quiet moves back: a position is won
// in d + 1 plies once one of its moves reaches a position lost in d, and lost once every move
// reaches a won one (in one more ply than the longest of them). What is never resolved can go
// round for ever without a result.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables/table.h"
#include "engine/tables/tableset.h"

namespace tables {

struct TableStats {
    std::uint64_t positions = 0;  ///< canonical positions, both sides to move
    std::uint64_t unresolved = 0; ///< of them, those that no side can force to an end
    int longest = 0;              ///< the longest distance to the end, in plies
};

/// The table of `m` (a canonical, playable material) under `variant`; the tables of the
/// materials its captures and promotions lead to must be in `known`. Nullopt when one of
/// them is missing (its name in `error`) or `cancel` was raised.
std::optional<Table> GenerateTable(const Material& m, int variant, const TableSet& known,
                                   TableStats* stats = nullptr, std::string* error = nullptr,
                                   const std::atomic<bool>* cancel = nullptr);

/// The canonical materials whose tables `m`'s table needs, directly or through others, each
/// after those it needs, and `m` itself last (canonical too).
std::vector<Material> MaterialsNeeded(const Material& m, int variant);

struct GenerateOptions {
    int pieces = 4;
    int variant = 1; ///< RulesVariant
    int threads = 1; ///< materials made at once
    /// Called after each material (from one thread at a time) with a line of progress, the
    /// number of materials done and their total.
    std::function<void(const std::string& line, int done, int total)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

struct GenerateSummary {
    int materials = 0;   ///< tables of the set, made now or found on disk
    int made = 0;        ///< of them, made now
    std::uint64_t bytes = 0;
    std::uint64_t positions = 0, unresolved = 0; ///< of the tables made now
    double seconds = 0;
};

/// Makes every table of 2 to `options.pieces` pieces into `directory` (created if need be),
/// keeping the sound ones already there. False with the reason in `error`, or when cancelled.
bool GenerateTables(const std::string& directory, const GenerateOptions& options,
                    GenerateSummary* summary, std::string* error);

} // namespace tables
