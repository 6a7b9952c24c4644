#include "tools/bookgen/solver_leaf.h"

#include <chrono>

#include "solver/solver_search.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

// A verdict that took longer than this is kept for good, whatever it says: a search that
// starts over each round (a worker's process ends with its slice) would otherwise pay
// for the same costly calls again and again.
constexpr std::chrono::milliseconds kCostlyCall{4};

}  // namespace

uint8_t solver_move(ProofTables& tables, LeafStats& stats) {
    ++stats.leaf_tests;
    const uint64_t key = exact_key();
    if (const uint8_t* kept = tables.leaf.find(key)) return *kept;
    if (const uint8_t* memo = tables.leaf_memo.find(key)) return *memo;
    ++stats.solver_calls;
    int x = -1;
    int y = -1;
    const auto start = std::chrono::steady_clock::now();
    // The first pass alone: its win is the move the program's Solver plays, and a call
    // whose first pass fails costs about six times as much in all. A position only the
    // second pass would win gets a book answer instead, which is merely a larger book.
    const int r = solver_first_pass(kBlack, kWhite, 3, x, y);
    const bool wins = r != kSolverNothing && x >= 0 && x < 15 && y >= 0 && y < 15;
    const uint8_t verdict = wins ? static_cast<uint8_t>(cell_index(x, y)) : kNoWin;
    if (std::chrono::steady_clock::now() - start > kCostlyCall) {
        add_entry(tables, {TableKind::kLeaf, key, verdict});
        return verdict;
    }
    tables.leaf_memo.put(key, verdict);
    return verdict;
}

bool solver_leaf(ProofTables& tables, LeafStats& stats) {
    return solver_move(tables, stats) != kNoWin && !tables.distrusted.contains(canonical_key().key);
}

void keep_leaf(ProofTables& tables, uint64_t key) {
    if (tables.leaf.contains(key)) return;
    if (const uint8_t* memo = tables.leaf_memo.find(key)) add_entry(tables, {TableKind::kLeaf, key, *memo});
}

}  // namespace quorlan
