#pragma once
// Shared by the book's tests: fixture trees written in move notation, a readable dump
// of a tree, and a test base that starts every test from an empty game with a
// recording message view and no tree loaded.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "book/tree_node.h"
#include "book/tree_resource.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "support/recording_view.h"

namespace quorlan::testing {

// "H8[I8[I7] I9]" in move notation to the loader's bracket text "[(88[(98[(97](99]]":
// points become "(" + '0' + column number + '0' + row number, brackets stay, blanks go,
// and the whole is wrapped as the top-level list.
inline std::string bracket_text(std::string_view notation) {
    std::string text = "[";
    for (std::size_t i = 0; i < notation.size(); ++i) {
        const char c = notation[i];
        if (c == '[' || c == ']') {
            text += c;
        } else if (c >= 'A' && c <= 'O' && i + 1 < notation.size()) {
            const char r = notation[++i];
            const int row = r <= '9' ? r - '0' : r - 'a' + 10;
            text += '(';
            text += static_cast<char>('0' + (c - 'A' + 1));
            text += static_cast<char>('0' + row);
        }
    }
    return text + "]";
}

// The tree back in move notation with a colour letter per node: "H8b[Afw[I8b]],Aeb".
inline std::string dump(const TreeNode* node) {
    std::string out;
    for (; node != nullptr; node = node->next) {
        if (!out.empty()) out += ',';
        out += column_char(node->x);
        out += row_char(node->y);
        out += node->colour == 1 ? 'b' : node->colour == 2 ? 'w' : '?';
        if (node->child != nullptr) out += "[" + dump(node->child) + "]";
    }
    return out;
}

inline TreePtr tree_of(std::string_view notation) {
    return TreePtr(parse_tree_text(bracket_text(notation)));
}

// Every test starts from an empty game (black to move), default settings, no tree and a
// recording view; the tree a test installs is released afterwards.
class BookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zero_game_state();
        reset_settings();
        game_state.whoFirst = 'C';
        reset_game();
        unload_tree();
        view.clear();
    }
    void TearDown() override { unload_tree(); }

    // Installs the tree written in move notation as the loaded book.
    void install(std::string_view notation) {
        unload_tree();
        SureWinTree = parse_tree_text(bracket_text(notation));
        ASSERT_NE(SureWinTree, nullptr);
        ASSERT_TRUE(view.boxes().empty());
    }
    // Plays "H8 I8 I7" from the side to move, alternating colours, without move lines.
    static void play(std::string_view points) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (points[i] == ' ') continue;
            play_move(game_state.sideToMove, di_cover_char_1(points[i]), di_cover_char_2(points[i + 1]),
                      "null");
            ++i;
        }
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& box : view.boxes()) texts.push_back(box.text);
        return texts;
    }

    RecordingView view;
};

}  // namespace quorlan::testing
