// Score scale of the Expert search, shared by the search and its tests.
#pragma once

namespace expert {

constexpr int MaxPly = 128;
/// A side that has won at ply p scores MateScore - p: a nearer win scores higher.
constexpr int MateScore = 32000;
/// Scores beyond this are proven wins or losses.
constexpr int MateBound = MateScore - MaxPly;
constexpr int Infinity = MateScore + 1;
constexpr int DrawScore = 0;

} // namespace expert
