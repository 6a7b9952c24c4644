#include "engine/transposition_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace quorlan {

namespace {

// 4 × the generation steps since the entry was stored or last hit, modulo 256. The +3
// absorbs the bound kind in the entry's low two bits.
int entry_age(uint8_t generation, uint8_t flags) {
    return ((generation - flags + 3) & 0xFF) & 0xFC;
}
int entry_worth(uint8_t generation, const TtEntry& e) {
    return e.depth - 2 * entry_age(generation, e.flags);
}
uint8_t bound_of(const TtEntry& e) {
    return e.flags & 3;
}

}  // namespace

std::unique_ptr<TranspositionTable> TranspositionTable::create(int bits) {
    if (bits < 0 || bits > 30) return nullptr;
    const uint32_t count = uint32_t{1} << bits;
    const std::size_t bytes = std::size_t{count} * sizeof(TtBucket);
    // Anonymous memory comes zeroed, page by page on first touch, so a fresh table costs
    // nothing until it is used.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    // Probes land anywhere in the table; large pages spare a page walk on most of them.
    // Only advice: without it the table works the same.
    madvise(memory, bytes, MADV_HUGEPAGE);
    std::unique_ptr<TranspositionTable> table(
        new (std::nothrow) TranspositionTable(count, static_cast<TtBucket*>(memory), bytes));
    if (!table) munmap(memory, bytes);
    return table;
}

TranspositionTable::TranspositionTable(uint32_t count, TtBucket* memory, std::size_t bytes)
    : bucket_count(count),
      index_mask(count - 1),
      buckets(memory),
      bytes_(bytes),
      region_shift_(std::max(0, std::countr_zero(count) - std::countr_zero(uint32_t{kRegions}))) {}

TranspositionTable::~TranspositionTable() {
    munmap(buckets, bytes_);
}

void TranspositionTable::clear() {
    const std::size_t region_buckets = std::size_t{1} << region_shift_;
    for (std::size_t w = 0; w < touched_.size(); ++w) {
        for (uint64_t bits = touched_[w]; bits != 0; bits &= bits - 1) {
            const std::size_t region = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            std::memset(static_cast<void*>(buckets + region * region_buckets), 0,
                        region_buckets * sizeof(TtBucket));
        }
    }
    touched_.fill(0);
    generation = 0;
}

bool TranspositionTable::probe(uint32_t low, uint32_t key, TtEntry*& out) {
    const uint32_t index = low & index_mask;
    const uint32_t region = index >> region_shift_;
    touched_[region >> 6] |= uint64_t{1} << (region & 63);
    TtBucket& bucket = buckets[index];
    TtEntry* candidate = nullptr;
    for (TtEntry& e : bucket.entries) {
        if (e.check_key == key) {
            if ((e.flags & 0xFC) != generation) e.flags = static_cast<uint8_t>(generation | (e.flags & 3));
            out = &e;
            return true;
        }
        if (bound_of(e) == kBoundEmpty) {
            candidate = &e;
        } else if (candidate == nullptr) {
            candidate = &e;
        } else if (bound_of(*candidate) == kBoundEmpty) {
            // An empty slot is always the better one to overwrite.
        } else if (entry_worth(generation, *candidate) > entry_worth(generation, e)) {
            candidate = &e;
        }
    }
    out = candidate;
    return false;
}

}  // namespace quorlan
