#pragma once
// The engine's transposition table: search results by position, keyed by the engine
// board's 64-bit hash. The low 32 bits choose a bucket of three entries, the high 32
// bits tell the entries of a bucket apart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorlan {

// One packed 10-byte entry:
//   bytes 0-3  check_key  u32  high 32 bits of the position's hash
//   bytes 4-5  value      i16  search value as the search stores it
//   byte  6    depth      i8   search depth of the stored result
//   byte  7    flags      u8   bits 0-1 bound kind: 0 empty slot, 1 upper bound,
//                              2 lower bound, 3 exact; bits 2-7 the generation (a
//                              multiple of 4) of the store or of the last hit
//   bytes 8-9  move       u16  best move, engine cell index (0 = none)
// An entry of bound kind 0 is empty whatever its other fields hold.
struct __attribute__((packed, aligned(2))) TtEntry {
    uint32_t check_key;
    int16_t value;
    int8_t depth;
    uint8_t flags;
    uint16_t move;
};
static_assert(sizeof(TtEntry) == 10);

constexpr uint8_t kBoundEmpty = 0;
constexpr uint8_t kBoundUpper = 1;
constexpr uint8_t kBoundLower = 2;
constexpr uint8_t kBoundExact = 3;

// Three entries in 32 bytes; the last two bytes are spare.
struct alignas(32) TtBucket {
    TtEntry entries[3];
    uint8_t spare[2];
};
static_assert(sizeof(TtBucket) == 32);

// The table owns its buckets, allocated once as lazily zeroed memory and freed with it.
// Invariants: bucket_count is a power of two, index_mask == bucket_count - 1, and
// generation is a multiple of 4 (it wraps modulo 256; the engine adds 4 per think).
// Entries are written only through the pointers probe hands out, and every bucket probe
// looked at since the last clear lies in a region whose bit is set in touched_; the
// other regions hold only zeros.
class TranspositionTable {
  public:
    // A table of 2^bits buckets with every entry empty, or nullptr when the memory
    // cannot be had. The engine's table has bits = 23 (256 MiB).
    static std::unique_ptr<TranspositionTable> create(int bits);
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // Every entry empty (all fields 0) and generation 0. Zeroes only the regions probed
    // since the last clear, and keeps the memory: a new game after a short one costs
    // little, and the next search does not wait for the system to hand the pages back
    // zeroed one by one.
    void clear();

    // Looks at the bucket of low. On a match of key: refreshes the entry's generation,
    // sets out to it and returns true. Otherwise sets out to the entry to overwrite (the
    // last empty one, else the one of least worth, depth − 8 per generation step of
    // age, the first of them on a tie) and returns false.
    bool probe(uint32_t low, uint32_t key, TtEntry*& out);
    // Starts loading the bucket of low, for a probe a little later: a bucket is almost
    // never in the cache, and the work before the probe hides part of the wait.
    void prefetch(uint32_t low) const { __builtin_prefetch(&buckets[low & index_mask]); }

    uint32_t bucket_count;
    uint32_t index_mask;
    TtBucket* buckets;
    uint8_t generation = 0;

  private:
    TranspositionTable(uint32_t count, TtBucket* memory, std::size_t bytes);
    std::size_t bytes_;

    // The table in at most kRegions equal regions of 2^region_shift_ buckets, one bit
    // each: 64 KiB regions in the engine's table.
    static constexpr int kRegions = 4096;
    std::array<uint64_t, kRegions / 64> touched_{};
    int region_shift_;
};

}  // namespace quorlan
