#include "tools/bookcheck/book_walk.h"

#include <array>
#include <unordered_map>

#include "book/tree_lookup.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "solver/line_patterns.h"
#include "solver/move_judgement.h"
#include "solver/solver_search.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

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

// Whether a colour stone at the empty (x, y) joins a run of five or more of its own:
// four own stones next to it along one direction, both sides together.
bool joins_five(int x, int y, int colour) {
    for (const auto [dx, dy] : kDirections) {
        int run = 0;
        for (const int sign : {-1, 1})
            for (int k = 1; k <= 4 && on_board(x + sign * k * dx, y + sign * k * dy) &&
                            game_state.board[x + sign * k * dx][y + sign * k * dy] == colour;
                 ++k)
                ++run;
        if (run >= 4) return true;
    }
    return false;
}

void collect_answers(const TreeNode* list, StoneSetKey key,
                     std::unordered_map<StoneSetKey, int, StoneSetKeyHash>& answers, int& conflicts) {
    // Iterative over the depth of the tree, so a deep book cannot exhaust the stack.
    struct Frame {
        const TreeNode* node;
        StoneSetKey key;
    };
    std::vector<Frame> stack{{list, key}};
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        for (const TreeNode* n = f.node; n; n = n->next) {
            if (n->x < 0 || n->x > 14 || n->y < 0 || n->y > 14 || (n->colour != 1 && n->colour != 2))
                continue;
            StoneSetKey k = f.key;
            k.toggle(n->colour, n->x * 15 + n->y);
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

BlackMove black_policy(const BookIndex& index, bool may_have_five) {
    if (game_record.moveCount == 0) return {7, 7, BlackSource::kCentre};
    int x = -1, y = -1;
    if (index.may_answer() && find(x, y, 0) == 1) return {x, y, BlackSource::kBook};
    // Solver(black, white) judges every point for both sides (go, nothing else), then
    // returns kSolverFive at the first point in the order x, then y where its own class is
    // 1, before it looks at white's threats or searches: its move is black's first five
    // point.
    if (may_have_five)
        if (const FivePoints black = five_points(kBlack); black.count > 0)
            return {black.first / 15, black.first % 15, BlackSource::kSolver};
    x = y = -1;
    if (Solver(kBlack, kWhite, 1, x, y) > 0) return {x, y, BlackSource::kSolver};
    if (white_five_points(x, y) == 1) return {x, y, BlackSource::kBlock};
    return {};
}

FivePoints five_points(int colour) {
    // go judges 1 only for a five or an overline pattern, which are all own stones, and
    // only in a window that reaches at most four cells either side of the point, so the
    // matched cells hold the point and joins_five sees them: go is asked only there.
    FivePoints f;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (game_state.board[x][y] == 0 && joins_five(x, y, colour) && makes_five(x, y, colour)) {
                if (f.count++ == 0) f.first = x * 15 + y;
                f.at[x * 15 + y] = true;
            }
    return f;
}

int book_order_conflicts(const TreeNode* root) {
    std::unordered_map<StoneSetKey, int, StoneSetKeyHash> answers;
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

WalkTotals BookWalk::black_to_move(bool may_have_five) {
    WalkTotals t;
    t.positions = 1;
    count_progress(1);
    const BlackMove m = mode_ == WalkMode::kPlain ? black_policy() : black_policy(index_, may_have_five);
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
    if (makes_five(m.x, m.y, kBlack)) {
        t.longest = game_record.moveCount + 1;
        return t;
    }
    if (frontier_ && m.source != BlackSource::kBook && m.source != BlackSource::kCentre) return t;
    play_move(kBlack, m.x, m.y, "null");
    if (game_record.moveCount >= 225) {
        fail("the board is full");
        t.failures = 1;
    } else {
        t.add(white_to_move());
    }
    go_back();
    return t;
}

WalkTotals BookWalk::white_to_move() {
    const BoardStones stones = board_stones();
    if (const auto it = memo_.find(stones.key); it != memo_.end()) return {0, 0, it->second.longest};
    const bool shortcuts = mode_ == WalkMode::kShortcuts;
    FivePoints white, black;
    if (shortcuts) {
        white = five_points(kWhite);
        black = five_points(kBlack);
    }
    WalkTotals t;
    int64_t settled = 0;  // replies answered by black's five without being played
    const bool book_near = shortcuts && index_.some_reply_may_answer(stones, game_record.moveCount);
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            if (game_state.board[x][y] != 0) continue;
            const int z = x * 15 + y;
            // A reply at z that is not white's five leaves black's five points other than
            // z as they are (a white stone changes no run of black stones, and makes no
            // new five point for black), so with one of them left black plays a five:
            // the solver's first step, unless the book may answer first, and then its
            // answer is walked.
            const int black_left = black.count - (black.at[z] ? 1 : 0);
            if (shortcuts && !white.at[z] && black_left > 0) {
                BoardStones after = stones;
                after.key.toggle(kWhite, z);
                ++after.white;
                if (!book_near || !index_.may_answer(after, game_record.moveCount + 1)) {
                    ++settled;
                    continue;
                }
            }
            const bool five = shortcuts ? white.at[z] : makes_five(x, y, kWhite);
            play_move(kWhite, x, y, "null");
            if (five) {
                fail("white makes five");
                t.failures += 1;
            } else {
                t.add(black_to_move(!shortcuts || black_left > 0));
            }
            go_back();
        }
    }
    if (settled > 0) {
        // Each is one black move, the five, with the reply and the five on the board.
        t.add({settled, 0, game_record.moveCount + 2});
        count_progress(settled);
    }
    memo_.emplace(stones.key, t);
    return t;
}

WalkTotals BookWalk::random_line(const std::function<int(const std::vector<int>&)>& pick) {
    WalkTotals t;
    int played = 0;
    for (;;) {
        if (game_state.sideToMove == kBlack) {
            t.positions += 1;
            count_progress(1);
            const BlackMove m = policy();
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
