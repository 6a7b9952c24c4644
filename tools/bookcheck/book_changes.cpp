/*
 * Compares two book trees and marks the cells where a first white reply may lead to a different
 * walk. Each tree is flattened into answers, a list of stones with black's reply, and each answer
 * is looked up by its stone set in the other tree's map. Differing answers count only if removing
 * one white stone gives a board reached with the old book. Their white stones mark symmetry
 * classes, which are then spread to all cells.
 */
#include "tools/bookcheck/book_changes.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "book/board_symmetry.h"
#include "tools/bookcheck/book_index.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kCentre = 7 * 15 + 7;

struct Stone {
    int colour = 0;
    int cell = 0;
};

// A board the book answers with black to move: the stones of the path to a white node,
// and the node's first reply.
struct BookAnswer {
    std::vector<Stone> stones;
    int answer = 0;
};

bool on_board(const TreeNode& n) {
    return n.x >= 0 && n.x < 15 && n.y >= 0 && n.y < 15 && (n.colour == kBlack || n.colour == kWhite);
}

std::vector<BookAnswer> book_answers(const TreeNode* root) {
    // Iterative over the depth of the tree, so a deep book cannot exhaust the stack.
    struct Frame {
        const TreeNode* list;
        std::vector<Stone> above;
    };
    std::vector<BookAnswer> answers;
    std::vector<Frame> stack{{root, {}}};
    while (!stack.empty()) {
        // Taken out of the stack before anything is pushed, since a push may reallocate the
        // storage.
        const Frame f = std::move(stack.back());
        stack.pop_back();
        for (const TreeNode* n = f.list; n != nullptr; n = n->next) {
            // Skips the node together with its whole subtree; its siblings are still visited.
            if (!on_board(*n)) continue;
            std::vector<Stone> path = f.above;
            path.push_back({n->colour, n->x * 15 + n->y});
            if (n->colour == kWhite && n->child != nullptr && on_board(*n->child))
                answers.push_back({path, n->child->x * 15 + n->child->y});
            // path may be moved from only here, after the answer above has taken its copy.
            if (n->child != nullptr) stack.push_back({n->child, std::move(path)});
        }
    }
    return answers;
}

int spun(int cell, int type) {
    int u = 0;
    int v = 0;
    spin_point(cell / 15, cell % 15, u, v, type);
    return u * 15 + v;
}

// The key is an XOR over the stones, so their order does not matter. Type 1 leaves the cells in
// place.
StoneSetKey key_of(const std::vector<Stone>& stones, int type = 1) {
    StoneSetKey k;
    for (const Stone& s : stones) k.toggle(s.colour, spun(s.cell, type));
    return k;
}

// The cell standing for a cell's class under the eight transforms.
int class_of(int cell) {
    // For example, the corners 0, 14, 210 and 224 all give 0.
    int least = cell;
    for (int type = 2; type <= 8; ++type) least = std::min(least, spun(cell, type));
    return least;
}

using AnswerMap = std::unordered_map<StoneSetKey, int, StoneSetKeyHash>;

AnswerMap by_stones(const std::vector<BookAnswer>& answers) {
    AnswerMap map;
    // emplace keeps the first answer when several move orders lead to the same stones.
    for (const BookAnswer& a : answers) map.emplace(key_of(a.stones), a.answer);
    return map;
}

bool answered_alike(const AnswerMap& map, const BookAnswer& a) {
    const auto it = map.find(key_of(a.stones));
    return it != map.end() && it->second == a.answer;
}

}  // namespace

std::array<bool, 225> first_replies_walked_anew(const TreeNode* old_root, const TreeNode* new_root) {
    const std::vector<BookAnswer> old_answers = book_answers(old_root);
    const std::vector<BookAnswer> new_answers = book_answers(new_root);
    const AnswerMap old_map = by_stones(old_answers);
    const AnswerMap new_map = by_stones(new_answers);
    std::vector<const BookAnswer*> changed;
    // Both directions are needed: this pass finds answers removed or altered, the next one those
    // added. The pointers stay valid because the answer vectors are const.
    for (const BookAnswer& a : old_answers)
        if (!answered_alike(new_map, a)) changed.push_back(&a);
    for (const BookAnswer& a : new_answers)
        if (!answered_alike(old_map, a)) changed.push_back(&a);

    // The boards the old book's walk reaches with white to move, in every orientation:
    // the centre, and every answered position with its answer played.
    std::unordered_set<StoneSetKey, StoneSetKeyHash> reached;
    // The centre maps to itself under every transform, so one key is enough.
    reached.insert(key_of({{kBlack, kCentre}}));
    for (const BookAnswer& a : old_answers) {
        std::vector<Stone> after = a.stones;
        after.push_back({kBlack, a.answer});
        for (int type = 1; type <= 8; ++type) reached.insert(key_of(after, type));
    }

    std::array<bool, 225> marked{};  // by class_of
    for (const BookAnswer* a : changed) {
        const StoneSetKey key = key_of(a->stones);
        const bool near_the_walk = std::any_of(a->stones.begin(), a->stones.end(), [&](const Stone& s) {
            if (s.colour != kWhite) return false;
            StoneSetKey before = key;
            // Toggling a stone already in the key takes it out.
            before.toggle(kWhite, s.cell);
            return reached.contains(before);
        });
        if (!near_the_walk) continue;
        // Marks all white stones of the set, not just the one whose removal matched, because any
        // of them may have been the first reply.
        for (const Stone& s : a->stones)
            if (s.colour == kWhite) marked[static_cast<std::size_t>(class_of(s.cell))] = true;
    }
    std::array<bool, 225> anew{};
    // Only least cells were marked, so each cell reads its class's entry: cell 224 takes the value
    // at 0.
    for (int cell = 0; cell < 225; ++cell) anew[cell] = marked[static_cast<std::size_t>(class_of(cell))];
    return anew;
}

}  // namespace quorlan
