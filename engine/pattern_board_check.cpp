/*
 * Recomputes from the move stack and the cells what the engine board and the pattern layer keep
 * incrementally, and answers with text naming the first mismatch. The board itself is checked
 * first, because the later stages take its cells and stack as given. Near counts follow, then
 * masks, line codes and class values cell by cell, and finally the totals summed along the way.
 * Later stages rely on earlier ones having agreed, so their order matters.
 */
#include "engine/pattern_board_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/pattern_tables.h"

namespace quorlan {

namespace {

// Text beyond 159 characters is cut off by the buffer size. The arguments go through C varargs,
// which is why uint32_t cell codes are cast to int for %d.
template <typename... Args>
std::string describe(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The box of a stone at (x, y) on a board of side n, from the rule itself: three cells of
// margin, clipped to the board, at least five cells wide.
SearchBox widen(SearchBox box, int x, int y, int n) {
    // For a lone stone on a side of 15: x = 0 has its margin end at 3, and the constant 4
    // stretches that to 0..4; x = 14 has its margin start at 11, and n - 5 = 10 stretches that to
    // 10..14.
    box.min_x = static_cast<uint8_t>(std::min({static_cast<int>(box.min_x), std::max(x - 3, 0), n - 5}));
    box.min_y = static_cast<uint8_t>(std::min({static_cast<int>(box.min_y), std::max(y - 3, 0), n - 5}));
    box.max_x = static_cast<uint8_t>(std::max({static_cast<int>(box.max_x), std::min(x + 3, n - 1), 4}));
    box.max_y = static_cast<uint8_t>(std::max({static_cast<int>(box.max_y), std::min(y + 3, n - 1), 4}));
    return box;
}

std::string check_board(const EngineBoard& board) {
    if (board.opponent != (board.side_to_move ^ 1)) return "opponent is not side_to_move ^ 1";
    if (board.side_to_move != (board.move_count & 1)) return "side_to_move does not follow move_count";
    std::array<int, kCellArea> move_of;
    move_of.fill(-1);
    uint64_t hash = 0;
    SearchBox box = kEmptyBox;
    for (int n = 0; n < board.move_count; ++n) {
        const uint16_t i = board.move_stack[n];
        if (board.cells[i] != static_cast<uint32_t>(n & 1))
            return describe("move %d at index %d holds code %d", n, i, static_cast<int>(board.cells[i]));
        // Two moves of equal parity on one cell, such as 2 and 4, both pass the colour test above,
        // and their equal hash keys would cancel out in the xor.
        if (move_of[i] >= 0)
            return describe("index %d is on the stack twice (moves %d and %d)", i, move_of[i], n);
        move_of[i] = n;
        hash ^= board.zobrist[n & 1][i];
        // Compared before widening: box_stack[n] is the box as it stood before move n, so entry 0
        // must equal kEmptyBox.
        if (!(board.box_stack[n] == box)) return describe("box_stack[%d] differs from the stones", n);
        box = widen(box, cell_x(i), cell_y(i), board.size);
    }
    if (hash != board.hash) return "hash differs from the stones";
    if (!(box == board.box)) return "box differs from the stones";
    for (int i = 0; i < kCellArea; ++i) {
        // The cast turns negative margin coordinates into large ones: index 0 gives -4, stored as
        // 252, so one >= test finds the walls on both sides. Index 132 = 4 × 32 + 4 is the cell
        // (0, 0).
        const auto x = static_cast<uint8_t>((i >> 5) - 4);
        const auto y = static_cast<uint8_t>((i & 31) - 4);
        const bool wall = x >= board.size || y >= board.size;
        const uint32_t expected =
            wall ? kWallCell : (move_of[i] >= 0 ? static_cast<uint32_t>(move_of[i] & 1) : kEmptyCell);
        if (board.cells[i] != expected)
            return describe("cell %d holds %d, expected %d", i, static_cast<int>(board.cells[i]),
                            static_cast<int>(expected));
    }
    return {};
}

}  // namespace

std::string check_pattern_board(const PatternBoard& pb, CheckScope scope) {
    const EngineBoard& board = *pb.engine_board;
    if (std::string fault = check_board(board); !fault.empty()) return fault;
    if (pb.ply_count != board.move_count)
        return describe("ply_count %d, move_count %d", pb.ply_count, board.move_count);
    const bool combo = scope == CheckScope::everything;

    std::array<int, kCellArea> near{};
    for (int n = 0; n < board.move_count; ++n) {
        // near_offsets contains -o for each o, so adding one around each stone leaves in a cell
        // the number of stones near it. Walls and occupied cells are compared too.
        for (int16_t o : near_offsets) ++near[board.move_stack[n] + o];
    }
    for (int i = 0; i < kCellArea; ++i) {
        if (pb.point_records[i].near_count != near[i])
            return describe("near_count of index %d is %d, expected %d", i, pb.point_records[i].near_count,
                            near[i]);
    }

    int32_t combo_total[2] = {0, 0};
    int32_t type_count[2][kPointTypeCount] = {};
    for (int i = board.first_index; i <= board.last_index; ++i) {
        // Records under stones are not compared, and they must not contribute to combo_total or
        // type_count.
        if (board.cells[i] != kEmptyCell) continue;
        const PointRecord& r = pb.point_records[i];
        for (int d = 0; d < 4; ++d) {
            const int s = kDirectionSteps[d];
            uint8_t masks[2] = {0, 0};
            for (int k = 1; k <= 4; ++k) {
                const uint32_t behind = board.cells[i - k * s];
                const uint32_t ahead = board.cells[i + k * s];
                // Distance 1 gives 0x10 behind and 0x08 ahead; distance 4 gives 0x80 and 0x01. The
                // wall margin is four cells deep, so a playing cell's window stays inside the
                // array.
                const auto behind_bit = static_cast<uint8_t>(0x08 << k);
                const auto ahead_bit = static_cast<uint8_t>(0x10 >> k);
                for (int c = 0; c < 2; ++c) {
                    if (behind == kWallCell || behind == static_cast<uint32_t>(c)) masks[c] |= behind_bit;
                    if (ahead == kWallCell || ahead == static_cast<uint32_t>(c)) masks[c] |= ahead_bit;
                }
            }
            for (int c = 0; c < 2; ++c) {
                if (r.masks[d][c] != masks[c])
                    return describe("index %d direction %d colour %d: mask %d is stale", i, d, c,
                                    r.masks[d][c]);
                if (r.line_codes[c][d] != line_code(masks[c], masks[1 - c]))
                    return describe("index %d direction %d colour %d: line code %d is stale", i, d, c,
                                    r.line_codes[c][d]);
            }
        }
        for (int c = 0; c < 2; ++c) {
            const uint8_t* codes = r.line_codes[c];
            // The stored codes have just matched fresh ones in all four directions, so the class
            // can be taken from them.
            const int cls = point_class(codes[0], codes[1], codes[2], codes[3]);
            if (r.line_score[c] != class_line_score[cls])
                return describe("index %d colour %d: line score %d, expected %d", i, c, r.line_score[c],
                                class_line_score[cls]);
            if (r.point_type[c] != class_type_table[cls])
                return describe("index %d colour %d: point type %d, expected %d", i, c, r.point_type[c],
                                class_type_table[cls]);
            if (combo && r.combo_score[c] != class_combo_score[cls])
                return describe("index %d colour %d: combination score %d, expected %d", i, c,
                                r.combo_score[c], class_combo_score[cls]);
            // Without combo in scope this sum covers unchecked scores, and the comparison below
            // ignores it.
            combo_total[c] += r.combo_score[c];
            ++type_count[c][r.point_type[c]];
        }
    }
    for (int c = 0; c < 2; ++c) {
        if (combo && pb.combo_total[c] != combo_total[c])
            return describe("colour %d: combo_total %d, expected %d", c, pb.combo_total[c], combo_total[c]);
        for (int t = 0; t < kPointTypeCount; ++t) {
            if (pb.type_count[c][t] != type_count[c][t])
                return describe("colour %d: type_count[%d] is %d, expected %d", c, t, pb.type_count[c][t],
                                type_count[c][t]);
        }
    }
    return {};
}

}  // namespace quorlan
