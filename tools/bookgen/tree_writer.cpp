/*
 * Turns proven positions into bracket text by a depth-first walk, and converts move lists to and
 * from text. Writer plays each move on the shared game board: black_move asks which white replies
 * need the book, white_move looks up black's proven answer to each, and they call each other until
 * no reply is left or no proof is found. Text, counts and unproven paths collect in one BookText.
 * Each step takes its own stone off again, so the board ends empty.
 */
#include "tools/bookgen/tree_writer.h"

#include <algorithm>
#include <unordered_set>

#include "book/board_symmetry.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

constexpr int kCentre = 7 * 15 + 7;

void put(int cell, int colour) {
    game_state.board[cell / 15][cell % 15] = static_cast<uint8_t>(colour);
}

// "(" and the two coordinate characters of a move: '0' + column number, '0' + row number.
void append_move(std::string& out, int cell) {
    // Cell 112 (x 7, y 7) gives "(88". Numbers above 9 run on past the digits in the character
    // set, so 15 becomes '?'.
    out += '(';
    out += static_cast<char>('0' + cell / 15 + 1);
    out += static_cast<char>('0' + 15 - cell % 15);
}

class Writer {
  public:
    Writer(ProofTables& tables, LeafStats& stats, int max_missing, BookText& book)
        : tables_(tables), stats_(stats), max_missing_(max_missing), book_(book) {}

    void write(const std::vector<int>& start) {
        for (auto& column : game_state.board) column.fill(0);
        book_.text.assign(1, '[');
        if (start.empty()) {
            black_move(kCentre, 1);
        } else {
            start_line(start, 0);
        }
        book_.text += ']';
    }

  private:
    // The moves of the start, one node each, then the book below its last (white) move.
    void start_line(const std::vector<int>& start, std::size_t k) {
        const int colour = k % 2 == 0 ? 1 : 2;
        // The last move goes through white_move, so it is written only if its position has a
        // proven answer; the moves before it are written regardless.
        if (k + 1 == start.size()) {
            white_move(start[k], static_cast<int>(k) + 1);
            return;
        }
        append_move(book_.text, start[k]);
        ++book_.nodes;
        put(start[k], colour);
        path_.push_back(start[k]);
        book_.text += '[';
        start_line(start, k + 1);
        book_.text += ']';
        path_.pop_back();
        put(start[k], 0);
    }

    // Black's stone at cell, then the replies that need the book.
    void black_move(int cell, int ply) {
        append_move(book_.text, cell);
        ++book_.nodes;
        // The first stone has ply 1 and counts as depth 0; black's answer to a two-move start has
        // ply 3 and depth 2.
        book_.depth = std::max(book_.depth, ply - 1);
        path_.push_back(cell);
        put(cell, 1);
        const ReplyNeeds needs = replies_needing_book(tables_, cell, stats_);
        for (const uint64_t leaf : needs.leaves) keep_leaf(tables_, leaf);
        book_.leaves.insert(book_.leaves.end(), needs.leaves.begin(), needs.leaves.end());
        if (needs.lost) book_.refuted.push_back(path_);
        // The swap parks the text so far in replies while white_move appends to an empty
        // book_.text. The second swap restores it and leaves the children in replies, so no empty
        // bracket pair is written when every reply was skipped.
        std::string replies;
        std::swap(replies, book_.text);
        for (const int reply : needs.cells) white_move(reply, ply + 1);
        std::swap(replies, book_.text);
        if (!replies.empty()) {
            book_.text += '[';
            book_.text += replies;
            book_.text += ']';
        }
        put(cell, 0);
        path_.pop_back();
    }

    void white_move(int cell, int ply) {
        put(cell, 2);
        path_.push_back(cell);
        const CanonicalKey ck = canonical_key();
        // The key is marked on the first visit, whatever the outcome. After black's centre, white
        // at 97 and at 127 mirror each other, so the second adds no node and is not counted as
        // open or refuted again.
        if (written_.insert(ck.key).second) {
            if (const uint8_t* answer = tables_.proven.find(ck.key)) {
                int x = 0;
                int y = 0;
                spin_point(*answer / 15, *answer % 15, x, y,
                           get_spin_type_back(ck.type));  // (canonical → board)
                append_move(book_.text, cell);
                ++book_.nodes;
                book_.text += "[";
                black_move(cell_index(x, y), ply + 1);
                book_.text += "]";
            } else if (tables_.disproven.contains(ck.key)) {
                book_.refuted.push_back(path_);
            } else if (++book_.open <= max_missing_) {
                // open is raised before the comparison and keeps counting past the limit: with
                // max_missing 2 and five open positions, open ends at 5 and two paths are listed.
                book_.missing.push_back(path_);
            }
        }
        path_.pop_back();
        put(cell, 0);
    }

    ProofTables& tables_;
    LeafStats& stats_;
    int max_missing_;
    BookText& book_;
    std::vector<int> path_;
    std::unordered_set<uint64_t> written_;
};

}  // namespace

BookText write_book_text(ProofTables& tables, LeafStats& stats, int max_missing,
                         const std::vector<int>& start) {
    BookText book;
    Writer(tables, stats, max_missing, book).write(start);
    return book;
}

bool moves_from_text(std::string_view text, std::vector<int>& moves) {
    std::vector<bool> used(225, false);
    moves.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        if (at + 1 >= text.size()) return false;
        const char c = text[at];
        const char r = text[at + 1];
        // A move is exactly two characters followed by a space or the end, so "H8I8" is refused.
        // On any refusal, moves keeps the cells read before it.
        if (at + 2 < text.size() && text[at + 2] != ' ') return false;
        int x = -1;
        if (c >= 'A' && c <= 'O') x = c - 'A';
        int y = -1;
        // Row 8 gives y 7, so "H8" is cell 112. Letters carry on after 9: 'a' is row 10 with y 5,
        // and 'f' is row 15 with y 0.
        if (r >= '1' && r <= '9') y = 15 - (r - '0');  // rows count from the bottom
        if (r >= 'a' && r <= 'f') y = 5 - (r - 'a');
        if (x < 0 || y < 0 || used[cell_index(x, y)]) return false;
        used[cell_index(x, y)] = true;
        moves.push_back(cell_index(x, y));
        at += 2;
    }
    return true;
}

std::string moves_text(const std::vector<int>& moves) {
    std::string text;
    for (const int cell : moves) {
        if (!text.empty()) text += ' ';
        text += column_char(cell / 15);
        text += row_char(cell % 15);
    }
    return text;
}

}  // namespace quorlan
