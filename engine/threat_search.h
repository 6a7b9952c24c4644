#pragma once
// The search for a win by continuous fours: the attacker (vc_side) plays only moves that
// make a four, the defender answers each with the block of its five point. The first
// attacking move may be any four in the box; every later one lies on a line through the
// attacker's previous four, within four cells. All moves are made in quick mode.

#include <cstdint>

namespace quorlan {

class AI;

// Counts down the expanded threat-search nodes between clock reads; shared by every
// search of the process and kept between them.
extern int32_t vc_clock_countdown;

// >= 29000 when the side to move wins by continuous fours, <= −29000 when it loses to
// the opponent's after being forced to block, else 0; never an ordinary evaluation.
// top is true for the call from the horizon and the forced blocks before the first
// attacking move. Uses vc_side and vc_limit of the engine; leaves the board as it was.
int32_t vc(AI& ai, bool top);

}  // namespace quorlan
