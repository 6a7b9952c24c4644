#include "solver/line_table.h"

#include <algorithm>
#include <cassert>

#include "solver/move_judgement.h"

namespace quorlan {

namespace {

constexpr int kOffBoard = 3;

// The cell k steps along a line index: back for k < 0, forward for k > 0.
int index_cell(uint32_t index, int k) {
    return static_cast<int>(index >> (2 * (k < 0 ? 4 + k : 3 + k))) & 3;
}

// Cells on the board on one side (sign -1 back, +1 forward) before the first off-board
// cell; -1 when an on-board cell follows an off-board one, which no board has.
int cells_before_edge(uint32_t index, int sign) {
    int on = 4;
    for (int k = 1; k <= 4; ++k) {
        const bool off = index_cell(index, sign * k) == kOffBoard;
        if (off && on == 4) on = k - 1;
        if (!off && on < 4) return -1;
    }
    return on;
}

// The line on a board by itself, judged by the scan for black. The diagonal (direction 1)
// through (back, 14 - fwd) has exactly back cells behind the point and fwd ahead of it
// within reach (both at most 4), so any pair of ends can be set up.
LineJudgement judge_line(uint32_t index, int back, int fwd) {
    constexpr int d = 1;
    const auto [dx, dy] = kDirections[d];
    const int x = back;
    const int y = kBoardSize - 1 - fwd;
    assert(std::min(4, steps_to_edge(x, y, -dx, -dy)) == back &&
           std::min(4, steps_to_edge(x, y, dx, dy)) == fwd);
    Board board{};
    board[x][y] = 1;
    for (int k = -back; k <= fwd; ++k) {
        if (k != 0) board[x + k * dx][y + k * dy] = static_cast<uint8_t>(index_cell(index, k));
    }
    Glist record;
    classify_direction_by_scan(board, x, y, d, record, 1, 2);

    LineJudgement line;
    line.code = record.code[d];
    line.kind = record.kind[d];
    line.pos = record.pos[d];
    line.link3_num = record.link3_num[d];
    // A direction's points are distinct from every other direction's (two lines meet only
    // at the judged point), so its first three distinct ones are all that CollectC5 could
    // ever keep of it.
    line.five_count = static_cast<uint8_t>(record.Cn5);
    for (int i = 0; i < record.Cn5; ++i) {
        line.fives[i] = static_cast<int8_t>(record.points[i] / kBoardSize - x);
    }
    return line;
}

// The state of one side of a line, its cells given nearest first as on the board: n cells
// before the first off-board one, numbered (3^n - 1) / 2 plus their contents relative to
// colour as a base-3 number, the nearest cell lowest. A side with an on-board cell beyond
// an off-board one never occurs; it gets 0.
int side_state(const std::array<int, 4>& cells, int colour) {
    int n = 0;
    while (n < 4 && cells[n] != kOffBoard) ++n;
    for (int k = n; k < 4; ++k) {
        if (cells[k] != kOffBoard) return 0;
    }
    int value = 0;
    for (int k = n - 1; k >= 0; --k) {
        const int relative = cells[k] == 0 ? 0 : (cells[k] == colour ? 1 : 2);
        value = 3 * value + relative;
    }
    int first = 0;  // (3^n - 1) / 2
    for (int k = 0; k < n; ++k) first = 3 * first + 1;
    return first + value;
}

}  // namespace

LineTable::LineTable() : back_code{}, forward_code{}, number{}, judgement{}, judgement_count(1) {
    for (int colour = 1; colour <= 2; ++colour) {
        for (uint32_t bits = 0; bits < 256; ++bits) {
            // Back: the cell 1 step back in bits 6-7, 4 steps back in bits 0-1. Forward:
            // the cell 1 step ahead in bits 0-1 of the upper byte.
            std::array<int, 4> back{};
            std::array<int, 4> forward{};
            for (int k = 1; k <= 4; ++k) {
                back[k - 1] = index_cell(bits, -k);
                forward[k - 1] = index_cell(bits << 8, k);
            }
            back_code[colour - 1][bits] = static_cast<uint16_t>(side_state(back, colour) * kSideStates);
            forward_code[colour - 1][bits] = static_cast<uint8_t>(side_state(forward, colour));
        }
    }
    // Judged for black. White's codes read own and opponent the other way round, so a
    // white line finds black's judgement of the line with the colours traded, which is
    // white's: the patterns are the same for both colours.
    for (uint32_t index = 0; index < kLineIndexCount; ++index) {
        const int back = cells_before_edge(index, -1);
        const int fwd = cells_before_edge(index, 1);
        if (back < 0 || fwd < 0) continue;
        const LineJudgement line = judge_line(index, back, fwd);
        const auto used = judgement.begin() + judgement_count;
        const auto found = std::find(judgement.begin(), used, line);
        if (found == used) {
            assert(judgement_count < static_cast<int>(judgement.size()));
            judgement[judgement_count++] = line;
        }
        number[back_code[0][index & 0xFF] + forward_code[0][index >> 8]] =
            static_cast<uint8_t>(found - judgement.begin());
    }
}

}  // namespace quorlan
