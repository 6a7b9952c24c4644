#include "tools/bookcheck/book_walk.h"

#include <array>
#include <random>
#include <unordered_map>

#include "book/tree_lookup.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "solver/solver_search.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

// Keys of the memo: two independent 64-bit keys per (colour, point), so that a
// collision needs 128 bits to agree.
struct MemoKeys {
    std::array<std::array<uint64_t, 225>, 2> a{}, b{};
    MemoKeys() {
        std::mt19937_64 random(0x51A7E5EEDull);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 225; ++i) {
                a[c][i] = random();
                b[c][i] = random();
            }
    }
};
const MemoKeys memo_keys;

bool makes_five(int x, int y, int colour) {
    return go(x, y, colour, colour == kBlack ? kWhite : kBlack) == 1;
}

// White's five points, up to two.
int white_five_points(int& x, int& y) {
    int count = 0;
    for (int px = 0; px < 15; ++px)
        for (int py = 0; py < 15; ++py)
            if (game_state.board[px][py] == 0 && makes_five(px, py, kWhite)) {
                if (count++ == 0) x = px, y = py;
                if (count > 1) return count;
            }
    return count;
}

// The stones of a tree path as a 128-bit key, built up node by node.
struct PathKey {
    uint64_t a = 0, b = 0;
    bool operator==(const PathKey&) const = default;
};
struct PathKeyHash {
    std::size_t operator()(const PathKey& k) const {
        return static_cast<std::size_t>(k.a ^ (k.b * 0x9E3779B97F4A7C15ull));
    }
};

void collect_answers(const TreeNode* list, PathKey key,
                     std::unordered_map<PathKey, int, PathKeyHash>& answers, int& conflicts) {
    // Iterative over the depth of the tree, so a deep book cannot exhaust the stack.
    struct Frame {
        const TreeNode* node;
        PathKey key;
    };
    std::vector<Frame> stack{{list, key}};
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        for (const TreeNode* n = f.node; n; n = n->next) {
            if (n->x < 0 || n->x > 14 || n->y < 0 || n->y > 14 || (n->colour != 1 && n->colour != 2))
                continue;
            const int c = n->colour - 1;
            const int i = n->x * 15 + n->y;
            const PathKey k{f.key.a ^ memo_keys.a[c][i], f.key.b ^ memo_keys.b[c][i]};
            // After a white node black is to move: the answer is its first reply.
            if (n->colour == kWhite && n->child) {
                const int answer = n->child->x * 15 + n->child->y;
                const auto [it, inserted] = answers.emplace(k, answer);
                if (!inserted && it->second != answer) ++conflicts;
            }
            if (n->child) stack.push_back({n->child, k});
        }
    }
}

}  // namespace

BlackMove black_policy() {
    BlackMove m;
    if (game_record.moveCount == 0) {
        m = {7, 7, BlackSource::kCentre};
        return m;
    }
    int x = -1, y = -1;
    if (find(x, y, 0) == 1) return {x, y, BlackSource::kBook};
    x = y = -1;
    if (Solver(kBlack, kWhite, 1, x, y) > 0) return {x, y, BlackSource::kSolver};
    if (white_five_points(x, y) == 1) return {x, y, BlackSource::kBlock};
    return m;
}

int book_order_conflicts(const TreeNode* root) {
    std::unordered_map<PathKey, int, PathKeyHash> answers;
    int conflicts = 0;
    collect_answers(root, {}, answers, conflicts);
    return conflicts;
}

std::string record_text() {
    std::string text;
    for (int i = 1; i <= game_record.moveCount; ++i) {
        if (!text.empty()) text += ' ';
        text += column_char(game_record.moves[i].x);
        text += row_char(game_record.moves[i].y);
    }
    return text;
}

BookWalk::Key BookWalk::key() const {
    Key k;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (const int c = game_state.board[x][y]) {
                k.a ^= memo_keys.a[c - 1][x * 15 + y];
                k.b ^= memo_keys.b[c - 1][x * 15 + y];
            }
    return k;
}

WalkTotals BookWalk::black_to_move() {
    WalkTotals t;
    t.positions = 1;
    const BlackMove m = black_policy();
    if (m.source == BlackSource::kNone) {
        fail("black has no move");
        t.failures = 1;
        return t;
    }
    if (m.x < 0 || m.x > 14 || m.y < 0 || m.y > 14 || game_state.board[m.x][m.y] != 0) {
        fail("black's move is not a legal point");
        t.failures = 1;
        return t;
    }
    const bool five = makes_five(m.x, m.y, kBlack);
    play_move(kBlack, m.x, m.y, "null");
    if (five) {
        t.longest = game_record.moveCount;
    } else if (game_record.moveCount >= 225) {
        fail("the board is full");
        t.failures = 1;
    } else {
        t.add(white_to_move());
    }
    go_back();
    return t;
}

WalkTotals BookWalk::white_to_move() {
    const Key k = key();
    if (const auto it = memo_.find(k); it != memo_.end()) return {0, 0, it->second.longest};
    WalkTotals t;
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            if (game_state.board[x][y] != 0) continue;
            const bool five = makes_five(x, y, kWhite);
            play_move(kWhite, x, y, "null");
            if (five) {
                fail("white makes five");
                t.failures += 1;
            } else {
                t.add(black_to_move());
            }
            go_back();
        }
    }
    memo_.emplace(k, t);
    return t;
}

WalkTotals BookWalk::random_line(const std::function<int(const std::vector<int>&)>& pick) {
    WalkTotals t;
    int played = 0;
    for (;;) {
        if (game_state.sideToMove == kBlack) {
            t.positions += 1;
            const BlackMove m = black_policy();
            if (m.source == BlackSource::kNone || m.x < 0 || m.x > 14 || m.y < 0 || m.y > 14 ||
                game_state.board[m.x][m.y] != 0) {
                fail("black has no move");
                t.failures = 1;
                break;
            }
            const bool five = makes_five(m.x, m.y, kBlack);
            play_move(kBlack, m.x, m.y, "null");
            ++played;
            if (five) {
                t.longest = game_record.moveCount;
                break;
            }
        } else {
            std::vector<int> empty;
            for (int i = 0; i < 225; ++i)
                if (game_state.board[i / 15][i % 15] == 0) empty.push_back(i);
            if (empty.empty()) {
                fail("the board is full");
                t.failures = 1;
                break;
            }
            const int p = pick(empty);
            const bool five = makes_five(p / 15, p % 15, kWhite);
            play_move(kWhite, p / 15, p % 15, "null");
            ++played;
            if (five) {
                fail("white makes five");
                t.failures = 1;
                break;
            }
        }
    }
    while (played-- > 0) go_back();
    return t;
}

}  // namespace quorlan
