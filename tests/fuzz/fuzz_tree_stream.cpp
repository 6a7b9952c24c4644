// libFuzzer target for the tree loader's two readers of outside input: the input as a
// decoded byte stream (expanded and parsed), and as a compressed stream decoded to the
// size its first two bytes name. Neither may read past its input, crash or leak, and
// whatever tree they give must be well linked: each reply's parent is the move it
// answers, and the colours alternate from black at the top.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "book/tree_node.h"
#include "book/tree_resource.h"

namespace {

// Walks the tree with a stack of its own: damaged data may nest far deeper than the
// call stack allows.
void check_links(const quorlan::TreeNode* root) {
    std::vector<std::pair<const quorlan::TreeNode*, const quorlan::TreeNode*>> lists{{root, nullptr}};
    while (!lists.empty()) {
        auto [node, parent] = lists.back();
        lists.pop_back();
        for (; node != nullptr; node = node->next) {
            const int colour = parent == nullptr ? 1 : 3 - parent->colour;
            if (node->parent != parent || node->colour != colour) std::abort();
            if (node->child != nullptr) lists.emplace_back(node->child, node);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    const std::span<const uint8_t> input(data, size);
    TreeNode* tree = parse_tree_text(expand_tree_bytes(input));
    check_links(tree);
    free_tree(tree);
    if (size >= 2) {
        const std::size_t decoded_size = 1 + data[0] + (std::size_t{data[1]} << 8);
        load_tree_from(input.subspan(2), decoded_size);
        check_links(SureWinTree);
        if (tree_depth(SureWinTree) > kMaxTreeDepth) std::abort();
        unload_tree();
    }
    return 0;
}
