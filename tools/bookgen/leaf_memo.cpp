/*
 * Caches verdicts in two maps and saves or restores them as a checkpoint of leaf entries; lookups
 * try the newer map first, because a key can stand in both.
 */
#include "tools/bookgen/leaf_memo.h"

#include "tools/bookgen/checkpoint_file.h"

namespace quorlan {

const uint8_t* LeafMemo::find(uint64_t key) const {
    if (const auto it = recent_.find(key); it != recent_.end()) return &it->second;
    if (const auto it = older_.find(key); it != older_.end()) return &it->second;
    return nullptr;
}

void LeafMemo::put(uint64_t key, uint8_t verdict) {
    // With a limit of 2, the third new key moves the first two to older_, and the fifth drops them
    // for good.
    if (recent_.size() >= limit_) {
        older_ = std::move(recent_);
        recent_.clear();
    }
    recent_.emplace(key, verdict);
}

bool write_leaf_memo(const std::string& path, const LeafMemo& memo) {
    CheckpointData data;
    data.entries.reserve(memo.size());
    memo.for_each([&](uint64_t key, uint8_t verdict) {
        data.entries.push_back({TableKind::kLeaf, key, verdict});
    });
    return write_checkpoint(path, data);
}

MemoRead read_leaf_memo(const std::string& path, LeafMemo& memo) {
    MemoRead r;
    const CheckpointRead file = read_checkpoint(path);
    if (!file.ok) {
        r.error = file.error;
        return r;
    }
    // All kinds are checked before the first put, so a refused file leaves memo as it was.
    for (const TableEntry& e : file.data.entries) {
        if (e.kind != TableKind::kLeaf) {
            r.error = path + ": not a solver memo (holds entries other than verdicts)";
            return r;
        }
    }
    for (const TableEntry& e : file.data.entries) memo.put(e.key, e.value);
    r.verdicts = file.data.entries.size();
    r.ok = true;
    return r;
}

}  // namespace quorlan
