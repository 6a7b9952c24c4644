#pragma once
// What the book builder has learnt, kept across searches, worker processes and runs:
//   - leaf verdicts: for a position with black to move (exact key: the solver is not
//     symmetric), the solver's move when it claims a win (0..224), else kNoWin. The
//     persistent table holds the verdicts a proof rests on and those that were costly
//     to compute; the memo holds every other verdict this process computed (a cache,
//     leaf_memo.h);
//   - proven positions: black to move (canonical key), the book's answer, stored in the
//     canonical orientation;
//   - disproven positions: black to move (canonical key), no winning answer among the
//     candidates the search tries;
//   - distrusted positions: black to move (canonical key), where the checker saw the
//     solver's claimed win fail: never a leaf, so the book must answer them itself.
// The disproven and distrusted tables hold 0 for every key.
// Invariant: the journal lists, in order, every persistent entry added since it was
// last cleared; a worker process hands its journal to the parent, which merges it.

#include <cstdint>
#include <vector>

#include "tools/bookgen/layered_table.h"
#include "tools/bookgen/leaf_memo.h"

namespace quorlan {

enum class TableKind : uint8_t { kLeaf = 0, kProven = 1, kDisproven = 2, kDistrusted = 3 };

// A leaf verdict: the solver finds no win.
constexpr uint8_t kNoWin = 0xFF;

struct TableEntry {
    TableKind kind = TableKind::kLeaf;
    uint64_t key = 0;
    uint8_t value = 0;  // leaf: the solver's move or kNoWin; proven: the cell x * 15 + y
};

struct ProofTables {
    LayeredTable leaf;
    LayeredTable proven;
    LayeredTable disproven;
    LayeredTable distrusted;
    LeafMemo leaf_memo;
    std::vector<TableEntry> journal;
    uint64_t expansions = 0;  // proof-search expansions over all runs
    uint64_t seconds = 0;     // worker seconds over all runs
};

// Adds an entry and journals it; an entry already present keeps its first value, so the
// tables never contradict themselves.
void add_entry(ProofTables& tables, const TableEntry& entry);

// The four tables' layers (layered_table.h): a new one for later entries, or all folded
// into one, which only a process that shares its tables with no other may do.
void open_layers(ProofTables& tables);
void fold_layers(ProofTables& tables);

}  // namespace quorlan
