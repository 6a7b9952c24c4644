#include "tools/bookgen/leaf_memo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/bookgen/checkpoint_file.h"

namespace quorlan {
namespace {

// A full generation moves aside whole: the verdicts just put survive the next turn-over,
// the ones before them do not.
TEST(LeafMemo, AFullGenerationDropsOnlyTheOlderOne) {
    LeafMemo memo(2);
    for (uint64_t key = 1; key <= 5; ++key) memo.put(key, static_cast<uint8_t>(key));
    EXPECT_EQ(memo.find(1), nullptr);
    EXPECT_EQ(memo.find(2), nullptr);
    for (uint64_t key = 3; key <= 5; ++key) {
        ASSERT_NE(memo.find(key), nullptr) << key;
        EXPECT_EQ(*memo.find(key), key);
    }
    EXPECT_EQ(memo.size(), 3u);
}

TEST(LeafMemo, ASavedMemoIsReadBackAndADamagedOneLeavesTheMemoAlone) {
    const std::string path = ::testing::TempDir() + "bookgen_memo.bin";
    LeafMemo saved;
    saved.put(0x0123456789ABCDEFull, 112);
    saved.put(42, kNoWin);
    ASSERT_TRUE(write_leaf_memo(path, saved));

    LeafMemo back;
    const MemoRead r = read_leaf_memo(path, back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.verdicts, 2u);
    ASSERT_NE(back.find(42), nullptr);
    EXPECT_EQ(*back.find(42), kNoWin);
    EXPECT_EQ(*back.find(0x0123456789ABCDEFull), 112);

    // A checkpoint of the tables is no memo: its proofs would be taken for verdicts.
    CheckpointData proofs;
    proofs.entries = {{TableKind::kLeaf, 5, 1}, {TableKind::kProven, 6, 7}};
    ASSERT_TRUE(write_checkpoint(path, proofs));
    LeafMemo other;
    other.put(9, 9);
    EXPECT_FALSE(read_leaf_memo(path, other).ok);
    EXPECT_EQ(other.size(), 1u);

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "QBKGEN02 cut short";
    const MemoRead cut = read_leaf_memo(path, other);
    std::remove(path.c_str());
    EXPECT_FALSE(cut.ok);
    EXPECT_FALSE(cut.error.empty());
    EXPECT_EQ(other.size(), 1u);
}

}  // namespace
}  // namespace quorlan
