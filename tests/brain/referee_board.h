#pragma once
// The scripted manager's own board: it reads a brain's answer as a point, refuses an
// illegal one and sees a five, independently of the program's game code.

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace quorlan::testing {

struct RefPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(RefPoint, RefPoint) = default;
};

// "X,Y" exactly, as a brain answers a move.
inline std::optional<RefPoint> parse_answer(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    RefPoint p;
    const char* end = text.data() + text.size();
    auto [a, ea] = std::from_chars(text.data(), text.data() + comma, p.x);
    auto [b, eb] = std::from_chars(text.data() + comma + 1, end, p.y);
    if (ea != std::errc() || eb != std::errc() || a != text.data() + comma || b != end) return std::nullopt;
    return p;
}

class RefereeBoard {
  public:
    // False, and nothing changes, for a point off the board or taken.
    bool place(RefPoint p, int colour) {
        if (p.x < 0 || p.x >= 15 || p.y < 0 || p.y >= 15 || cells_[p.x][p.y] != 0) return false;
        cells_[p.x][p.y] = colour;
        ++stones_;
        return true;
    }
    // Whether the stone at p stands in a line of five or more.
    bool five_through(RefPoint p) const {
        const int c = cells_[p.x][p.y];
        static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (const auto& d : kDirections) {
            int run = 1;
            for (int sign : {1, -1}) {
                for (int k = 1; k < 5; ++k) {
                    const int x = p.x + sign * k * d[0];
                    const int y = p.y + sign * k * d[1];
                    if (x < 0 || x >= 15 || y < 0 || y >= 15 || cells_[x][y] != c) break;
                    ++run;
                }
            }
            if (run >= 5) return true;
        }
        return false;
    }
    int stones() const { return stones_; }
    int at(int x, int y) const { return cells_[x][y]; }

  private:
    std::array<std::array<int, 15>, 15> cells_{};
    int stones_ = 0;
};

}  // namespace quorlan::testing
