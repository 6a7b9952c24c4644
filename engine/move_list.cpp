#include "engine/move_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>

#include "engine/pattern_tables.h"
#include "engine/point_queries.h"

namespace quorlan {

namespace {

// Calls f(index, record) for every candidate cell (empty, with a stone nearby) of the
// box, column by column, rows ascending within a column.
template <typename F>
inline void for_each_candidate(const PatternBoard& pb, F&& f) {
    const EngineBoard& b = *pb.engine_board;
    for (int x = b.box.min_x; x <= b.box.max_x; ++x) {
        for (int y = b.box.min_y; y <= b.box.max_y; ++y) {
            const uint16_t i = cell_index(x, y);
            const PointRecord& r = pb.point_records[i];
            if (b.cells[i] == kEmptyCell && r.near_count > 0) f(i, r);
        }
    }
}

// The answers to the opponent's open fours, gathered by gen_defences. One set serves
// every engine and ply: it is filled and read within one call.
CellSet defence_set;

}  // namespace

void gen_moves(const PatternBoard& pb, MoveList& list) {
    const EngineBoard& b = *pb.engine_board;
    const int me = b.side_to_move;
    // Whether a cell of the box is a candidate follows no pattern the branch predictor
    // can learn, so every cell is written to a scratch list and the count moves on only
    // past candidates; the list then takes them in one copy.
    std::array<ScoredMove, kMaxCells> found;
    std::size_t n = 0;
    for (int x = b.box.min_x; x <= b.box.max_x; ++x) {
        for (int y = b.box.min_y; y <= b.box.max_y; ++y) {
            const uint16_t i = cell_index(x, y);
            const PointRecord& r = pb.point_records[i];
            found[n] = {i, r.line_score[0] + r.line_score[1] + r.line_score[me]};
            n += static_cast<std::size_t>((b.cells[i] == kEmptyCell) & (r.near_count > 0));
        }
    }
    list.entries.insert(list.entries.end(), found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n));
}

void gen_defences(const PatternBoard& pb, MoveList& list) {
    const int me = pb.engine_board->side_to_move;
    const int opp = pb.engine_board->opponent;
    defence_set.clear();
    for_each_candidate(pb, [&](uint16_t i, const PointRecord& r) {
        if (r.point_type[opp] == kTypeOpenFour) {
            four_defences(pb, i, opp, defence_set);
        } else if (r.point_type[me] >= kTypeFour) {
            list.add_move(i, r.line_score[0] + r.line_score[1] + r.line_score[me]);
        }
    });
    for (uint16_t i : defence_set) {
        const PointRecord& r = pb.point_records[i];
        list.add_move(i, r.line_score[0] + r.line_score[1] + r.line_score[opp] + 10000);
    }
}

void gen_fours(const PatternBoard& pb, MoveList& list) {
    const int me = pb.engine_board->side_to_move;
    for_each_candidate(pb, [&](uint16_t i, const PointRecord& r) {
        if (r.point_type[me] >= kTypeFour) list.add_move(i, r.line_score[me]);
    });
}

void gen_near_fours(const PatternBoard& pb, MoveList& list, const int16_t* offsets, int count) {
    const EngineBoard& b = *pb.engine_board;
    if (b.move_count < 2) return;
    const uint16_t a = b.move_stack[b.move_count - 2];
    if (a == 0) return;
    const int me = b.side_to_move;
    for (int k = 0; k < count; ++k) {
        // The previous four is a playing cell and every offset stays within four cells on
        // a line, so the cell lies inside the wall border.
        const uint16_t cell = static_cast<uint16_t>(a + offsets[k]);
        if (is_empty_cell(b, cell) && pb.point_records[cell].point_type[me] >= kTypeFour) {
            list.add_move(cell, pb.point_records[cell].line_score[me]);
        }
    }
}

void sort_moves(MoveList& list) {
    std::sort(list.entries.begin(), list.entries.end(),
              [](const ScoredMove& a, const ScoredMove& b) { return a.key > b.key; });
}

void stable_sort_moves(MoveList& list) {
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer. It runs
    // once per iteration over at most a few hundred moves.
    std::vector<ScoredMove>& e = list.entries;
    for (std::size_t i = 1; i < e.size(); ++i) {
        const ScoredMove m = e[i];
        std::size_t j = i;
        while (j > 0 && e[j - 1].key < m.key) {
            e[j] = e[j - 1];
            --j;
        }
        e[j] = m;
    }
}

namespace {

// The pieces of the introsort that sort_moves runs, step for step, so that the lazy sort
// hands out the same order: the median of the second, middle and last entries moved to
// the front as the pivot, the unguarded partition around it, heap sort once a range has
// been split depth_limit times, and insertion sort of every range of at most 16. The
// partition leaves every key left of the cut at least every key right of it, so the
// final insertion pass of the whole list never moves an entry out of its range and
// each range can be finished on its own.
constexpr std::ptrdiff_t kInsertionRange = 16;

bool before(const ScoredMove& a, const ScoredMove& b) {
    return a.key > b.key;
}

void move_median_to_first(ScoredMove* result, ScoredMove* a, ScoredMove* b, ScoredMove* c) {
    if (before(*a, *b)) {
        if (before(*b, *c)) {
            std::iter_swap(result, b);
        } else if (before(*a, *c)) {
            std::iter_swap(result, c);
        } else {
            std::iter_swap(result, a);
        }
    } else if (before(*a, *c)) {
        std::iter_swap(result, a);
    } else if (before(*b, *c)) {
        std::iter_swap(result, c);
    } else {
        std::iter_swap(result, b);
    }
}

ScoredMove* partition_at_pivot(ScoredMove* first, ScoredMove* last) {
    ScoredMove* const pivot = first;
    move_median_to_first(pivot, first + 1, first + (last - first) / 2, last - 1);
    ++first;
    while (true) {
        while (before(*first, *pivot)) ++first;
        --last;
        while (before(*pivot, *last)) --last;
        if (!(first < last)) return first;
        std::iter_swap(first, last);
        ++first;
    }
}

void insertion_sort(ScoredMove* first, ScoredMove* last) {
    for (ScoredMove* i = first + 1; i < last; ++i) {
        const ScoredMove m = *i;
        ScoredMove* j = i;
        while (j > first && before(m, *(j - 1))) {
            *j = *(j - 1);
            --j;
        }
        *j = m;
    }
}

}  // namespace

void begin_lazy_sort(MoveList& list) {
    const auto n = static_cast<uint32_t>(list.entries.size());
    list.sorted_end = 0;
    list.pending_count = 0;
    if (n == 0) return;
    list.pending[0] = {0, static_cast<uint16_t>(n), 2 * (static_cast<int32_t>(std::bit_width(n)) - 1)};
    list.pending_count = 1;
}

void settle_to(MoveList& list, uint32_t index) {
    ScoredMove* const e = list.entries.data();
    while (list.sorted_end <= index && list.pending_count > 0) {
        const MoveList::PendingRange r = list.pending[--list.pending_count];
        ScoredMove* const first = e + r.begin;
        ScoredMove* const last = e + r.end;
        if (last - first <= kInsertionRange) {
            insertion_sort(first, last);
            list.sorted_end = r.end;
        } else if (r.depth_limit == 0) {
            std::partial_sort(first, last, last, before);
            list.sorted_end = r.end;
        } else {
            // The right part first, so that the left one is next.
            const auto cut = static_cast<uint16_t>(partition_at_pivot(first, last) - e);
            assert(list.pending_count + 2 <= static_cast<int32_t>(list.pending.size()));
            list.pending[list.pending_count++] = {cut, r.end, r.depth_limit - 1};
            list.pending[list.pending_count++] = {r.begin, cut, r.depth_limit - 1};
        }
    }
}

int root_moves(const PatternBoard& pb, MoveList& list) {
    if (list.state == kGenerated) {
        if (!list.entries.empty()) {
            stable_sort_moves(list);
            return 0;
        }
        list.state = kNotGenerated;
    } else if (list.state != kNotGenerated) {
        return 0;
    }
    const EngineBoard& b = *pb.engine_board;
    const int me = b.side_to_move;
    const int opp = b.opponent;
    const int32_t(&c)[2][12] = pb.type_count;
    if (c[me][kTypeFive] > 0) {
        list.add_move(find_point_of_type(pb, me, kTypeFive), 30000);
        return 1;
    }
    if (c[opp][kTypeFive] >= 2) {
        list.add_move(find_point_of_type(pb, opp, kTypeFive), -29999);
        return 2;
    }
    if (c[opp][kTypeFive] == 1) {
        list.add_move(find_point_of_type(pb, opp, kTypeFive), 0);
        return 0;
    }
    if (c[me][kTypeOpenFour] > 0) {
        list.add_move(find_point_of_type(pb, me, kTypeOpenFour), 29998);
        return 1;
    }
    if (c[opp][kTypeOpenFour] > 0) {
        gen_defences(pb, list);
    } else {
        gen_moves(pb, list);
    }
    if (is_empty_cell(b, list.hash_move)) {
        for (ScoredMove& e : list.entries) {
            if (e.move == list.hash_move) {
                e.key += 10000;
                break;
            }
        }
    }
    sort_moves(list);
    list.state = kGenerated;
    return 0;
}

bool next_move(const PatternBoard& pb, MoveList& list, uint16_t& m) {
    const EngineBoard& b = *pb.engine_board;
    switch (list.state) {
        case kHashMovePending:
            list.state = kNotGenerated;
            if (is_empty_cell(b, list.hash_move)) {
                m = list.hash_move;
                return true;
            }
            [[fallthrough]];
        case kNotGenerated: {
            list.state = kGenerated;
            const int opp = b.opponent;
            if (pb.type_count[opp][kTypeFive] > 0) {
                m = find_point_of_type(pb, opp, kTypeFive);
                return true;
            }
            if (pb.type_count[opp][kTypeOpenFour] > 0) {
                gen_defences(pb, list);
            } else {
                gen_moves(pb, list);
            }
            if (list.entries.empty()) return false;
            begin_lazy_sort(list);
            settle_to(list, 0);
            m = list.entries[0].move;
            return true;
        }
        case kGenerated:
            list.read_index += 1;
            if (list.read_index < list.entries.size()) {
                settle_to(list, list.read_index);
                m = list.entries[list.read_index].move;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace quorlan
