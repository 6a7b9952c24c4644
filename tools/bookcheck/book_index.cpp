#include "tools/bookcheck/book_index.h"

#include <random>
#include <vector>

#include "book/board_symmetry.h"
#include "book/tree_resource.h"
#include "game/game_state.h"

namespace quorlan {
namespace {

constexpr int kCells = 225;

struct StoneKeys {
    std::array<std::array<uint64_t, kCells>, 2> a{}, b{};
    StoneKeys() {
        std::mt19937_64 random(0x51A7E5EEDull);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kCells; ++i) {
                a[c][i] = random();
                b[c][i] = random();
            }
    }
};
const StoneKeys stone_keys;

// spun[type - 1][cell]: the cell's image under spin_point's type.
std::array<std::array<int, kCells>, 8> spun_cells() {
    std::array<std::array<int, kCells>, 8> spun{};
    for (int type = 1; type <= 8; ++type)
        for (int i = 0; i < kCells; ++i) {
            int u = 0, v = 0;
            spin_point(i / 15, i % 15, u, v, type);
            spun[type - 1][i] = u * 15 + v;
        }
    return spun;
}

bool well_formed(const TreeNode& n) {
    return n.x >= 0 && n.x < 15 && n.y >= 0 && n.y < 15 && (n.colour == 1 || n.colour == 2);
}

}  // namespace

void StoneSetKey::toggle(int colour, int cell) {
    a ^= stone_keys.a[colour - 1][cell];
    b ^= stone_keys.b[colour - 1][cell];
}

BoardStones board_stones() {
    BoardStones s;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (const int c = game_state.board[x][y]) {
                s.key.toggle(c, x * 15 + y);
                (c == 1 ? s.black : s.white) += 1;
            }
    return s;
}

BookIndex::BookIndex(const TreeNode* root) : root_(root) {
    // find maps the board onto the book (board → book) under type t and compares it with
    // a path P, which is the board matching P spun by t's inverse. The eight types are
    // all the symmetries of the square, so their inverses are the eight types again: the
    // keys of P under every type cover every t.
    const auto spun = spun_cells();
    // Depth-first over the tree without recursion: path holds the nodes entered from
    // the top level down, keys[t] the key of their stones under type t + 1.
    std::vector<const TreeNode*> path;
    std::array<StoneSetKey, 8> keys{};
    std::array<bool, kCells> on_path{};
    int count[3] = {0, 0, 0};
    const auto toggle = [&](const TreeNode& n) {
        const int cell = n.x * 15 + n.y;
        for (int t = 0; t < 8; ++t) keys[t].toggle(n.colour, spun[t][cell]);
        on_path[cell] = !on_path[cell];
    };
    const TreeNode* n = root;
    for (;;) {
        if (n != nullptr) {
            if (!well_formed(*n) || on_path[n->x * 15 + n->y]) {
                usable_ = false;
                keys_.clear();
                return;
            }
            toggle(*n);
            ++count[n->colour];
            path.push_back(n);
            // A board with black to move in a game from the empty board holds as many
            // black as white stones; may_answer asks find about any other board, so
            // only such paths are kept.
            if (n->child != nullptr && count[1] == count[2]) {
                keys_.insert(keys.begin(), keys.end());
                length_kept_[path.size()] = true;
                for (const TreeNode* stone : path) {
                    if (stone->colour != 2) continue;
                    const int cell = stone->x * 15 + stone->y;
                    for (int t = 0; t < 8; ++t) {
                        StoneSetKey k = keys[t];
                        k.toggle(2, spun[t][cell]);
                        less_one_white_.insert(k);
                    }
                }
            }
            n = n->child;
            continue;
        }
        // The sibling list at this depth is done: back to the parent's next sibling.
        if (path.empty()) break;
        const TreeNode* done = path.back();
        path.pop_back();
        toggle(*done);
        --count[done->colour];
        n = done->next;
    }
}

bool BookIndex::may_answer(const BoardStones& stones, int move_count) const {
    if (!usable_ || SureWinTree != root_) return true;
    if (stones.black + stones.white != move_count || stones.black != stones.white) return true;
    return length_kept_[static_cast<std::size_t>(move_count)] && keys_.count(stones.key) != 0;
}

bool BookIndex::some_reply_may_answer(const BoardStones& stones, int move_count) const {
    if (!usable_ || SureWinTree != root_) return true;
    // After a reply the counts must be those may_answer looks up, or it says "may".
    if (stones.black + stones.white != move_count || stones.black != stones.white + 1) return true;
    if (static_cast<std::size_t>(move_count) + 1 >= length_kept_.size()) return true;
    // A board that a reply at z turns into a kept path is that path less its white stone z.
    return length_kept_[static_cast<std::size_t>(move_count) + 1] && less_one_white_.count(stones.key) != 0;
}

bool BookIndex::may_answer() const {
    return may_answer(board_stones(), game_record.moveCount);
}

}  // namespace quorlan
