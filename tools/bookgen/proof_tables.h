#pragma once
// What the book builder has learnt, kept across searches, worker processes and runs:
//   - leaf verdicts: for a position with black to move (exact key), whether black wins
//     from there without the book, by the solver's line against white's replies;
//   - proven positions: black to move (canonical key), the book's answer, stored in the
//     canonical orientation;
//   - disproven positions: black to move (canonical key), no winning answer among the
//     candidates the search tries;
//   - the walk memo: the leaf test's verdicts on the positions inside its lines, a cache
//     of this process only (it grows far faster than the rest and is cheap to rebuild).
// Invariant: the journal lists, in order, every entry added since it was last cleared;
// a worker process hands its journal to the parent, which merges it.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorlan {

enum class TableKind : uint8_t { kLeaf = 0, kProven = 1, kDisproven = 2 };

struct TableEntry {
    TableKind kind = TableKind::kLeaf;
    uint64_t key = 0;
    uint8_t value = 0;  // leaf: 1 black wins, 0 not shown; proven: the cell x * 15 + y
};

struct ProofTables {
    std::unordered_map<uint64_t, uint8_t> leaf;
    std::unordered_map<uint64_t, uint8_t> proven;
    std::unordered_set<uint64_t> disproven;
    std::unordered_map<uint64_t, uint8_t> walk_memo;
    std::vector<TableEntry> journal;
    uint64_t expansions = 0;  // proof-search expansions over all runs
    uint64_t seconds = 0;     // worker seconds over all runs
};

// Adds an entry and journals it; an entry already present keeps its first value, so the
// tables never contradict themselves.
void add_entry(ProofTables& tables, const TableEntry& entry);

}  // namespace quorlan
