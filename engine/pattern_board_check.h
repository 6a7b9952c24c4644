#pragma once
// A consistency checker for the pattern layer: recomputes the board's hash and box, every
// point record of an empty playing cell, the near counts and the counters from the stones
// alone, and compares them with the incrementally kept state.

#include <string>

#include "engine/pattern_board.h"

namespace quorlan {

// Which parts to compare. With quick moves on the board the combination scores and
// totals still describe the position without them, so they are left out.
enum class CheckScope : uint8_t { everything, without_combo };

// An empty text when the state agrees with the recomputation, else a description of the
// first difference found.
std::string check_pattern_board(const PatternBoard& pb, CheckScope scope);

}  // namespace quorlan
