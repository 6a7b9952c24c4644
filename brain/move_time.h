#pragma once
// How long the brain may take for one move, from what the manager said about time.
// Every figure is in milliseconds.

#include <cstdint>
#include <optional>

namespace quorlan {

// The manager's limits as the INFO lines gave them. Before any INFO the brain assumes
// the program's own pace (10 s a move) and no match limit.
struct TimeControl {
    int64_t timeout_turn = 10000;      // per move; 0 asks for a move at once
    int64_t timeout_match = 0;         // per match; 0 means no limit
    std::optional<int64_t> time_left;  // left in the match; unknown until told
};

// Kept back from the turn limit for what the brain does not control: the pipe, the
// manager's own clock, the scheduler, and the engine's last node before it sees the
// clock. Most of it matters for short turns, hence the fixed part.
int64_t turn_reserve(int64_t timeout_turn);

// The whole time for one move, measured from the moment the command was read: the turn
// limit less its reserve, and with a match limit no more than a twentieth of what is
// left, so that a long game cannot run the match clock out. Never negative.
int64_t move_budget(const TimeControl& time);

}  // namespace quorlan
