#pragma once
// The check that the sure-win book keeps its promise: from a start position, black
// plays as the program does (the book, else the solver, else the block of white's only
// five point) against every white reply, every time, until black has five. Every line
// where black has no move, or white gets five first, is a failure.
//
// The walk runs on the program's own record, board, lookup and solver, which are
// process-wide: one walk per process. Positions with white to move are memoised by the
// stones on the board; that is sound because black's choice depends only on the board
// once the book gives every stone set a single answer (book_order_conflicts).
//
// Two shortcuts leave the walk's results as they are and save most of its lookups and
// solver calls: find is asked only where the book index says it may answer, and a reply
// after which black still has a five point is counted as the five it leads to.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "book/tree_node.h"
#include "tools/bookcheck/book_index.h"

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
// The same move, found with less work: find only where the index says the book may
// answer, and black's first five point (in the order x, then y) without a solver call
// where the solver would answer with it. may_have_five false says black is known to
// have no five point, so none is looked for (were it wrong, the solver would still find
// the five: it costs time only).
BlackMove black_policy(const BookIndex& index, bool may_have_five = true);

// The empty cells where a colour stone makes five or more (go judges 1), and the first
// of them in the order x, then y (the one the solver plays), -1 when there is none.
struct FivePoints {
    int count = 0;
    int first = -1;
    std::array<bool, 225> at{};  // by cell x * 15 + y
};
FivePoints five_points(int colour);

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

// kPlain walks every reply with the plain policy: the reference the shortcuts must agree
// with, and the measure of what they save.
enum class WalkMode { kShortcuts, kPlain };

// Walks every white reply from the record as it stands with white to move, and
// everything below. report receives each failing line ("H8 I8 ... : why"). The index
// must be built from the book in SureWinTree and outlive the walk.
class BookWalk {
  public:
    BookWalk(std::function<void(const std::string&)> report, const BookIndex& index,
             WalkMode mode = WalkMode::kShortcuts)
        : report_(std::move(report)), index_(index), mode_(mode) {}

    // White to move: every empty point in turn, and black's answer below it.
    WalkTotals white_to_move();
    // Black to move: black's move, then white_to_move. Undoes its moves.
    WalkTotals black_to_move() { return black_to_move(true); }
    // One line only: white's replies chosen by pick (a point index x * 15 + y among the
    // empty points it is given), to the end of the game.
    WalkTotals random_line(const std::function<int(const std::vector<int>&)>& pick);

    // Black's move as this walk asks for it.
    BlackMove policy() const { return mode_ == WalkMode::kPlain ? black_policy() : black_policy(index_); }

    std::size_t memo_size() const { return memo_.size(); }
    void report_failure(const std::string& line) { report_(line); }
    // Positions counted as they are walked go to counter as well (relaxed adds), so that
    // a long task can be watched while it runs; null for none.
    void set_progress(std::atomic<int64_t>* counter) { progress_ = counter; }
    // The frontier check: black's moves from the book are walked as always, a move from
    // the solver or a block ends the line there, once black has it. So every white reply
    // at every position of the book gets an answer, and nothing more is walked.
    void set_frontier(bool frontier) { frontier_ = frontier; }
    void count_progress(int64_t positions) {
        if (progress_) progress_->fetch_add(positions, std::memory_order_relaxed);
    }

  private:
    WalkTotals black_to_move(bool may_have_five);
    void fail(const std::string& why) { report_(record_text() + " : " + why); }

    std::function<void(const std::string&)> report_;
    const BookIndex& index_;
    WalkMode mode_;
    std::atomic<int64_t>* progress_ = nullptr;
    bool frontier_ = false;
    // Keyed by the stones on the board with white to move.
    std::unordered_map<StoneSetKey, WalkTotals, StoneSetKeyHash> memo_;
};

}  // namespace quorlan
