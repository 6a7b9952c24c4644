/*
 * Computes the lookup tables that turn the stones around a point into a judgement for one colour.
 * Two masks become a window of nine cells, the window is read from both sides into a line code
 * from 0 to 15, and a point's four codes, sorted, name a class with a type and two scores. The
 * types and the scores are filled by separate builders that share one enumeration of the classes,
 * which keeps their class numbers in step. Until both have run, the tables they fill read as
 * zeros.
 */
#include "engine/pattern_tables.h"

#include <algorithm>
#include <cassert>
#include <mutex>

#include "engine/engine_board.h"

namespace quorlan {

// Values do not rise strictly with the code: code 12 scores 16, below the 18 of code 11, although
// the larger code wins when two readings of a line are compared.
const std::array<int16_t, kLineCodeCount> code_value = {0, 1, 2, 3,  3,  5,  5,   5,
                                                        9, 9, 9, 18, 16, 25, 100, 500};

// clang-format off
const std::array<int16_t, 136> pair_value = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 3, 3, 5, 24, 24,
       0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 6, 6, 9, 25, 24,
          0, 0, 0, 1, 1, 1, 2, 2, 2, 6, 6, 9, 25, 24,
             1, 1, 2, 2, 2, 3, 3, 3, 7, 7, 10, 27, 26,
                1, 2, 2, 2, 3, 3, 3, 7, 7, 10, 27, 26,
                   3, 3, 3, 4, 4, 4, 8, 8, 11, 29, 27,
                      3, 3, 4, 4, 4, 8, 8, 11, 29, 27,
                         3, 4, 4, 4, 8, 8, 11, 29, 27,
                            5, 5, 5, 9, 9, 13, 31, 29,
                               5, 5, 9, 9, 13, 31, 29,
                                  5, 9, 9, 13, 31, 29,
                                    14, 14, 18, 37, 35,
                                        14, 18, 37, 35,
                                            21, 41, 40,
                                                63, 61,
                                                    60,
};
// clang-format on

std::array<int32_t, 65536> line_code_table;
std::array<int16_t, 65536> point_class_table;
std::array<int32_t, kClassCount> class_type_table;
std::array<int16_t, kClassCount> class_line_score;
std::array<int16_t, kClassCount> class_combo_score;
std::array<uint8_t, 65536> line_code_pair_table;
// build_line_tables writes the type and build_score_tables the two scores, so an entry is complete
// only after both.
std::array<ClassValues, kClassCount> class_values;

namespace {

// ---- Line codes ------------------------------------------------------------------

enum class Cell : uint8_t { empty, own, blocker };  // blocker: an opponent stone or a wall

// The nine cells from −4 to +4; the centre is the point, always own.
struct Window {
    std::array<Cell, 9> cells;
    Cell at(int position) const { return cells[position + 4]; }
    void set(int position, Cell c) { cells[position + 4] = c; }
};

// The position must not be 0, which would shift by a negative count. Position -4 gives 0x10 << 3 =
// 0x80, and +4 gives 0x08 >> 3 = 0x01.
uint8_t position_bit(int position) {
    return position < 0 ? static_cast<uint8_t>(0x10 << (-position - 1))
                        : static_cast<uint8_t>(0x08 >> (position - 1));
}

Window make_window(uint8_t own_mask, uint8_t other_mask) {
    Window w{};
    for (int position = -4; position <= 4; ++position) {
        if (position == 0) {
            w.set(0, Cell::own);
            continue;
        }
        const uint8_t bit = position_bit(position);
        const bool own = own_mask & bit;
        const bool other = other_mask & bit;
        // The tables cover all 65536 mask pairs, so a bit set in both masks must have a meaning
        // too: it becomes a blocker, even though the own bit is set.
        w.set(position, own && !other ? Cell::own : (own || other ? Cell::blocker : Cell::empty));
    }
    return w;
}

// Reads the window from the centre outwards, the side of sign `first` first.
int scan(const Window& w, int first) {
    // count is the own stones, span the usable cells walked, and extent the length from the first
    // to the last counted stone, gaps included. With stones at 0, -1 and -2 on an empty line,
    // reading the negative side first gives count 3, extent 3 and span 7, hence code 11.
    int count = 1, span = 1, extent = 1, empties = 0;
    bool blocked = false;
    for (int k = 1; k <= 4; ++k) {
        const Cell c = w.at(first * k);
        if (c == Cell::own) {
            ++count;
            ++span;
            extent = count + empties;
        } else if (c == Cell::empty) {
            ++span;
            ++empties;
        } else {
            // Only a blocker directly touching a stone closes the row; one behind an empty cell
            // merely limits span.
            if (w.at(first * (k - 1)) == Cell::own) blocked = true;
            break;
        }
    }
    // Only empties enclosed by stones remain as gaps; those past the last stone on this side are
    // dropped.
    int gaps = extent - count;
    const int second = -first;
    for (int k = 1; k <= 4; ++k) {
        const Cell c = w.at(second * k);
        if (c == Cell::own) {
            // count + gaps is the length covered so far. Stopping once it reaches five keeps
            // extent at most 5, since a stone further out cannot share a five with the far end.
            if (count + gaps > 4) break;
            ++count;
            ++span;
            extent = count + gaps;
        } else if (c == Cell::empty) {
            if (count + gaps > 4) break;
            ++span;
            ++gaps;
        } else {
            if (w.at(second * (k - 1)) == Cell::own) blocked = true;
            break;
        }
    }

    const int g = extent - count;
    if (span < 5) return 0;
    if (count >= 5) return kFiveCode;
    // An open row needs a spare sixth cell and an extent of at most 4. Three stones spread over
    // five cells (g = 2) therefore fall to the closed branch and get 8 + 2 = 10.
    if (span >= 6 && extent <= 4 && !blocked) {
        switch (count) {
            case 1:
                return 2;
            case 2:
                return 5 + g;  // g is 0..2 here
            case 3:
                return 11 + g;  // g is 0..1 here
            case 4:
                return kOpenFourCode;
        }
    } else {
        switch (count) {
            case 1:
                return 1;
            case 2:
                return g <= 1 ? 3 : 4;
            case 3:
                return 8 + g;  // g is 0..2 here
            case 4:
                return kFourCode;
        }
    }
    assert(false && "the scan gives no other combination");
    return 0;
}

// Own cells touching the cell at position in an unbroken row, on both sides, inside the
// window, not counting the cell itself.
int run_through(const Window& w, int position) {
    // The cell itself is not tested, so an empty cell can be asked how long a row it would join.
    int run = 0;
    for (int p = position - 1; p >= -4 && w.at(p) == Cell::own; --p) ++run;
    for (int p = position + 1; p <= 4 && w.at(p) == Cell::own; ++p) ++run;
    return run;
}

// Tells an open four from a simple one by counting the empty cells that would complete five.
// Stones at -3, -1, 0, 1 and 3 read as a simple four from either side, yet both -2 and 2 complete
// five, so the answer is 14. Fewer than two such cells give 13, even when there are none.
int five_check(const Window& w) {
    if (run_through(w, 0) >= 4) return kFiveCode;
    int completing = 0;
    for (int p = -4; p <= 4; ++p) {
        if (w.at(p) == Cell::empty && run_through(w, p) >= 4) ++completing;
    }
    return completing >= 2 ? kOpenFourCode : kFourCode;
}

// A closed three (in both readings) that one more stone turns into an open four or a
// five counts as a split open three.
int three_check(const Window& w, int c, int d) {
    for (int p = -4; p <= 4; ++p) {
        if (w.at(p) != Cell::empty) continue;
        Window trial = w;
        trial.set(p, Cell::own);
        if (five_check(trial) >= kOpenFourCode) return kSplitThreeCode;
    }
    return std::max(c, d);
}

// The two readings can differ because the side read first uses up the five-cell limit. With stones
// at -4, 0 and +1 and the rest empty, starting on the negative side gives 4 and on the positive
// side 5; the larger counts.
int32_t compute_line_code(uint8_t own_mask, uint8_t other_mask) {
    const Window w = make_window(own_mask, other_mask);
    const int c = scan(w, -1);
    const int d = scan(w, +1);
    if (c == kFourCode && d == kFourCode) return five_check(w);
    if (c >= 8 && c <= 10 && d >= 8 && d <= 10) return three_check(w, c, d);
    return std::max(c, d);
}

// ---- Classes ---------------------------------------------------------------------

constexpr int class_key(int k0, int k1, int k2, int k3) {
    return (k0 << 12) | (k1 << 8) | (k2 << 4) | k3;
}

// Calls f(class, k0, k1, k2, k3) for every class in ascending order of its sorted key.
template <typename F>
void for_each_class(F&& f) {
    // The keys satisfy k0 <= k1 <= k2 <= k3, and numbers run from 0 to 3875. Changing this order
    // renumbers the classes in both builders alike.
    int number = 0;
    for (int k0 = 0; k0 < kLineCodeCount; ++k0)
        for (int k1 = k0; k1 < kLineCodeCount; ++k1)
            for (int k2 = k1; k2 < kLineCodeCount; ++k2)
                for (int k3 = k2; k3 < kLineCodeCount; ++k3) f(number++, k0, k1, k2, k3);
    assert(number == kClassCount);
}

// The tests run from strongest to weakest and the first hit decides: codes 13, 11, 8, 0 give a
// four and a three, not a four and a two. Codes 0 to 4 add nothing.
int32_t point_type_of(const std::array<int, 4>& codes) {
    std::array<int, kLineCodeCount> n{};
    for (int k : codes) ++n[k];
    const int fours = n[13];
    const int threes = n[11] + n[12];
    const int twos_and_closed_threes = n[5] + n[6] + n[7] + n[8] + n[9] + n[10];
    const int closed_threes = n[8] + n[9] + n[10];
    const int twos = n[5] + n[6] + n[7];
    if (n[15] > 0) return kTypeFive;
    if (n[14] > 0 || fours >= 2) return kTypeOpenFour;
    if (fours == 1 && threes > 0) return kTypeFourThree;
    if (fours == 1 && twos_and_closed_threes > 0) return kTypeFourTwo;
    if (fours == 1) return kTypeFour;
    if (threes >= 2) return kTypeDoubleThree;
    if (threes == 1 && twos_and_closed_threes > 0) return kTypeOpenThreeTwo;
    if (threes == 1) return kTypeOpenThree;
    if (closed_threes >= 2 || (closed_threes == 1 && twos > 0)) return kTypeThreeTwo;
    if (twos >= 2) return kTypeTwoTwos;
    return kTypeNone;
}

}  // namespace

void build_line_tables() {
    for (int own = 0; own < 256; ++own) {
        for (int other = 0; other < 256; ++other) {
            line_code_table[own * 256 + other] =
                compute_line_code(static_cast<uint8_t>(own), static_cast<uint8_t>(other));
        }
    }
    // Reads line_code_table, so it must follow the loop above. Two codes of at most 15 pack into
    // 15 + 16 × 15 = 255, which just fits a byte.
    for (int mask0 = 0; mask0 < 256; ++mask0) {
        for (int mask1 = 0; mask1 < 256; ++mask1) {
            line_code_pair_table[mask0 + mask1 * 256] = static_cast<uint8_t>(
                line_code_table[mask0 * 256 + mask1] + 16 * line_code_table[mask1 * 256 + mask0]);
        }
    }

    // Only sorted keys get an entry, which is why each index below is sorted before the lookup.
    static std::array<int16_t, 65536> class_of_sorted_key;
    for_each_class([&](int number, int k0, int k1, int k2, int k3) {
        class_of_sorted_key[class_key(k0, k1, k2, k3)] = static_cast<int16_t>(number);
        class_type_table[number] = point_type_of({k0, k1, k2, k3});
        class_values[number].type = static_cast<uint8_t>(class_type_table[number]);
    });
    for (int index = 0; index < 65536; ++index) {
        // Index 0x0D50 unpacks to 0, 13, 5, 0 and sorts to key 0x005D, so all orders of these
        // codes share one class.
        std::array<int, 4> k = {(index >> 12) & 15, (index >> 8) & 15, (index >> 4) & 15, index & 15};
        std::sort(k.begin(), k.end());
        point_class_table[index] = class_of_sorted_key[class_key(k[0], k[1], k[2], k[3])];
    }
}

void build_score_tables() {
    static std::once_flag built;
    std::call_once(built, [] {
        for_each_class([](int number, int k0, int k1, int k2, int k3) {
            class_line_score[number] =
                static_cast<int16_t>(code_value[k0] + code_value[k1] + code_value[k2] + code_value[k3]);
            // pair_index needs x <= y, which the ascending keys guarantee. Codes 0, 0, 0, 13 have
            // three pairs worth 0 and three worth 5, so the score is 15.
            class_combo_score[number] =
                static_cast<int16_t>(pair_value[pair_index(k0, k1)] + pair_value[pair_index(k0, k2)] +
                                     pair_value[pair_index(k0, k3)] + pair_value[pair_index(k1, k2)] +
                                     pair_value[pair_index(k1, k3)] + pair_value[pair_index(k2, k3)]);
            class_values[number].line_score = class_line_score[number];
            class_values[number].combo_score = class_combo_score[number];
        });
    });
}

}  // namespace quorlan
