// The engine's searches on small positions: immediate wins and forced blocks at the
// root, the threat search, alpha-beta's early answers, the iteration bounds, the stop
// request, and determinism of a fixed-depth think.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "engine/alpha_beta.h"
#include "engine/iterative_deepening.h"
#include "engine/pattern_tables.h"
#include "engine/search_primitives.h"
#include "engine/threat_search.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "search_fixture.h"

namespace quorlan {
namespace {

using test::EngineTest;
using test::Points;

// A middle game from engine self-play, black to move.
constexpr const char* kMiddleGame = "H8 J9 H7 J7 I9 Ia K8 H9 G8 J8 Ja G7 J6 I6";

// Black wins by fours: (7, 7) forces (8, 6), after which (7, 8) is a double four.
const Points kFoursBlack = {{6, 8}, {5, 9}, {4, 10}, {7, 5}, {7, 6}, {8, 9}, {9, 10}, {10, 11}};
const Points kFoursWhite = {{3, 11}, {7, 4}, {11, 12}, {0, 0}, {14, 0}, {0, 14}, {14, 14}, {14, 7}};

// The line that ends each iteration (its result, or its break), without the seconds,
// which vary from run to run.
std::vector<std::string> depth_lines(const test::RecordingView& view) {
    static const std::regex iteration(R"(mm:depth \d+-\d+ (best\[..\] val|break at) .*)");
    std::vector<std::string> lines;
    for (const std::string& l : view.lines_starting("mm:depth ")) {
        if (std::regex_match(l, iteration)) lines.push_back(l.substr(0, l.rfind(" sec ")));
    }
    return lines;
}

TEST(Think, PlaysAFivePointAtOnce) {
    EngineTest t;
    t.lay_out({{4, 3}, {5, 3}, {6, 3}, {7, 3}, {0, 14}}, {{3, 9}, {4, 9}, {5, 9}, {14, 14}, {0, 7}});
    std::string note;
    EXPECT_EQ(t.ai->think(note), cell_index(3, 3));
    EXPECT_EQ(note, "mm");
    const std::vector<std::string> lines = depth_lines(t.view);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "mm:depth 2-0 best[Dc] val 30000[赢ing] node 1");
    EXPECT_TRUE(t.view.has("BESTLINE[1]:[Dc]\r\n"));
}

TEST(Think, ASingleForcedBlockEndsAfterDepthTwo) {
    EngineTest t;
    _5.debuginfo = 1;
    t.lay_out({{2, 9}, {7, 7}, {9, 5}, {0, 0}}, {{3, 9}, {4, 9}, {5, 9}, {6, 9}});
    std::string note;
    EXPECT_EQ(t.ai->think(note), cell_index(7, 9));
    EXPECT_TRUE(t.view.has("mm:terminate moveCount 1\r\n"));
    const std::vector<std::string> lines = depth_lines(t.view);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("mm:depth 2-0 best[H6] val ")) << lines[0];
    EXPECT_TRUE(t.view.has("mm:fs break  1 "));
    EXPECT_EQ(t.consistency(), "");
}

TEST(Think, FindsTheWinByFoursInTheFirstIteration) {
    EngineTest t;
    t.lay_out(kFoursBlack, kFoursWhite);
    std::string note;
    const uint16_t m = t.ai->think(note);
    const std::vector<std::string> lines = depth_lines(t.view);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[赢ing]"), std::string::npos) << lines[0];
    EXPECT_GE(t.at(cell_x(m), cell_y(m)).point_type[0], kTypeFour);
}

TEST(ThreatSearch, WinsByContinuousFoursAndRestoresTheBoard) {
    EngineTest t;
    t.lay_out(kFoursBlack, kFoursWhite);
    const uint64_t hash = t.board->hash;
    t.ai->vc_side = 0;
    t.ai->vc_limit = 38;
    // (7, 7), the block (8, 6), then an open-four point for black at ply 2.
    EXPECT_EQ(vc(*t.ai, true), 29998 - 2);
    EXPECT_EQ(t.board->hash, hash);
    EXPECT_EQ(t.ai->ply_count, 0);
    EXPECT_EQ(t.consistency(), "");

    // The win is stored, and a second call answers from the table without moves.
    t.ai->nodes = 0;
    EXPECT_EQ(vc(*t.ai, true), 29996);
    EXPECT_EQ(t.ai->nodes, 1);
}

TEST(ThreatSearch, GivesUpWithoutAFourPoint) {
    EngineTest t;
    t.lay_out({{7, 7}, {5, 5}}, {{8, 8}, {10, 10}});
    t.ai->ply_count = 3;
    t.ai->max_ply = 0;
    t.ai->vc_side = t.board->side_to_move;
    t.ai->vc_limit = 41;
    ASSERT_EQ(t.ai->type_count[0][7] + t.ai->type_count[0][8] + t.ai->type_count[0][9], 0);
    EXPECT_EQ(vc(*t.ai, true), 0);
    EXPECT_EQ(t.ai->max_ply, 3);
}

TEST(ThreatSearch, BlocksThePendingFourFirst) {
    // White has a four pending at (7, 9); black to move blocks, after which white has no
    // further four: no verdict.
    EngineTest t;
    t.lay_out({{2, 9}, {7, 7}, {9, 5}, {0, 0}}, {{3, 9}, {4, 9}, {5, 9}, {6, 9}});
    t.ai->vc_side = 1;
    t.ai->vc_limit = 38;
    EXPECT_EQ(vc(*t.ai, true), 0);
    EXPECT_EQ(t.ai->max_ply, 1);
    EXPECT_EQ(t.consistency(), "");
}

TEST(AlphaBeta, AnswersBeforeTheTableWhenTheWindowLiesAboveEveryScore) {
    EngineTest t;
    t.lay_out_game(kMiddleGame);
    t.ai->ply_count = 1;
    EXPECT_EQ(alpha_beta(*t.ai, 3.0f, 29998, 30005, true), 29998);
    EXPECT_EQ(t.ai->nodes, 1);
    EXPECT_EQ(t.ai->expanded, 0);
}

TEST(AlphaBeta, AFivePointWinsBeforeDepthOrTable) {
    EngineTest t;
    t.lay_out({{4, 3}, {5, 3}, {6, 3}, {7, 3}, {0, 14}}, {{3, 9}, {4, 9}, {5, 9}, {14, 14}, {0, 7}});
    t.ai->ply_count = 3;
    EXPECT_EQ(alpha_beta(*t.ai, 5.0f, -1000, 1000, true), 29997);
    EXPECT_EQ(t.ai->max_ply, 3);
    EXPECT_EQ(t.ai->expanded, 0);
}

TEST(Deepen, RunsNoDeeperThanTheEmptyCellsPlusTwo) {
    EngineTest t;
    // Six isolated holes in a board without fives: no line can reach five.
    const auto [black, white] = test::striped_board({{1, 1}, {13, 1}, {1, 13}, {3, 7}, {7, 7}, {11, 7}});
    t.lay_out(black, white);
    std::string note;
    const uint16_t m = t.ai->think(note);
    EXPECT_TRUE(is_empty_cell(*t.board, m));
    const std::vector<std::string> lines = depth_lines(t.view);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("mm:depth 8-")) << lines.back();
    EXPECT_EQ(lines.size(), 7u);
}

TEST(Deepen, TheStopRequestCountsFromIterationFive) {
    EngineTest t;
    t.lay_out_game(kMiddleGame);
    t.ai->max_depth = 7;
    game_state.stopRequest = 1;
    std::string note;
    const uint16_t m = t.ai->think(note);
    game_state.stopRequest = 0;

    const std::vector<std::string> lines = depth_lines(t.view);
    ASSERT_EQ(lines.size(), 4u);  // depths 2, 3, 4 and the break of 5
    EXPECT_TRUE(lines[2].starts_with("mm:depth 4-")) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("mm:depth 5-[0-9]+ break at 0 node [0-9]+")))
        << lines[3];
    // The move of iteration 4 stands.
    const std::string played = {'[', column_char(cell_x(m)), row_char(cell_y(m)), ']'};
    EXPECT_NE(lines[2].find(played), std::string::npos) << lines[2];
    EXPECT_EQ(t.consistency(), "");
}

TEST(Deepen, BestLinesOfAnIterationRiseStrictly) {
    EngineTest t;
    // At depth 2 the first move (Gb) is overtaken by the second (G7).
    t.lay_out_game("H8 I9 I7 G9 J8 G8 J9 J7 H6 K9 I6 Ga");
    t.ai->max_depth = 3;
    std::string note;
    t.ai->think(note);
    const std::regex best(R"(mm:depth (\d+)-\d+ best\[..-\d+\] val (-?\d+) node .*)");
    int depth = 0, last = 0, in_iteration = 0, most = 0;
    for (const std::string& line : t.view.lines_starting("mm:depth ")) {
        std::smatch mt;
        if (!std::regex_match(line, mt, best)) continue;
        const int d = std::stoi(mt[1]), v = std::stoi(mt[2]);
        if (d == depth) {
            EXPECT_GT(v, last) << line;
            ++in_iteration;
        } else {
            in_iteration = 1;
        }
        most = std::max(most, in_iteration);
        depth = d;
        last = v;
    }
    EXPECT_GE(most, 2) << t.view.pane;
}

TEST(Deepen, ASearchOfFixedDepthIsDeterministic) {
    EngineTest t;
    t.ai->max_depth = 6;
    std::string note;
    t.lay_out_game(kMiddleGame);
    const uint64_t hash = t.board->hash;
    const uint16_t first = t.ai->think(note);
    const int32_t nodes = t.ai->nodes;
    const std::vector<std::string> lines = depth_lines(t.view);
    EXPECT_EQ(t.board->hash, hash);
    EXPECT_EQ(t.board->move_count, 14);
    EXPECT_EQ(t.consistency(), "");
    // With debugging off only the depth lines and the best line are written.
    for (std::size_t at = 0; at < t.view.pane.size();) {
        const std::size_t end = t.view.pane.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = t.view.pane.substr(at, end - at);
        EXPECT_TRUE(line.starts_with("mm:depth ") || line.starts_with("BESTLINE[")) << line;
        at = end + 2;
    }

    t.view.pane.clear();
    t.lay_out_game(kMiddleGame);
    EXPECT_EQ(t.ai->think(note), first);
    EXPECT_EQ(t.ai->nodes, nodes);
    EXPECT_EQ(depth_lines(t.view), lines);
}

TEST(Deepen, TheTimeLimitEndsTheThink) {
    EngineTest t;
    _5.maxSec = 1;
    t.lay_out({{7, 7}}, {{8, 8}});
    std::string note;
    const int32_t start = clock_ms();
    const uint16_t m = t.ai->think(note);
    EXPECT_LT(clock_ms() - start, 10000);
    EXPECT_TRUE(is_empty_cell(*t.board, m));
    EXPECT_TRUE(t.view.has(" break at ") || !t.view.lines_starting("mm:depth ").empty());
    EXPECT_LT(depth_lines(t.view).size(), 62u);
}

}  // namespace
}  // namespace quorlan
