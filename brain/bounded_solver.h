#pragma once
// The threat solver under a deadline. The solver has no clock of its own (a search runs to
// its end, and a deep pass can take seconds), which a turn limit cannot allow. So it runs
// in a forked copy of the process, on the copy's board, and is given up when the deadline
// comes: the game, the engine and the protocol stream are never touched by it.

#include <chrono>

namespace quorlan {

// Solver(colour, other colour, 1, x, y) for the game record's position, unless it takes
// past deadline: then 0, as when no forced win was found. Also 0 when no copy of the
// process can be made. Runs on the session thread.
int bounded_solver(int colour, std::chrono::steady_clock::time_point deadline, int& x, int& y);

}  // namespace quorlan
