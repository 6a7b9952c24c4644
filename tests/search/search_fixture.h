#pragma once
// Shared by the search tests: an engine over its own board, positions laid out from two
// lists of points, and a message view that records what the log shows.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ai.h"
#include "engine/pattern_board_check.h"
#include "game/coord.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan::test {

// Points as (x, y): column from the left, row from the top.
using Points = std::vector<std::pair<int, int>>;

// Records the pane and the boxes.
class RecordingView : public MessageView {
  public:
    void append_pane(std::string_view text) override { pane += text; }
    void set_info_line(std::string_view) override {}
    void show_box(std::string_view, std::string_view text) override { boxes.emplace_back(text); }

    // Lines of the pane that start with prefix.
    std::vector<std::string> lines_starting(std::string_view prefix) const {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < pane.size()) {
            std::size_t end = pane.find("\r\n", at);
            if (end == std::string::npos) end = pane.size();
            std::string line = pane.substr(at, end - at);
            if (line.starts_with(prefix)) out.push_back(line);
            at = end + 2;
        }
        return out;
    }
    bool has(std::string_view text) const { return pane.find(text) != std::string::npos; }

    std::string pane;
    std::vector<std::string> boxes;
};

// An engine of its own (not the process-wide one), with the log recorded, debug lines
// off and a budget no test search reaches.
class EngineTest {
  public:
    EngineTest() : board(std::make_unique<EngineBoard>(15)), ai(std::make_unique<AI>(board.get())) {
        set_message_view(&view);
        reset_settings();
        _5.maxSec = 20000;
    }
    ~EngineTest() { set_message_view(nullptr); }

    // Black's and white's points, made alternately from black with the position as the
    // root of a think (ply 0). white may be one shorter than black.
    void lay_out(const Points& black, const Points& white) {
        ai->newGame();
        for (std::size_t i = 0; i < black.size() || i < white.size(); ++i) {
            if (i < black.size()) ai->make_move(cell_index(black[i].first, black[i].second), MoveMode::full);
            if (i < white.size()) ai->make_move(cell_index(white[i].first, white[i].second), MoveMode::full);
        }
        ai->ply_count = 0;
    }

    // A game in move notation ("H8 I9 ..."), black first.
    void lay_out_game(std::string_view moves) {
        ai->newGame();
        std::size_t at = 0;
        while (at + 1 < moves.size()) {
            ai->make_move(cell_index(di_cover_char_1(moves[at]), di_cover_char_2(moves[at + 1])),
                          MoveMode::full);
            at += 3;
        }
        ai->ply_count = 0;
    }

    const PointRecord& at(int x, int y) const { return ai->point_records[cell_index(x, y)]; }

    // The consistency checker's verdict on the engine's position. The checker counts
    // ply_count from the last reset, while a think counts it from its root.
    std::string consistency() {
        const int32_t ply = ai->ply_count;
        ai->ply_count = board->move_count;
        std::string verdict = check_pattern_board(*ai, CheckScope::everything);
        ai->ply_count = ply;
        return verdict;
    }

    RecordingView view;
    std::unique_ptr<EngineBoard> board;
    std::unique_ptr<AI> ai;
};

// A full board without a five for either colour: stripes of two along rows and
// diagonals, alternating down the columns. Cell colour 0 (black) or 1 (white).
inline int striped_colour(int x, int y) {
    return ((x + 2 * y) / 2) % 2;
}

// Every point of the striped board except those in holes, as black's and white's lists.
inline std::pair<Points, Points> striped_board(const Points& holes) {
    Points black, white;
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            bool hole = false;
            for (const auto& h : holes) hole = hole || (h.first == x && h.second == y);
            if (!hole) (striped_colour(x, y) == 0 ? black : white).push_back({x, y});
        }
    }
    return {black, white};
}

}  // namespace quorlan::test
