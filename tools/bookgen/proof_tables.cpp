#include "tools/bookgen/proof_tables.h"

namespace quorlan {

void add_entry(ProofTables& tables, const TableEntry& entry) {
    bool added = false;
    switch (entry.kind) {
        case TableKind::kLeaf:
            added = tables.leaf.emplace(entry.key, entry.value).second;
            break;
        case TableKind::kProven:
            added = tables.proven.emplace(entry.key, entry.value).second;
            break;
        case TableKind::kDisproven:
            added = tables.disproven.insert(entry.key).second;
            break;
        case TableKind::kDistrusted:
            added = tables.distrusted.insert(entry.key).second;
            break;
    }
    if (added) tables.journal.push_back(entry);
}

}  // namespace quorlan
