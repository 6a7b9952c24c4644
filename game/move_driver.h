#pragma once
// The computer's move: the opening rules, then the sure-win tree, the threat solver and
// the engine, asked in that order; also the self-play loop.

#include <cstdint>

namespace quorlan {

// Plays one computer move, or the whole self-play game when selfPlay is set. Worker only.
void cgo();

// The second-move rule: the reply to the first stone at (x1, y1).
void step2_reply(int x1, int y1, int& x, int& y);

// Milliseconds still to wait so that want ms have passed since start, in unsigned
// 32-bit tick arithmetic so that a tick count that wrapped between the two still works.
uint32_t remaining_pause(uint32_t start, uint32_t now, uint32_t want);

// The millisecond tick count the pauses are measured with (monotonic, wraps at 2^32).
uint32_t tick_count();

}  // namespace quorlan
