#pragma once
// More work for idle workers. A round gives each open position (black to move) to one
// worker; near the end of a build only a few hard positions stay open and most workers
// would wait. Splitting adds, for such a position, the positions one black move and one
// white reply deeper: black's candidate that leaves white the fewest replies needing the
// book and not yet proven (none of them disproven), and each of those replies; then the
// same below those, level by level, as far as the workers reach. Proofs found there enter
// the shared tables and are found by the open position's own search in later rounds.

#include <cstddef>
#include <vector>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_leaf.h"

namespace quorlan {

// The open positions (moves from the empty board, black to move after each) followed by
// their deeper positions, taken in turn from each, until there are wanted positions in
// all, or all of them. Each open position keeps its place ahead of its deeper ones, so
// its own search may still choose another move; but where black's best move leaves a
// single reply open, the position after it takes the open one's place (and so on down),
// since the two searches would be the same; and so for each deeper position. candidates
// is how many of black's moves are weighed. The game board is empty afterwards.
std::vector<std::vector<int>> split_open(ProofTables& tables, LeafStats& stats,
                                         const std::vector<std::vector<int>>& open, std::size_t wanted,
                                         int candidates);

}  // namespace quorlan
