#pragma once
// The small operations the three searches share: the forced-win verdict that ends a line
// unsearched, the static value, the depth one ply consumes, the rules for reading,
// testing and writing table entries, two geometric tests between cells, and the clock.
//
// Scores are from the side to move's point of view. 30000 − ply: it completes five with
// its next stone; 29998 − ply: it wins in three plies; 29996 − ply: in five; ply − 29999:
// it loses in two. Every part of the search reads >= 29000 as a forced win and <= −29000
// as a forced loss; ply counts the plies made since the root of the think.

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "engine/pattern_board.h"
#include "engine/transposition_table.h"

namespace quorlan {

class AI;

constexpr int32_t kWinScore = 30000;
constexpr int32_t kWinThreshold = 29000;
constexpr int32_t kLossThreshold = -29000;
// A node's best value before any move was searched.
constexpr int32_t kNoScore = -32768;

inline bool is_mate_score(int32_t v) {
    return v >= kWinThreshold || v <= kLossThreshold;
}

// A forced-win verdict for the side to move, or 0 for none. Trial moves of rule 5 are
// made and taken back in quick mode, so the position is left as it was.
int32_t terminal_score(PatternBoard& pb);

// combo_total of the side to move minus that of the opponent.
inline int32_t raw_eval(const PatternBoard& pb) {
    const EngineBoard& b = *pb.engine_board;
    return pb.combo_total[b.side_to_move] - pb.combo_total[b.opponent];
}

// The static value: raw_eval at the root, else the mean (truncated toward zero) of this
// position's value and the parent's, both seen from the side to move here.
int32_t evaluate(const AI& ai);

// The base-20 logarithm of the number of sensible replies: 0 for a forced block, and for
// a quiet position the number of candidate cells in the box.
double depth_step(const AI& ai);

// The stored value seen from a node at ply: mate values are kept relative to the
// storing node.
inline int32_t entry_value(const TtEntry& e, int32_t ply) {
    const int32_t s = e.value;
    if (s >= kWinThreshold) return s - ply;
    if (s <= kLossThreshold) return s + ply;
    return s;
}

// Whether the entry answers the node without a search. Mate values cut at any depth.
inline bool entry_cuts(const TtEntry& e, int32_t required, int32_t alpha, int32_t beta, int32_t ply) {
    const int32_t v = entry_value(e, ply);
    if (!is_mate_score(e.value) && e.depth < required) return false;
    switch (e.flags & 3) {
        case kBoundExact:
            return true;
        case kBoundUpper:
            return v <= alpha;
        case kBoundLower:
            return v >= beta;
        default:
            return false;
    }
}

// Writes a search result into the slot, unless the slot holds the same position from a
// deeper search. The value saturates at the i16 range: a node that found no move at all
// (value −32768) must not wrap into a won value once its ply is subtracted.
inline void store_entry(TtEntry& e, uint64_t hash, uint16_t m, int32_t v, int32_t depth, uint8_t bound,
                        int32_t ply, uint8_t generation) {
    const uint32_t key = static_cast<uint32_t>(hash >> 32);
    if (e.check_key == key && e.depth > depth) return;
    int32_t s = v;
    if (v >= kWinThreshold) {
        s = v + ply;
    } else if (v <= kLossThreshold) {
        s = v - ply;
    }
    if (s < INT16_MIN) s = INT16_MIN;
    if (s > INT16_MAX) s = INT16_MAX;
    e.value = static_cast<int16_t>(s);
    e.check_key = key;
    e.depth = static_cast<int8_t>(depth);
    e.flags = static_cast<uint8_t>(bound | generation);
    e.move = m;
}

// Board coordinates of a cell as unsigned bytes, so that index 0 (no move) lies at
// (252, 252), far from every point.
inline uint8_t cell_ux(uint16_t i) {
    return static_cast<uint8_t>((i >> 5) - 4);
}
inline uint8_t cell_uy(uint16_t i) {
    return static_cast<uint8_t>((i & 31) - 4);
}

// Chebyshev distance.
inline int32_t cell_distance(uint16_t a, uint16_t b) {
    const int dx = std::abs(cell_ux(a) - cell_ux(b));
    const int dy = std::abs(cell_uy(a) - cell_uy(b));
    return dx > dy ? dx : dy;
}

// Same column, row or diagonal.
inline bool same_line(uint16_t a, uint16_t b) {
    const int dx = std::abs(cell_ux(a) - cell_ux(b));
    const int dy = std::abs(cell_uy(a) - cell_uy(b));
    return dx == 0 || dy == 0 || dx == dy;
}

// Milliseconds of a monotonic clock, counted from its first reading in the process so
// that think-long differences fit 32 bits.
int32_t clock_ms();

// The time one think may take, in milliseconds. A caller that counts time more finely
// than whole seconds (the tournament brain) sets think_budget_ms; 0 leaves the budget at
// _5.maxSec seconds.
extern std::atomic<int32_t> think_budget_ms;
int32_t think_budget();

}  // namespace quorlan
