/*
 * Pins how the transposition table finds an entry and which one it gives up. A probe takes the low
 * key bits, which choose a bucket of three entries, and a check key compared inside it; it sets
 * its out pointer on a hit to the match and on a miss to the entry to overwrite. The tests write
 * through that pointer or straight into a bucket, then probe again. Size limits, clearing and the
 * wrap of the generation counter are covered too.
 */
#include "engine/transposition_table.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>

namespace quorlan {
namespace {

constexpr int kBits = 4;  // 16 buckets are enough to show every rule

class TranspositionTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        table = TranspositionTable::create(kBits);
        // A fatal failure here keeps the test body from running, so the tests can use the table
        // without checking it again.
        ASSERT_NE(table, nullptr);
    }
    // Applies the index mask to the low key, so a test can name the bucket by the same number it
    // passes to probe.
    TtEntry* bucket_entries(uint32_t low) { return table->buckets[low & table->index_mask].entries; }
    static void fill(TtEntry& e, uint32_t key, int depth, uint8_t generation, uint8_t bound) {
        e.check_key = key;
        e.depth = static_cast<int8_t>(depth);
        // The bound takes the low two bits and the generation the six above, so generations must
        // be multiples of 4; any other value would spill into the bound.
        e.flags = static_cast<uint8_t>(generation | bound);
        e.move = 363;
        e.value = 17;
    }
    std::unique_ptr<TranspositionTable> table;
};

TEST_F(TranspositionTableTest, CreatesTheRequestedSize) {
    EXPECT_EQ(table->bucket_count, 16u);
    EXPECT_EQ(table->index_mask, 15u);
    EXPECT_EQ(table->generation, 0);
    auto engine_size = TranspositionTable::create(23);
    ASSERT_NE(engine_size, nullptr);
    EXPECT_EQ(engine_size->bucket_count, 8388608u);
    // 256 MiB over 2^23 buckets is 32 bytes a bucket, so a larger TtEntry would show up here.
    EXPECT_EQ(sizeof(TtBucket) * engine_size->bucket_count, 256u << 20);
}

TEST_F(TranspositionTableTest, ImpossibleSizeIsAFailureNotACrash) {
    EXPECT_EQ(TranspositionTable::create(31), nullptr);
    EXPECT_EQ(TranspositionTable::create(-1), nullptr);
}

// Run in a child process: leaves far less address space than the table needs and
// tells by the exit code whether creating the table failed cleanly.
[[noreturn]] void create_with_little_memory() {
    rlimit limit{};
    // The limit is half of the 256 MiB that the table needs. It holds for the rest of the process,
    // the hard limit included, hence the child.
    limit.rlim_cur = limit.rlim_max = 128u << 20;
    setrlimit(RLIMIT_AS, &limit);
    std::_Exit(TranspositionTable::create(23) == nullptr ? 0 : 1);
}

TEST(TranspositionTableDeathTest, RefusedMemoryGivesNoTableInsteadOfACrash) {
    EXPECT_EXIT(create_with_little_memory(), ::testing::ExitedWithCode(0), "");
}

TEST_F(TranspositionTableTest, EmptyTableMissesIntoTheLastEntry) {
    TtEntry* out = nullptr;
    EXPECT_FALSE(table->probe(5, 0x1234, out));
    EXPECT_EQ(out, &bucket_entries(5)[2]);
    // The pointer leads into the table itself, so this stores an entry that the same probe would
    // hit if clear left it in place.
    fill(*out, 0x1234, 3, 0, kBoundExact);
    table->clear();
    EXPECT_FALSE(table->probe(5, 0x1234, out));
    EXPECT_EQ(out, &bucket_entries(5)[2]);
    EXPECT_EQ(out->flags, 0);
    EXPECT_EQ(out->value, 0);
}

TEST_F(TranspositionTableTest, KeysSplitIntoBucketAndCheckKey) {
    TtEntry* out = nullptr;
    ASSERT_FALSE(table->probe(7, 0xAAAA0000, out));
    fill(*out, 0xAAAA0000, 5, 0, kBoundLower);
    // Same bucket, other high half: a miss that must not take the stored entry.
    ASSERT_FALSE(table->probe(7, 0xBBBB0000, out));
    // The first store took entry 2, so the last entry still empty is now 1.
    EXPECT_EQ(out, &bucket_entries(7)[1]);
    // Same high half, other bucket: a miss as well.
    EXPECT_FALSE(table->probe(8, 0xAAAA0000, out));
    ASSERT_TRUE(table->probe(7 + 16, 0xAAAA0000, out));  // only the low bits choose the bucket
    EXPECT_EQ(out->depth, 5);
}

TEST_F(TranspositionTableTest, MissReplacesTheEntryOfLeastWorth) {
    table->generation = 8;
    struct Case {
        int depth[3];
        uint8_t generation[3];
        int expected;
    };
    // Worth is the depth less 8 for each generation step of 4. With the table at 8, depth 10 from
    // generation 0 is 10 − 16 = −6.
    const Case cases[] = {
        // Worths −6, 4, 4: the first.
        {{10, 4, 12}, {0, 8, 4}, 0},
        // Worths 4, −6, −6: the first of the two least.
        {{4, 10, 10}, {8, 0, 0}, 1},
        // A deep entry survives two generations: worths 20 − 16 = 4, 3 and 5.
        {{20, 3, 5}, {0, 8, 8}, 1},
    };
    uint32_t low = 0;
    for (const Case& c : cases) {
        // Each case gets a bucket of its own, 1 to 3, so nothing is left over from the case
        // before.
        TtEntry* entries = bucket_entries(++low);
        // The keys are 100 to 102, so the probe for 999 must miss and choose an entry by worth.
        for (int k = 0; k < 3; ++k) fill(entries[k], 100 + k, c.depth[k], c.generation[k], kBoundUpper);
        TtEntry* out = nullptr;
        EXPECT_FALSE(table->probe(low, 999, out));
        EXPECT_EQ(out, &entries[c.expected]) << low;
    }
}

TEST_F(TranspositionTableTest, MissPrefersTheLastEmptyEntry) {
    TtEntry* entries = bucket_entries(3);
    fill(entries[0], 1, -100, 0, kBoundEmpty);
    fill(entries[1], 2, -100, 0, kBoundExact);  // worthless, but not empty
    fill(entries[2], 3, 60, 0, kBoundExact);
    TtEntry* out = nullptr;
    EXPECT_FALSE(table->probe(3, 999, out));
    EXPECT_EQ(out, &entries[0]);
    fill(entries[2], 3, 60, 0, kBoundEmpty);
    EXPECT_FALSE(table->probe(3, 999, out));
    // Entries 0 and 2 are both empty now. The later one is taken although its depth is 60 against
    // −100, so worth plays no part among empty entries.
    EXPECT_EQ(out, &entries[2]);
}

TEST_F(TranspositionTableTest, HitRefreshesTheGenerationAndKeepsTheBound) {
    TtEntry* entries = bucket_entries(9);
    fill(entries[1], 0xC0FFEE, 6, 0, kBoundLower);
    table->generation = 12;
    TtEntry* out = nullptr;
    ASSERT_TRUE(table->probe(9, 0xC0FFEE, out));
    EXPECT_EQ(out, &entries[1]);
    // A hit moves the entry to the current generation, which protects it from replacement: its
    // worth rises from 6 − 24 = −18 to 6.
    EXPECT_EQ(out->flags, 12 | kBoundLower);
    EXPECT_EQ(out->depth, 6);
    EXPECT_EQ(out->move, 363);
}

TEST_F(TranspositionTableTest, AfterClearAZeroCheckKeyHitsTheFirstEmptyEntry) {
    table->generation = 40;
    table->clear();
    EXPECT_EQ(table->generation, 0);
    TtEntry* out = nullptr;
    // Cleared entries have check key 0, so this key matches one that was never stored. A true
    // result alone therefore does not mean usable data; the bound has to be looked at as well.
    ASSERT_TRUE(table->probe(11, 0, out));
    EXPECT_EQ(out, &bucket_entries(11)[0]);
    EXPECT_EQ(out->flags & 3, kBoundEmpty);
}

TEST_F(TranspositionTableTest, GenerationWrapsFrom252To0) {
    TtEntry* entries = bucket_entries(2);
    fill(entries[0], 1, 9, 252, kBoundExact);
    fill(entries[1], 2, 9, 248, kBoundExact);
    fill(entries[2], 3, 9, 0, kBoundExact);
    table->generation = 252;
    // The counter has eight bits, so 252 + 4 becomes 0, and ages must be taken modulo 256. With
    // plain subtraction the entry from 252 would be worth 9 + 504 = 513, and the newest entry,
    // worth 9, would be replaced instead.
    table->generation += 4;
    EXPECT_EQ(table->generation, 0);
    // Ages 1, 2 and 0 steps: worths 1, −7, 9.
    TtEntry* out = nullptr;
    EXPECT_FALSE(table->probe(2, 999, out));
    EXPECT_EQ(out, &entries[1]);
}

}  // namespace
}  // namespace quorlan
