#pragma once
// The leaf test of the book builder: with black to move and no book, the program plays
// the solver's move when the solver claims a win. The builder takes that claim as a
// leaf of the book at once (one call of the solver's first pass, on the board as the game will stand, since
// the solver is not symmetric); whether black then really wins to the end is the
// checker's question, and the lines it refutes come back as distrusted positions.

#include <cstdint>

#include "tools/bookgen/proof_tables.h"

namespace quorlan {

struct LeafStats {
    uint64_t leaf_tests = 0;    // leaf tests asked for, cache hits included
    uint64_t solver_calls = 0;  // Solver calls made
};

// Black to move on the game board: the solver's first move when its first pass claims a win
// (x * 15 + y), else kNoWin. Cached by exact key in tables.leaf_memo, or in tables.leaf
// when the call was costly (and read from both); the board is unchanged afterwards.
uint8_t solver_move(ProofTables& tables, LeafStats& stats);

// True when the position is a leaf: the solver claims a win and the position is not
// distrusted.
bool solver_leaf(ProofTables& tables, LeafStats& stats);

// Makes the cached verdict of a position (exact key) persistent, so that the tree
// writer finds it without calling the solver again. No effect for an unknown key.
void keep_leaf(ProofTables& tables, uint64_t key);

}  // namespace quorlan
