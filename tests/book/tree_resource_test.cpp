/*
 * Follows a book from packed stream to bytes, to bracket text, to a tree of nodes, checking the
 * stages alone and then the whole load. The parser accepts malformed text and reports most of what
 * it meets in the view, whereas load_tree_from answers a bad stream, a wrong size or too deep a
 * tree with "failed" and leaves SureWinTree null. Trees parsed directly are held by a TreePtr; the
 * loaded one sits in the global SureWinTree, which BookTest unloads around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/tree_encoder.h"
#include "book/tree_node.h"
#include "book/tree_resource.h"
#include "book_fixture.h"

namespace quorlan::testing {
namespace {

// The opening of the real book: black H8, white Af answered by I8, under which white's
// Ae and Ad are each answered by I9.
constexpr const char* kOpeningText = "[(88[(1?[(98[(1>[(99](1=[(99]]]]]";
// 0x0E stands for '[' and 0x0F for ']'; the other bytes here are points, column in the high nibble
// and row in the low one. Each nibble becomes the character '0' plus its value, so 0x1F is "(1?",
// column 1 and row 15, which is Af.
const std::vector<uint8_t> kOpeningBytes = {0x0E, 0x88, 0x0E, 0x1F, 0x0E, 0x98, 0x0E, 0x1E, 0x0E, 0x99,
                                            0x0F, 0x1D, 0x0E, 0x99, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};

std::vector<uint8_t> packed(const std::vector<uint8_t>& bytes) {
    auto stream = compress_tree_bytes(bytes);
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded here and
    // the caller goes on with an empty stream.
    EXPECT_TRUE(stream.has_value());
    return stream.value_or(std::vector<uint8_t>{});
}

struct ParseCase {
    const char* name;
    std::string text;
    std::string tree;                // dump of the result, "" for none
    std::vector<std::string> boxes;  // F5_PRINT_P texts in order
    std::string pane;                // messages that are log lines only
};

class ParserTest : public BookTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParserTest, ParsesTextAsTheLoaderDoes) {
    const ParseCase& c = GetParam();
    const TreePtr tree(parse_tree_text(c.text));
    EXPECT_EQ(dump(tree.get()), c.tree);
    EXPECT_EQ(box_texts(), c.boxes);
    // A box's text reaches the pane as well, so an empty c.pane stands for the box texts joined in
    // order. A case with a log-only message spells the pane out.
    std::string pane;
    for (const auto& box : c.boxes) pane += box;
    EXPECT_EQ(view.pane(), c.pane.empty() ? pane : c.pane);
}

const std::string kDeepOpening = "H8b[Afw[I8b[Aew[I9b],Adw[I9b]]]]";

// A coordinate character that names no line of the board is reported with its code and a 1 for the
// column or 2 for the row, then replaced by coordinate 0, shown as column A or row f. In "[(8@]"
// the '@' is 64, hence "cover:ch 64 x 2" and Hfb. The byte 0xF0 is expected as -16, its value as a
// signed char; its literal is split because "\xF08" would be read as a single hex escape.
const ParseCase kParseCases[] = {
    ParseCase{"centre_alone", "[(88]", "H8b", {}, ""},
    ParseCase{"opening_of_the_book", kOpeningText, kDeepOpening, {}, ""},
    ParseCase{"item_without_list_is_a_leaf", "[(88[(1?(1>]]", "H8b[Afw,Aew]", {}, ""},
    ParseCase{"closing_parenthesis_is_skipped", "[(88)[(1?))(1>)])]", "H8b[Afw,Aew]", {}, ""},
    // An empty list yields nothing, and its ']' closes the enclosing list too, so Ae
    // lands in the top-level list (black, like every top-level item).
    ParseCase{"empty_list", "[(88[(1?[](1>]]", "H8b[Afw],Aeb", {"make  exp @1"}, ""},
    // The nested list must begin with an item, so it yields nothing; the enclosing list
    // then skips the ')' and takes Af as its own.
    ParseCase{"list_opening_with_parenthesis", "[(88[)(1?]]", "H8b,Afb", {"make  exp @1"}, ""},
    ParseCase{"text_without_item", "[[(88]]", "", {"make  exp @1"}, ""},
    ParseCase{"stray_closing_bracket", "[]", "", {"make  exp @1"}, ""},
    ParseCase{"empty_text", "", "", {"make  exp @1"}, ""},
    ParseCase{"zero_column_nibble", "[(08]", "A8b", {"cover:ch 48 x 1"}, ""},
    ParseCase{"zero_row_nibble", "[(8@]", "Hfb", {"cover:ch 64 x 2"}, ""},
    ParseCase{"high_byte_character",
              "[(\xF0"
              "8]",
              "A8b",
              {"cover:ch -16 x 1"},
              ""},
    ParseCase{"unexpected_character", "[(88[(1?x]]", "H8b[Afw]", {}, "make:错误字符\n"},
    ParseCase{"text_ends_inside_lists", "[(88[(1?[(98", "H8b[Afw[I8b]]", {}, ""},
    // The item's coordinates run past the end of the text: read as NUL, never beyond.
    ParseCase{"text_ends_inside_item", "[(8", "Hfb", {"cover:ch 0 x 2"}, ""},
    ParseCase{"extra_closing_brackets", "[(88]]]", "H8b", {}, ""},
    // A second list after the same move adds to its replies rather than replacing them.
    ParseCase{"second_list_for_one_move", "[(88[(1?[(98]][(1>[(99]]]", "H8b[Afw[I8b],Aew[I9b]]", {}, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, ParserTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BookTest, ColoursAlternateAndParentsPointOnePlyUp) {
    const TreePtr tree(parse_tree_text(kOpeningText));
    // The nodes still to visit wait on an explicit stack. Their order does not matter, and the
    // final count of 7 shows that none was missed.
    std::vector<const TreeNode*> pending{tree.get()};
    int seen = 0;
    while (!pending.empty()) {
        const TreeNode* n = pending.back();
        pending.pop_back();
        ++seen;
        if (n->parent == nullptr) {
            EXPECT_EQ(n->colour, 1);
        } else {
            // 3 - colour swaps 1 and 2.
            EXPECT_EQ(n->colour, 3 - n->parent->colour);
        }
        for (const TreeNode* c = n->child; c != nullptr; c = c->next) {
            EXPECT_EQ(c->parent, n);
            pending.push_back(c);
        }
    }
    EXPECT_EQ(seen, 7);
}

TEST_F(BookTest, CountAndDepthCoverTheSubtreeNotTheSiblings) {
    const TreePtr tree(parse_tree_text(kOpeningText));
    const TreeNode* i8 = tree->child->child;
    const TreeNode* ae = i8->child;
    struct Case {
        const TreeNode* node;
        int count;
        int depth;
    };
    // Depth counts steps down to the deepest descendant, so a leaf gives 0, the same as no node at
    // all; only the count tells the two apart. Ae gives 2 nodes although Ad and its I9 hang beside
    // it.
    for (const Case c : {Case{nullptr, 0, 0}, Case{tree.get(), 7, 4}, Case{i8, 5, 2}, Case{ae, 2, 1},
                         Case{ae->child, 1, 0}}) {
        EXPECT_EQ(count_nodes(c.node), c.count);
        EXPECT_EQ(tree_depth(c.node), c.depth);
    }
}

TEST_F(BookTest, DeepNestingAndLongSiblingChainsParseWithoutRecursion) {
    constexpr int kLevels = 10000;
    std::string deep = "[";
    for (int i = 0; i < kLevels; ++i) deep += "(88[";
    // The empty innermost list uses its ']' to close the list around it too, so one ']' is left
    // over at the end, which the parser tolerates.
    deep += std::string(kLevels, ']') + "]";
    const TreePtr tall(parse_tree_text(deep));
    EXPECT_EQ(count_nodes(tall.get()), kLevels);
    EXPECT_EQ(tree_depth(tall.get()), kLevels - 1);
    // The innermost '[' opens an empty list.
    EXPECT_EQ(box_texts(), std::vector<std::string>{"make  exp @1"});

    std::string wide = "[(88[";
    // With no '[' after them, the items all stay in one list as siblings, and equal points are not
    // merged.
    for (int i = 0; i < 200000; ++i) wide += "(99";
    const TreePtr broad(parse_tree_text(wide + "]]"));
    EXPECT_EQ(count_nodes(broad.get()), 200001);
    EXPECT_EQ(tree_depth(broad.get()), 1);
}

TEST(TreeBytes, ExpandAsTheBracketTextAndStopAtAZeroByte) {
    EXPECT_EQ(expand_tree_bytes(kOpeningBytes), kOpeningText);
    const std::vector<uint8_t> prefix(kOpeningBytes.begin(), kOpeningBytes.begin() + 15);
    EXPECT_EQ(expand_tree_bytes(prefix), "[(88[(1?[(98[(1>[(99](1=[(99]");
    EXPECT_EQ(expand_tree_bytes(std::vector<uint8_t>{0x0E, 0x88, 0x00, 0x0E, 0x99}), "[(88");
    EXPECT_EQ(expand_tree_bytes(std::vector<uint8_t>{0x08, 0x80, 0xFF, 0x01}),
              "(08(7@(?"
              "?(01");
}

TEST_F(BookTest, EncoderWritesTheStreamTheLoaderReads) {
    const TreePtr tree(parse_tree_text(kOpeningText));
    EXPECT_EQ(tree_bytes(tree.get()), kOpeningBytes);
    EXPECT_EQ(tree_bytes(nullptr), (std::vector<uint8_t>{0x0E, 0x0F}));

    const std::vector<uint8_t> stream = packed(kOpeningBytes);
    // An optional equals a plain vector only when it holds a value, so this also checks that
    // decoding succeeded.
    EXPECT_EQ(decode_tree_stream(stream, kOpeningBytes.size()), kOpeningBytes);
    load_tree_from(stream, kOpeningBytes.size());
    EXPECT_EQ(dump(SureWinTree), kDeepOpening);
    EXPECT_EQ(view.pane(), "");
}

TEST_F(BookTest, ZeroNibblesThroughTheWholeLoadGiveCoordinateZero) {
    // 0x80 expands to "(7@": column 7 is G, and '@' is no row, so y becomes 0, shown as f. 0x08
    // expands to "(08": '0' is no column, so x becomes 0, shown as A.
    const std::vector<uint8_t> bytes = {0x0E, 0x80, 0x0E, 0x08, 0x0F, 0x0F};
    load_tree_from(packed(bytes), bytes.size());
    EXPECT_EQ(dump(SureWinTree), "Gfb[A8w]");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"cover:ch 64 x 2", "cover:ch 48 x 1"}));
}

TEST_F(BookTest, BadStreamsAndSizesFailWithoutATree) {
    const std::vector<uint8_t> stream = packed(kOpeningBytes);
    const std::size_t size = kOpeningBytes.size();
    const std::vector<uint8_t> truncated(stream.begin(), stream.end() - 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        std::size_t size;
    };
    for (const Case& c :
         {Case{"truncated", truncated, size}, Case{"size_too_large", stream, size + 1},
          Case{"size_too_small", stream, size - 1}, Case{"size_zero", stream, 0},
          Case{"empty_stream", {}, size}, Case{"absurd_size", stream, std::size_t{1} << 40}}) {
        SCOPED_TRACE(c.name);
        // Cleared before the good load, so the single "failed" expected below also shows that the
        // good load raised no box.
        view.clear();
        load_tree_from(packed(kOpeningBytes), size);  // a loaded tree must go on failure
        ASSERT_NE(SureWinTree, nullptr);
        EXPECT_FALSE(decode_tree_stream(c.stream, c.size).has_value());
        load_tree_from(c.stream, c.size);
        EXPECT_EQ(SureWinTree, nullptr);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"failed"});
    }
}

// A chain of n moves, each the only reply to the one before.
std::string chain_text(int n) {
    // For n = 3 this gives "[(88[(88[(88]]]", with no list after the last move. n must be at least
    // 1, because n - 1 becomes an unsigned length.
    std::string text = "[";
    for (int i = 1; i < n; ++i) text += "(88[";
    return text + "(88" + std::string(n - 1, ']') + "]";
}

TEST_F(BookTest, TreeTooDeepForTheBoardIsRefused) {
    // Depth counts steps, not moves: a chain of kMaxTreeDepth + 1 moves has depth kMaxTreeDepth
    // and still loads, and one more move is refused. The parser itself takes both; the limit
    // belongs to the load.
    for (const int plies : {kMaxTreeDepth + 1, kMaxTreeDepth + 2}) {
        const TreePtr tree(parse_tree_text(chain_text(plies)));
        ASSERT_EQ(tree_depth(tree.get()), plies - 1);
        const std::vector<uint8_t> bytes = tree_bytes(tree.get());
        view.clear();
        load_tree_from(packed(bytes), bytes.size());
        if (plies - 1 <= kMaxTreeDepth) {
            EXPECT_EQ(count_nodes(SureWinTree), plies);
            EXPECT_EQ(view.pane(), "");
        } else {
            EXPECT_EQ(SureWinTree, nullptr);
            EXPECT_EQ(box_texts(), std::vector<std::string>{"failed"});
        }
    }
}

TEST_F(BookTest, CorruptStreamsNeverCrashTheLoader) {
    // LZMA carries no checksum, so a damaged byte may decode to other bytes of the right
    // length; whatever comes out must load as some tree or fail cleanly.
    std::vector<uint8_t> bytes = {0x0E, 0x88, 0x0E};
    // The first byte of each group runs from 0x11 to 0x4C and so passes 0x20, 0x30 and 0x40, whose
    // low nibble is 0.
    for (int i = 0; i < 60; ++i) bytes.insert(bytes.end(), {uint8_t(0x11 + i % 200), 0x0E, 0x99, 0x0F});
    bytes.insert(bytes.end(), {0x0F, 0x0F});
    const std::vector<uint8_t> stream = packed(bytes);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        // Each mask is non-zero and so really changes the byte: its lowest bit, its highest bit,
        // or all eight. The size passed on stays that of the undamaged bytes.
        for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> damaged = stream;
            damaged[i] ^= flip;
            load_tree_from(damaged, bytes.size());
            if (SureWinTree != nullptr) {
                EXPECT_GE(count_nodes(SureWinTree), 1);
            }
        }
    }
}

TEST_F(BookTest, EmbeddedTreeLoadsSilently) {
    const auto text = load_tree_text();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->substr(0, 4), "[(88");
    load_tree();
    ASSERT_NE(SureWinTree, nullptr);
    EXPECT_EQ(view.pane(), "");
    EXPECT_EQ(SureWinTree->x, 7);
    EXPECT_EQ(SureWinTree->y, 7);
    EXPECT_EQ(SureWinTree->colour, 1);
    EXPECT_EQ(SureWinTree->parent, nullptr);
    // A root without a sibling shows that no reply has spilled into the top-level list, as Ae does
    // in the empty_list case.
    EXPECT_EQ(SureWinTree->next, nullptr);
}

}  // namespace
}  // namespace quorlan::testing
