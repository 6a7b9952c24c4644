/*
 * Defines the process-wide display state and hides its marker with three separate relaxed stores,
 * leaving the root table untouched.
 */
#include "engine/thinking_display.h"

namespace quorlan {

ThinkingDisplay thinking_display;
std::atomic<int32_t> thinkSeconds{0};

void reset_thinking_marker() {
    thinking_display.point_x.store(-1, std::memory_order_relaxed);
    thinking_display.point_y.store(-1, std::memory_order_relaxed);
    thinking_display.show_point.store(0, std::memory_order_relaxed);
}

}  // namespace quorlan
