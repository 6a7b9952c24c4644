#pragma once
// Mending old proofs. A proof made by an earlier build can rest on a white reply the
// tables do not prove, because the replies that need the book were listed differently
// then; the book writer lists that reply as open, a hole below a proven position. Where
// another of black's candidates at that position leaves no reply unproven, it becomes
// the position's answer and the hole leaves the book, with no search.

#include <cstddef>
#include <vector>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_leaf.h"

namespace quorlan {

// open: the book writer's open positions, as moves from the empty board; those of at
// least hole_length moves are holes (the position two moves above each is proven).
// candidates is how many of black's ranked moves are weighed. Replaced answers leave the
// tables without a journal entry, as withdrawn proofs do. Returns how many positions
// took another answer. The game board is empty afterwards.
int mend_holes(ProofTables& tables, LeafStats& stats, const std::vector<std::vector<int>>& open,
               std::size_t hole_length, int candidates);

}  // namespace quorlan
