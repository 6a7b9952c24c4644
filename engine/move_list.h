#pragma once
// The candidate moves of one search node with their ordering keys, the four generators
// that fill a list, the two pickers that hand the moves out (one for the root, one for
// inner nodes) and the sorts, highest key first. The order produced here is part of the
// search's behaviour: late-move pruning counts moves in it and the root keeps it from one
// iteration to the next.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/pattern_board.h"

namespace quorlan {

struct ScoredMove {
    uint16_t move;  // engine cell index
    int32_t key;    // higher is tried earlier
};

// Picker states of a list.
constexpr int32_t kHashMovePending = 0;
constexpr int32_t kNotGenerated = 1;
constexpr int32_t kGenerated = 2;

// One node's moves. The engine keeps one list per ply for its whole life; the reserved
// room covers every ordinary position (at most 225 candidates), so a list does not
// allocate during a search. read_index is the entry last handed out.
struct MoveList {
    MoveList() { entries.reserve(kReservedMoves); }

    void reset_list() {
        entries.clear();
        read_index = 0;
        state = kNotGenerated;
    }
    void reset_with(uint16_t m) {
        entries.clear();
        state = kHashMovePending;
        read_index = 0;
        hash_move = m;
    }
    void add_move(uint16_t move, int32_t key) { entries.push_back({move, key}); }

    static constexpr int kReservedMoves = 228;

    std::vector<ScoredMove> entries;
    uint16_t hash_move = 0;
    int32_t state = kHashMovePending;
    uint32_t read_index = 0;

    // The inner picker's sort, done as far as the moves are read (begin_lazy_sort,
    // settle_to): entries [0, sorted_end) are in their final order, and pending[0,
    // pending_count) holds the ranges still to sort with their depth limits, the
    // leftmost last. Most inner nodes are cut off after a move or two, and a list of a
    // hundred moves then needs only its first few ranges sorted.
    struct PendingRange {
        uint16_t begin;
        uint16_t end;
        int32_t depth_limit;
    };
    uint32_t sorted_end = 0;
    int32_t pending_count = 0;
    std::array<PendingRange, 32> pending{};
};

// Whether index names an empty playing cell; table moves are checked with it before
// they are played.
inline bool is_empty_cell(const EngineBoard& board, uint16_t index) {
    return index < kCellArea && board.cells[index] == kEmptyCell;
}

// Generators, appending in box order without sorting. me is the side to move.
// Every candidate cell, key ls[0] + ls[1] + ls[me].
void gen_moves(const PatternBoard& pb, MoveList& list);
// Against an opponent's open-four point: me's four points (key ls[0] + ls[1] + ls[me]),
// then the cells that answer the open fours in ascending index order (key ls[0] + ls[1]
// + ls[opp] + 10000).
void gen_defences(const PatternBoard& pb, MoveList& list);
// Every candidate cell where me makes a four, key ls[me].
void gen_fours(const PatternBoard& pb, MoveList& list);
// me's four points among the count cells at offsets from the move before the last one,
// key ls[me]; nothing when fewer than two moves are on the board.
void gen_near_fours(const PatternBoard& pb, MoveList& list, const int16_t* offsets, int count);

// Sorts by key, highest first: unstable for inner nodes and the threat search, stable
// for the root between iterations.
void sort_moves(MoveList& list);
void stable_sort_moves(MoveList& list);

// The inner nodes' sort in steps: begin_lazy_sort, then settle_to(list, k) before
// entries[k] is read, for k = 0, 1, 2, ... Once entries [0, k] are settled they are what
// sort_moves would have put there: the ranges are split and finished exactly as
// sort_moves's introsort (GCC's library, which the bench's node signature was taken
// with) splits and finishes them, only the ranges to the right of k wait until a later
// call reads into them.
void begin_lazy_sort(MoveList& list);
void settle_to(MoveList& list, uint32_t index);

// The root's picker: 1 when the side to move has a win in hand (the list holds the one
// winning move), 2 when it has lost, 0 otherwise. The first call of a think (state 1)
// generates and sorts; later calls (state 2) only re-sort stably by the keys the root
// search rewrote.
int root_moves(const PatternBoard& pb, MoveList& list);

// The inner nodes' picker: the hash move first when it is an empty cell, then the
// forced block of the opponent's five point as the only move, or else the generated
// moves in key order. false when there are no more moves.
bool next_move(const PatternBoard& pb, MoveList& list, uint16_t& m);

}  // namespace quorlan
