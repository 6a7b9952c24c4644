/*
 * Answers questions about points from the stored pattern records, without recomputing line codes.
 * Searches over the whole position share one walk through the candidate cells of the search box,
 * while the questions about fours step along a line from a given cell, over own stones, and judge
 * the empty cells they meet by their codes in that same direction. The answers are thus only as
 * current as the records.
 */
#include "engine/point_queries.h"

#include <climits>
#include <cstdio>

#include "engine/pattern_tables.h"

namespace quorlan {

namespace {

// Calls f(index) for every candidate cell in box order until f returns true; answers
// that index, or 0.
template <typename F>
uint16_t first_candidate(const PatternBoard& pb, F&& f) {
    const EngineBoard& board = *pb.engine_board;
    const SearchBox& box = board.box;
    for (int x = box.min_x; x <= box.max_x; ++x) {
        for (int y = box.min_y; y <= box.max_y; ++y) {
            const uint16_t i = cell_index(x, y);
            if (board.cells[i] == kEmptyCell && pb.point_records[i].near_count != 0 && f(i)) return i;
        }
    }
    return 0;
}

bool is_own(const EngineBoard& board, int index, int colour) {
    return board.cells[index] == static_cast<uint32_t>(colour);
}
bool is_empty(const EngineBoard& board, int index) {
    return board.cells[index] == kEmptyCell;
}

}  // namespace

uint16_t find_point_of_type(const PatternBoard& pb, int colour, int type) {
    return first_candidate(pb, [&](uint16_t i) { return pb.point_records[i].point_type[colour] == type; });
}

uint16_t best_line_point(const PatternBoard& pb) {
    int best_value = INT_MIN;
    uint16_t best = 0;
    // Returning false for each cell keeps the walk going to the end, so its own result is ignored.
    // The strict comparison lets the first of equal cells stand.
    first_candidate(pb, [&](uint16_t i) {
        const PointRecord& r = pb.point_records[i];
        const int value = r.line_score[0] + r.line_score[1];
        if (value > best_value) {
            best_value = value;
            best = i;
        }
        return false;
    });
    return best;
}

// Takes the first direction whose code at index is at least kFourCode and looks past the own
// stones next to index, behind first and then ahead. The cell found must hold kFiveCode in its own
// record, so that record must already reflect the four.
uint16_t five_point(const PatternBoard& pb, uint16_t index, int colour) {
    const EngineBoard& board = *pb.engine_board;
    const PointRecord& at = pb.point_records[index];
    int d = 0;
    while (d < 4 && at.line_codes[colour][d] < kFourCode) ++d;
    if (d < 4) {
        const int s = kDirectionSteps[d];
        auto completes = [&](int p) {
            return is_empty(board, p) && pb.point_records[p].line_codes[colour][d] == kFiveCode;
        };
        // Behind the point, over at most four own stones.
        int k = 0;
        int p = index - s;
        while (k < 4 && is_own(board, p, colour)) {
            ++k;
            p -= s;
        }
        if (k < 4 && completes(p)) return static_cast<uint16_t>(p);
        // Ahead, over the own stones the line can still hold.
        const int n = 4 - k;
        // Stones behind reduce the steps allowed ahead: two behind leave two ahead, as five in a
        // row has only four stones besides index.
        int passed = 0;
        p = index + s;
        while (passed < n && is_own(board, p, colour)) {
            ++passed;
            p += s;
        }
        if (!is_own(board, p, colour) && completes(p)) return static_cast<uint16_t>(p);
    }
    // The fallback searches the whole box, so its answer may lie on another line, or be 0.
    std::fputs("ERROR!\n", stderr);
    return find_point_of_type(pb, colour, kTypeFive);
}

void four_defences(const PatternBoard& pb, uint16_t index, int colour, CellSet& set) {
    const EngineBoard& board = *pb.engine_board;
    const PointRecord& at = pb.point_records[index];
    auto code_at = [&](int p, int d) { return pb.point_records[p].line_codes[colour][d]; };
    set.insert(index);

    bool open_four_seen = false;
    for (int d = 0; d < 4; ++d) {
        if (at.line_codes[colour][d] != kOpenFourCode) continue;
        open_four_seen = true;
        const int s = kDirectionSteps[d];
        int behind_mark = 0;
        int ahead_mark = 0;

        // k counts index itself plus the cells passed behind, and the rest of the five is left for
        // the walk ahead.
        int k = 1;
        for (int p = index - s; k <= 5; p -= s) {
            if (is_own(board, p, colour)) {
                ++k;
            } else if (is_empty(board, p) && code_at(p, d) >= kOpenFourCode) {
                set.insert(static_cast<uint16_t>(p));
                ++k;
            } else {
                if (is_empty(board, p) && code_at(p, d) == kFourCode) behind_mark = p;
                break;
            }
        }

        int n = 5 - k;
        for (int p = index + s; n >= 1; p += s) {
            if (is_own(board, p, colour)) {
                --n;
            } else if (is_empty(board, p) && code_at(p, d) >= kOpenFourCode) {
                set.insert(static_cast<uint16_t>(p));
                --n;
            } else {
                if (is_empty(board, p) && code_at(p, d) == kFourCode) ahead_mark = p;
                break;
            }
        }

        if (ahead_mark != 0) set.insert(static_cast<uint16_t>(ahead_mark));
        // Take own stones at +1 to +3 and index as the empty cell before them. If +4 has code 14
        // it uses the last step, n is 0 and -1 is left out. If a wall at +5 makes +4 code 13, n
        // stays 1 and both ends go in.
        if (behind_mark != 0 && n >= 1) set.insert(static_cast<uint16_t>(behind_mark));
    }
    // Once an open four is found, simple fours in other directions add no cells.
    if (open_four_seen) return;

    for (int d = 0; d < 4; ++d) {
        if (at.line_codes[colour][d] < kFourCode) continue;
        const int s = kDirectionSteps[d];
        int k = 0;
        int p = index - s;
        while (k < 4 && is_own(board, p, colour)) {
            ++k;
            p -= s;
        }
        // One completing cell per direction is enough: a hit behind skips the walk ahead.
        if (k < 4 && is_empty(board, p) && code_at(p, d) >= kFourCode) {
            set.insert(static_cast<uint16_t>(p));
            continue;
        }
        k = 0;
        p = index + s;
        while (k < 4 && is_own(board, p, colour)) {
            ++k;
            p += s;
        }
        if (k < 4 && is_empty(board, p) && code_at(p, d) >= kFourCode) set.insert(static_cast<uint16_t>(p));
    }
}

void clear_root_marks(PatternBoard& pb) {
    const EngineBoard& board = *pb.engine_board;
    for (int i = board.first_index; i <= board.last_index; ++i) {
        // The index range also runs over the margin cells between columns, which are skipped;
        // occupied cells are reset too.
        if (board.cells[i] != kWallCell) pb.point_records[i].root_mark = 0;
    }
}

}  // namespace quorlan
