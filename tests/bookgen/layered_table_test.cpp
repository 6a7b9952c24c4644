#include "tools/bookgen/layered_table.h"

#include <gtest/gtest.h>

#include <map>

#include "bookgen/bookgen_fixture.h"

namespace quorlan {
namespace {

// A key written below a newer layer stays in one place: the upper layer neither hides
// it with a second value nor lists it twice, whatever the writes after the opening.
TEST(LayeredTable, AKeyBelowANewLayerKeepsOneValueInOnePlace) {
    LayeredTable t;
    t.insert(1, 10);
    t.insert(2, 20);
    t.open_layer();
    EXPECT_FALSE(t.insert(1, 11)) << "the first value stands";
    EXPECT_TRUE(t.insert(3, 30));
    t.assign(2, 21);
    t.assign(4, 40);
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(table_contents(t), (std::map<uint64_t, int>{{1, 10}, {2, 21}, {3, 30}, {4, 40}}));

    EXPECT_EQ(t.erase(1), 1u);
    EXPECT_EQ(t.erase(3), 1u);
    EXPECT_EQ(t.erase(5), 0u);
    EXPECT_FALSE(t.contains(1));
    EXPECT_TRUE(t.insert(1, 12)) << "an erased key may come back";
    EXPECT_EQ(*t.find(1), 12);
    EXPECT_EQ(t.find(3), nullptr);
}

TEST(LayeredTable, FoldingKeepsEveryEntryOfEveryLayer) {
    LayeredTable t;
    t.insert(1, 10);
    t.open_layer();
    t.insert(2, 20);
    t.open_layer();
    t.insert(3, 30);
    t.fold();
    EXPECT_EQ(table_contents(t), (std::map<uint64_t, int>{{1, 10}, {2, 20}, {3, 30}}));
    t.open_layer();
    EXPECT_FALSE(t.insert(3, 31));
    EXPECT_EQ(t.size(), 3u);
}

}  // namespace
}  // namespace quorlan
