/*
 * Routes each entry to the table of its kind, journals it only if the insert added it, and opens
 * or folds the layers of all four tables together.
 */
#include "tools/bookgen/proof_tables.h"

#include <array>

namespace quorlan {
namespace {

// The leaf memo is not among them, so opening and folding leave it alone.
std::array<LayeredTable*, 4> all_tables(ProofTables& t) {
    return {&t.leaf, &t.proven, &t.disproven, &t.distrusted};
}

}  // namespace

void add_entry(ProofTables& tables, const TableEntry& entry) {
    bool added = false;
    switch (entry.kind) {
        case TableKind::kLeaf:
            added = tables.leaf.insert(entry.key, entry.value);
            break;
        case TableKind::kProven:
            added = tables.proven.insert(entry.key, entry.value);
            break;
        case TableKind::kDisproven:
            // The value is not passed to the table here, though the journal keeps it.
            added = tables.disproven.insert(entry.key);
            break;
        case TableKind::kDistrusted:
            added = tables.distrusted.insert(entry.key);
            break;
    }
    if (added) tables.journal.push_back(entry);
}

void open_layers(ProofTables& tables) {
    for (LayeredTable* t : all_tables(tables)) t->open_layer();
}

void fold_layers(ProofTables& tables) {
    for (LayeredTable* t : all_tables(tables)) t->fold();
}

}  // namespace quorlan
