#pragma once
// The judgement of one direction looked up from the cells around the judged point. What
// classify_lines finds in a direction depends only on the four cells on each side of the
// point along it, each empty, black, white or off the board, and on the judged colour, so
// every such line is judged once, by the scan (classify_direction_by_scan), and kept here.

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/game_state.h"
#include "solver/line_patterns.h"

namespace quorlan {

// A line index: 2 bits a cell, 0 empty, 1 black, 2 white (as on the board), 3 off the
// board. The cell k steps back from the point (k = 4..1) is in bits 2(4 - k), the cell k
// steps forward (k = 1..4) in bits 2(3 + k); the point itself is not in the index.
// Off-board cells reach from some cell to the end of their side; other indices with a 3
// never occur.
using LineIndex = uint16_t;
constexpr int kLineIndexCount = 1 << 16;

// What the scan leaves in one direction's fields of the Glist, and the five points it
// collects there in the order CollectC5 adds them, as steps from the point along the
// direction (negative backwards), repeats left out.
struct LineJudgement {
    int8_t code = -1;
    uint8_t kind = 0;
    int8_t pos = 0;
    uint8_t link3_num = 0;
    uint8_t five_count = 0;
    std::array<int8_t, 3> fives{};
    friend bool operator==(const LineJudgement&, const LineJudgement&) = default;
};
static_assert(sizeof(LineJudgement) == 8);

// Every line's judgement for both colours. A side of a line (the four cells behind the
// point, or the four ahead) has 121 states that occur: n cells on the board (0..4), the
// rest off it, each of the n empty, own or opponent. back_code and forward_code number
// them relative to the colour, so that back_code + forward_code numbers the line, and the
// lines share a few dozen distinct judgements, which number picks by their place in
// judgement. All of it fits in the processor's first-level cache. Built once, on the
// first call of line_table; read-only after that.
struct LineTable {
    static constexpr int kSideStates = 121;

    LineTable();
    const LineJudgement& operator()(int colour, LineIndex index) const {
        const int line = back_code[colour - 1][index & 0xFF] + forward_code[colour - 1][index >> 8];
        return judgement[number[line]];
    }

    // [colour - 1][bits 0-7 of an index]: the back side's state times kSideStates.
    std::array<std::array<uint16_t, 256>, 2> back_code;
    // [colour - 1][bits 8-15 of an index]: the forward side's state.
    std::array<std::array<uint8_t, 256>, 2> forward_code;
    std::array<uint8_t, kSideStates * kSideStates> number;
    std::array<LineJudgement, 256> judgement;
    int judgement_count;  // judgement[0..judgement_count-1] are in use; 0 is no pattern
};

// The table, built on the first call (a few milliseconds); any thread.
inline const LineTable& line_table() {
    static const LineTable table;
    return table;
}

// Whether every line through (x, y) reaches 4 cells each way on the board.
inline constexpr bool inner_point(int x, int y) {
    return x >= 4 && x < kBoardSize - 4 && y >= 4 && y < kBoardSize - 4;
}

// Where the cells of the four lines through a point lie in the board's bytes (x * 16 + y),
// per direction d and index slot (slot i holds bits 2i of the index), and the bits of the
// cells off the board. Such a cell is read at the point itself, and whatever stands there,
// or is set below it in the index, gives 3 with the cell's off-board bits.
struct PointLines {
    std::array<std::array<uint8_t, 8>, 4> offset;
    std::array<uint16_t, 4> off_board;
};

static_assert(sizeof(Board) == 16 * 16, "the board's bytes are its cells, 16 a column");

constexpr std::array<PointLines, kBoardSize * kBoardSize> make_point_lines() {
    std::array<PointLines, kBoardSize * kBoardSize> table{};
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            PointLines& lines = table[x * kBoardSize + y];
            for (int d = 0; d < 4; ++d) {
                for (int slot = 0; slot < 8; ++slot) {
                    const int k = slot < 4 ? slot - 4 : slot - 3;  // steps along the direction
                    const int cx = x + k * kDirections[d].dx;
                    const int cy = y + k * kDirections[d].dy;
                    const bool on = on_board(cx, cy);
                    lines.offset[d][slot] = static_cast<uint8_t>(on ? cx * 16 + cy : x * 16 + y);
                    if (!on)
                        lines.off_board[d] = static_cast<uint16_t>(lines.off_board[d] | (3u << (2 * slot)));
                }
            }
        }
    }
    return table;
}

// point_lines[x * 15 + y]: the lines through (x, y).
inline constexpr std::array<PointLines, kBoardSize* kBoardSize> point_lines = make_point_lines();

// The index of the line through (x, y) in direction d (kDirections) on board, whose cells
// hold 0, 1 or 2. With inner, (x, y) must be an inner_point and the cells are read at
// steps known when compiling; without, any point's cells are read through point_lines.
template <int d, bool inner = false>
LineIndex line_index(const Board& board, int x, int y) {
    // The board's object representation, read byte by byte.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&board);
    if constexpr (inner) {
        constexpr int step = 16 * kDirections[d].dx + kDirections[d].dy;
        const uint8_t* at = bytes + 16 * x + y;
        const auto cell = [at](int k) {
            return static_cast<uint32_t>(at[k * step]) << (2 * (k < 0 ? 4 + k : 3 + k));
        };
        return static_cast<LineIndex>(cell(-4) | cell(-3) | cell(-2) | cell(-1) | cell(1) | cell(2) |
                                      cell(3) | cell(4));
    } else {
        const PointLines& lines = point_lines[x * kBoardSize + y];
        uint32_t index = lines.off_board[d];
        for (int slot = 0; slot < 8; ++slot)
            index |= static_cast<uint32_t>(bytes[lines.offset[d][slot]]) << (2 * slot);
        return static_cast<LineIndex>(index);
    }
}

}  // namespace quorlan
