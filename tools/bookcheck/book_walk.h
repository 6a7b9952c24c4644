#pragma once
// The check that the sure-win book keeps its promise: from a start position, black
// plays as the program does (the book, else the solver, else the block of white's only
// five point) against every white reply, every time, until black has five. Every line
// where black has no move, or white gets five first, is a failure.
//
// The walk runs on the program's own record, board, lookup and solver, which are
// process-wide: one walk per process. Positions with white to move are memoised by the
// stones on the board; that is sound because black's choice depends only on the board
// once the book gives every stone set a single answer (book_is_order_free).

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "book/tree_node.h"

namespace quorlan {

// Where black's move came from; kNone is a failure.
enum class BlackSource { kNone, kCentre, kBook, kSolver, kBlock };

struct BlackMove {
    int x = -1;
    int y = -1;
    BlackSource source = BlackSource::kNone;
};

// Black's move for the game record as it stands, as the computer chooses it.
BlackMove black_policy();

// A book in which two move orders of the same stones lead to different black answers
// would make black's play depend on the order; the walk's memo would then be unsound.
// Returns the number of stone sets with conflicting answers (0 for a usable book).
int book_order_conflicts(const TreeNode* root);

// The record as move notation, "H8 I8 I7".
std::string record_text();

struct WalkTotals {
    int64_t positions = 0;  // black moves chosen (positions with black to move)
    int64_t failures = 0;   // lines on which black failed
    int longest = 0;        // most stones on the board when a line ended in black's five
    void add(const WalkTotals& o) {
        positions += o.positions;
        failures += o.failures;
        if (o.longest > longest) longest = o.longest;
    }
};

// Walks every white reply from the record as it stands with white to move, and
// everything below. report receives each failing line ("H8 I8 ... : why").
class BookWalk {
  public:
    explicit BookWalk(std::function<void(const std::string&)> report) : report_(std::move(report)) {}

    // White to move: every empty point in turn, and black's answer below it.
    WalkTotals white_to_move();
    // Black to move: black's move, then white_to_move. Undoes its moves.
    WalkTotals black_to_move();
    // One line only: white's replies chosen by pick (a point index x * 15 + y among the
    // empty points it is given), to the end of the game.
    WalkTotals random_line(const std::function<int(const std::vector<int>&)>& pick);

    std::size_t memo_size() const { return memo_.size(); }
    void report_failure(const std::string& line) { report_(line); }

  private:
    struct Key {
        uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.a ^ (k.b * 0x9E3779B97F4A7C15ull));
        }
    };
    Key key() const;
    void fail(const std::string& why) { report_(record_text() + " : " + why); }

    std::function<void(const std::string&)> report_;
    std::unordered_map<Key, WalkTotals, KeyHash> memo_;
};

}  // namespace quorlan
