#pragma once
// The questions the search asks the pattern layer about points: which candidate cell has
// a given type, which is best by line scores, where a four completes five, and which
// cells answer a four or an open four.
//
// A candidate cell is an empty playing cell with a stone among its near_offsets
// (near_count > 0). Box order visits the board's search box column by column, columns
// min_x..max_x and within each the rows min_y..max_y, that is by ascending index within
// the box. Index 0 is a wall, so 0 stands for "no cell".

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/pattern_board.h"

namespace quorlan {

// An ordered set of engine cell indices without duplicates, read in ascending order.
// Fixed storage, one bit per index, so inserting never allocates.
class CellSet {
  public:
    void clear() { words_.fill(0); }
    void insert(uint16_t index) { words_[index >> 6] |= uint64_t{1} << (index & 63); }
    bool contains(uint16_t index) const { return (words_[index >> 6] >> (index & 63)) & 1; }
    int size() const {
        int n = 0;
        for (uint64_t w : words_) n += std::popcount(w);
        return n;
    }
    bool empty() const { return size() == 0; }

    // Ascending indices.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = uint16_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = uint16_t;

        Iterator(const CellSet* set, int word, uint64_t rest) : set_(set), word_(word), rest_(rest) {
            settle();
        }
        uint16_t operator*() const { return static_cast<uint16_t>(word_ * 64 + std::countr_zero(rest_)); }
        Iterator& operator++() {
            rest_ &= rest_ - 1;
            settle();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return word_ == o.word_ && rest_ == o.rest_; }

      private:
        void settle() {
            while (rest_ == 0 && word_ + 1 < kWords) rest_ = set_->words_[++word_];
            if (rest_ == 0) word_ = kWords;
        }
        const CellSet* set_;
        int word_;
        uint64_t rest_;
    };
    Iterator begin() const { return Iterator(this, 0, words_[0]); }
    Iterator end() const { return Iterator(this, kWords, 0); }

  private:
    static constexpr int kWords = kCellArea / 64;
    std::array<uint64_t, kWords> words_{};
};

// The first candidate cell in box order whose point_type[colour] is type; 0 if none.
uint16_t find_point_of_type(const PatternBoard& pb, int colour, int type);

// The candidate cell with the largest line_score[0] + line_score[1]; the first in box
// order among equals; 0 if there is no candidate cell.
uint16_t best_line_point(const PatternBoard& pb);

// The empty cell that completes five for colour on the line of a four through index.
// When no such cell is found on that line it writes "ERROR!" to standard error (standard
// output is the tournament brain's protocol channel) and
// answers find_point_of_type(colour, 11).
uint16_t five_point(const PatternBoard& pb, uint16_t index, int colour);

// Inserts into set index itself and the cells that answer colour's four or open-four
// threat at index.
void four_defences(const PatternBoard& pb, uint16_t index, int colour, CellSet& set);

// Sets root_mark to 0 in the record of every playing cell.
void clear_root_marks(PatternBoard& pb);

}  // namespace quorlan
