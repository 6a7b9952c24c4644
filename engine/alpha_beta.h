#pragma once
// The engine's main search below the root: negamax alpha-beta with principal-variation
// re-searches, fractional depth (each ply consumes depth_step), table cut-offs, static
// margin cut-offs near the horizon, internal iterative deepening at deep pv nodes, late
// pruning of quiet moves, and the threat search at the horizon in place of a quiescence
// search.

#include <cstdint>

namespace quorlan {

class AI;

// Counts down the nodes between clock reads; shared by every search of the process and
// kept between them.
extern int32_t mm_clock_countdown;

// The node's value for the side to move, fail-soft. depth is the remaining depth in
// plies (fractional, may be negative); pv is true at principal-variation nodes. The
// caller guarantees alpha < beta. The board is left as it was found.
int32_t alpha_beta(AI& ai, float depth, int32_t alpha, int32_t beta, bool pv);

}  // namespace quorlan
