#pragma once
// What the engine shows while it thinks: a marker point and the root moves of the running
// iteration with their lost marks, drawn by the board view, and the whole seconds the
// think has run, shown on the status line.
//
// The worker writes these while the window thread paints, so every field is an atomic
// read and written with relaxed order: a paint may see a half-refilled root table, and
// the next repaint, which the engine asks for after each change, corrects it. The search
// writes them only at root moves and at its clock checks, never per node.

#include <array>
#include <atomic>
#include <cstdint>

namespace quorlan {

constexpr int kRootTableSize = 300;

// One root move: its engine cell index and whether it is known to lose in this think.
struct RootTableEntry {
    std::atomic<int32_t> cell{0};
    std::atomic<uint8_t> lost{0};
};

// Invariants: show_point is 0 or 1; root_count <= kRootTableSize; the entries before
// root_index have been searched in the running iteration.
struct ThinkingDisplay {
    std::atomic<int32_t> show_point{0};
    std::atomic<int32_t> point_x{-1};  // column of the marker point
    std::atomic<int32_t> point_y{-1};  // row of the marker point, from the top
    std::array<RootTableEntry, kRootTableSize> root_table;
    std::atomic<int32_t> root_count{0};
    std::atomic<int32_t> root_index{0};  // 0-based index of the root move being searched
};
extern ThinkingDisplay thinking_display;

// Whole seconds the current think has run; the status line sets it back to 0 while no
// command runs.
extern std::atomic<int32_t> thinkSeconds;

// Hides the marker: point (-1, -1), show_point 0. Used at every new game and by the
// worker at the start of every command.
void reset_thinking_marker();

}  // namespace quorlan
