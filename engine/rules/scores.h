// The search's score scale, shared by the fast search and the reference it is checked against.
#pragma once

/// Material < game end < running-best start < final-choice start < no-move result: the search
/// relies on that order.
constexpr int GameEndScore = 1000000;
constexpr int RootBound = 200000000;
constexpr int ChoiceStart = 2000000000;
constexpr int NoMoveScore = 2000000001;
