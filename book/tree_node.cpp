/*
 * Converts coordinate characters and measures or frees trees. The walks pop a node, then push its
 * child and next links, so each node of a well-formed tree is visited once. Counting and measuring
 * start at the given node's child, which leaves its siblings out; freeing follows them as well.
 */
#include "book/tree_node.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/message_log.h"

namespace quorlan {

int8_t cover(char ch, int kind) {
    // As a signed value, a byte of 0x80 or more is negative and fails the range test. '8' (0x38)
    // gives 7 for either kind; '1' gives column 0 but row 14.
    const auto c = static_cast<signed char>(ch);
    if (c >= 0x31 && c <= 0x3F) {
        if (kind == 1) return static_cast<int8_t>(c - 0x31);
        if (kind == 2) return static_cast<int8_t>(0x3F - c);
    }
    F5_PRINT_P("cover:ch %d x %d", static_cast<int>(c), kind);
    return 0;
}

// The walks below keep their own stacks: a tree read from damaged data may be far deeper
// or have far longer sibling chains than the real book.

int count_nodes(const TreeNode* node) {
    if (node == nullptr) return 0;
    int count = 1;
    std::vector<const TreeNode*> pending;
    if (node->child != nullptr) pending.push_back(node->child);
    while (!pending.empty()) {
        const TreeNode* n = pending.back();
        pending.pop_back();
        ++count;
        if (n->next != nullptr) pending.push_back(n->next);
        if (n->child != nullptr) pending.push_back(n->child);
    }
    return count;
}

int tree_depth(const TreeNode* node) {
    if (node == nullptr) return 0;
    int depth = 0;
    std::vector<std::pair<const TreeNode*, int>> pending;
    if (node->child != nullptr) pending.emplace_back(node->child, 1);
    while (!pending.empty()) {
        const auto [n, d] = pending.back();
        pending.pop_back();
        depth = std::max(depth, d);
        // A sibling is at the same ply, a reply one deeper: a node with one reply that has one
        // answer gives 2.
        if (n->next != nullptr) pending.emplace_back(n->next, d);
        if (n->child != nullptr) pending.emplace_back(n->child, d + 1);
    }
    return depth;
}

void free_tree(TreeNode* node) {
    std::vector<TreeNode*> pending;
    if (node != nullptr) pending.push_back(node);
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        if (n->child != nullptr) pending.push_back(n->child);
        if (n->next != nullptr) pending.push_back(n->next);
        // Both links were saved above, since n cannot be read after this.
        delete n;
    }
}

}  // namespace quorlan
