/*
 * Checks that proof tables survive the way into a checkpoint and back, and that a damaged one is
 * refused. Tables become bytes either in a file or in memory; reading them yields a result with a
 * flag, an error text and the data, which merge_checkpoint then adds to other tables. The damage
 * cases work on bytes in memory, so no broken file has to be written.
 */
#include "tools/bookgen/checkpoint_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "bookgen/bookgen_fixture.h"

namespace quorlan {
namespace {

// Cells are numbered x * 15 + y, so 112 is the centre (7 * 15 + 7) and 224 the last cell (14 * 15
// + 14). Each of the four tables compared below gets at least one entry.
ProofTables sample_tables() {
    ProofTables t;
    add_entry(t, {TableKind::kLeaf, 0x0123456789ABCDEFull, 112});
    add_entry(t, {TableKind::kLeaf, 42, kNoWin});
    add_entry(t, {TableKind::kProven, 0xFFFFFFFFFFFFFFFFull, 224});
    add_entry(t, {TableKind::kDisproven, 7, 0});
    add_entry(t, {TableKind::kDistrusted, 9, 0});
    t.expansions = 12345;
    t.seconds = 678;
    return t;
}

// The tables are written as they are read, a megabyte at a time, from every layer: the
// file must be the one their copy would give, with a check sum over all its pieces.
TEST(CheckpointFile, RoundTripKeepsEveryEntryAndTheTotals) {
    ProofTables t = sample_tables();
    open_layers(t);
    // The products run from 7,919,000 to just under 2.4 billion, so they differ from each other
    // and from the sample's two leaf keys, and the leaf table must end with exactly 2 + 299,000
    // entries.
    for (uint64_t key = 1000; key < 300'000; ++key) add_entry(t, {TableKind::kLeaf, key * 7919, 3});
    const std::string path = ::testing::TempDir() + "bookgen_round_trip.bin";
    ASSERT_TRUE(write_checkpoint(path, t));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, checkpoint_bytes(checkpoint_of(t)));
    const CheckpointRead r = read_checkpoint(path);
    // Removed before the ASSERT, which on failure would leave the test with the file still on
    // disk.
    std::remove(path.c_str());
    ASSERT_TRUE(r.ok) << r.error;

    ProofTables back;
    merge_checkpoint(back, r.data);
    EXPECT_EQ(back.leaf.size(), 2 + 299'000u);
    EXPECT_EQ(table_contents(back.leaf), table_contents(t.leaf));
    EXPECT_EQ(table_contents(back.proven), table_contents(t.proven));
    EXPECT_EQ(table_contents(back.disproven), table_contents(t.disproven));
    EXPECT_EQ(table_contents(back.distrusted), table_contents(t.distrusted));
    EXPECT_EQ(back.expansions, 12345u);
    EXPECT_EQ(back.seconds, 678u);
}

TEST(CheckpointFile, TheProofsLeaveOutTheLeafVerdictsNotAskedFor) {
    const ProofTables t = sample_tables();
    ProofTables back;
    // Key 42 has a leaf verdict and 5 has none: the first is kept, the second adds nothing, and
    // the sample's other leaf verdict is dropped.
    merge_checkpoint(back, proofs_of(t, {42, 5}));
    EXPECT_EQ(table_contents(back.leaf), (std::map<uint64_t, int>{{42, kNoWin}}));
    EXPECT_EQ(table_contents(back.proven), table_contents(t.proven));
    EXPECT_EQ(table_contents(back.disproven), table_contents(t.disproven));
    EXPECT_EQ(table_contents(back.distrusted), table_contents(t.distrusted));
    EXPECT_EQ(back.expansions, 12345u);
}

TEST(CheckpointFile, AddingAnEntryTwiceKeepsTheFirstValue) {
    ProofTables t;
    add_entry(t, {TableKind::kProven, 5, 10});
    add_entry(t, {TableKind::kProven, 5, 11});
    EXPECT_EQ(*t.proven.find(5), 10);
    // The refused second add leaves no trace in the journal either.
    EXPECT_EQ(t.journal.size(), 1u);
}

// Every damaged form is refused whole, with a reason.
TEST(CheckpointFile, TruncatedOrCorruptFilesAreRefused) {
    const std::string good = checkpoint_bytes(checkpoint_of(sample_tables()));
    // The undamaged bytes must parse, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(parse_checkpoint(good).ok);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    // The check sum is compared before the entries are judged, so this kind is reported as a check
    // sum error and not as "corrupt".
    std::string bad_kind = good;
    bad_kind[32] = 9;  // the first entry's kind
    // A leaf verdict that is neither a cell nor "no win", with a valid check sum: only
    // the entry check can catch it.
    CheckpointData bad_leaf;
    bad_leaf.entries.push_back({TableKind::kLeaf, 1, 230});
    const Case cases[] = {
        {"empty", "", "bad magic"},
        {"other file", "PK\x03\x04 not a checkpoint at all", "bad magic"},
        {"header only", good.substr(0, 20), "truncated"},
        {"cut inside the entries", good.substr(0, 50), "truncated"},
        {"last byte missing", good.substr(0, good.size() - 1), "does not match"},
        {"trailing bytes", good + "x", "does not match"},
        {"flipped bit", flipped, "check sum"},
        {"bad entry kind", bad_kind, "check sum"},
        {"leaf verdict out of range", checkpoint_bytes(bad_leaf), "corrupt"},
        {"the earlier version", "QBKGEN01" + good.substr(8), "bad magic"},
    };
    for (const Case& c : cases) {
        const CheckpointRead r = parse_checkpoint(c.bytes);
        EXPECT_FALSE(r.ok) << c.name;
        // A refused checkpoint hands over no entries, not even those that come before the damage.
        EXPECT_TRUE(r.data.entries.empty()) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(CheckpointFile, MissingFileIsReportedByName) {
    const CheckpointRead r = read_checkpoint("/nonexistent/bookgen.bin");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("/nonexistent/bookgen.bin"), std::string::npos);
}

}  // namespace
}  // namespace quorlan
