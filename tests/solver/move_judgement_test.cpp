#include "solver/move_judgement.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "solver/line_patterns.h"
#include "solver_fixture.h"

namespace quorlan {
namespace {

using MoveJudgement = SolverFixture;

std::vector<std::string> five_points(const Glist& g) {
    std::vector<std::string> list;
    for (int k = 0; k < g.Cn5; ++k) list.push_back(point_text(g.points[k] / 15, g.points[k] % 15));
    return list;
}

// The threat classes, with the direction that decides each. Directions: 0 vertical,
// 2 horizontal. Rows count from the bottom, so "K7" lies below "K8".
TEST_F(MoveJudgement, GoClassifiesTheStoneByItsLines) {
    struct Case {
        const char* name;
        const char* moves;
        const char* at;
        int colour;
        int cls;
        int direction;  // the direction checked below
        int code;
        int link3_num;
        std::vector<std::string> fives;
    };
    const Case cases[] = {
        {"lone stone", "", "H8", 1, 0, 2, -1, 0, {}},
        {"five", "H8 A1 I8 O1 J8 Af K8 Of", "L8", 1, 1, 2, 10, 0, {}},
        {"six stones within reach make an overline",
         "H8 G8 I8 A1 J8 O1 K8 Af M8 Of",
         "L8",
         1,
         1,
         2,
         4,
         0,
         {}},
        {"a sixth stone beyond reach still reads as five",
         "I8 A1 J8 O1 K8 Af L8 Of M8 Hf",
         "H8",
         1,
         1,
         2,
         10,
         0,
         {}},
        {"three open on both sides", "H8 A1 I8 O1", "J8", 1, 2, 2, 0, 2, {}},
        {"three with one free cell on one side", "H8 F8 I8 A1", "J8", 1, 2, 2, 0, 1, {}},
        {"split three", "H8 A1 J8 O1", "K8", 1, 2, 2, 2, 0, {}},
        {"two live threes", "H8 A1 I8 O1 J6 Af J7 Of", "J8", 1, 3, 0, 0, 2, {}},
        {"four blocked at one end", "H8 G8 I8 A1 J8 O1", "K8", 1, 4, 2, 9, 0, {"L8"}},
        {"four and live three", "H8 G8 I8 A1 J8 O1 K6 Af K7 Of", "K8", 1, 5, 2, 9, 0, {"L8"}},
        {"open four", "H8 A1 I8 O1 J8 Af", "K8", 1, 6, 2, 9, 0, {"G8", "L8"}},
        {"double four", "H8 G8 I8 K9 J8 A1 K5 O1 K6 Af K7 Of", "K8", 1, 6, 0, 9, 0, {"K4", "L8"}},
        {"white's open four", "A1 H8 O1 I8 Af J8", "K8", 2, 6, 2, 9, 0, {"G8", "L8"}},
        {"four against the bottom edge", "A1 O1 A2 Of A3 Hf", "A4", 1, 4, 0, 5, 0, {"A5"}},
        {"three from the edge is sleeping", "A8 O1 B8 Of", "C8", 1, 0, 2, 11, 0, {}},
        {"window of four cells between edge and stone", "A8 D8 B8 O1", "C8", 1, 0, 2, -1, 0, {}},
        {"five along the top edge", "Af O1 Bf Of Cf H1 Df O8", "Ef", 1, 1, 2, 10, 0, {}},
        {"five on the long diagonal", "A1 H8 B2 O1 C3 Of D4 Af", "E5", 1, 1, 3, 10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up(c.moves);
        const Board before = game_state.board;
        const Coord p = point(c.at);
        EXPECT_EQ(go(p.x, p.y, c.colour, other_colour(c.colour)), c.cls);
        EXPECT_EQ(glist.code[c.direction], c.code);
        EXPECT_EQ(glist.link3_num[c.direction], c.link3_num);
        if (c.cls >= 4) {
            EXPECT_EQ(five_points(glist), c.fives);
        }
        EXPECT_EQ(game_state.board, before);
    }
    EXPECT_TRUE(view.boxes.empty());
}

TEST_F(MoveJudgement, GoCountsThreatsPerDirection) {
    set_up("H8 A1 I8 O1 J6 Af J7 Of");
    const Coord p = point("J8");
    ASSERT_EQ(go(p.x, p.y, 1, 2), 3);
    EXPECT_EQ(glist.K3, 2);
    EXPECT_EQ(glist.kind[0], 3);
    EXPECT_EQ(glist.kind[2], 3);

    set_up("Af O1 Bf Of Ce H1 Cd O8");  // Cf closes two threes against the top corner
    const Coord q = point("Cf");
    ASSERT_EQ(go(q.x, q.y, 1, 2), 0);
    EXPECT_EQ(glist.KS3, 2);
    EXPECT_EQ(glist.code[0], 11);
    EXPECT_EQ(glist.kind[0], 0);
}

// The judged stone's pattern starts pos cells back from it: the defence points of a
// three read from pos and the offsets.
TEST_F(MoveJudgement, PosPlacesThePatternOnTheLine) {
    set_up("H8 F8 I8 A1");
    const Coord p = point("J8");
    ASSERT_EQ(go(p.x, p.y, 1, 2), 2);
    EXPECT_EQ(glist.pos[2], 3);  // the pattern ". X X X . ." starts at G8
    EXPECT_EQ(std::string(pattern_name(glist, 2)), "跳活三");
}

TEST_F(MoveJudgement, RefusedPointsLeaveTheJudgementAlone) {
    set_up("H8 A1 I8 O1 J8 Af");
    const Coord k8 = point("K8");
    ASSERT_EQ(go(k8.x, k8.y, 1, 2), 6);
    const Glist kept = glist;
    const Board before = game_state.board;

    const Coord h8 = point("H8");
    EXPECT_EQ(go(h8.x, h8.y, 1, 2), -1);
    EXPECT_TRUE(view.boxes.empty()) << "an occupied point is no error";

    struct Case {
        int x, y;
        const char* text;
    };
    const Case off_board[] = {{15, 0, "go:x y  15  0 error\r\n"},
                              {-1, 7, "go:x y  -1  7 error\r\n"},
                              {3, 200, "go:x y  3  200 error\r\n"}};
    for (const Case& c : off_board) {
        view.boxes.clear();
        EXPECT_EQ(go(c.x, c.y, 1, 2), -1);
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].first, "F5_PRINT_P");
        EXPECT_EQ(view.boxes[0].second, c.text);
    }
    EXPECT_EQ(glist.K4, kept.K4);
    EXPECT_EQ(glist.points, kept.points);
    EXPECT_EQ(game_state.board, before);
}

TEST_F(MoveJudgement, ColoursThatAreNoPairAreReported) {
    set_up("H8 A1 I8 O1 J8 Af");
    const Board before = game_state.board;
    const Coord k8 = point("K8");

    // Both colours valid but equal: reported, and the judgement goes on (the black
    // stones then count as the opponent's and end every scan).
    EXPECT_EQ(go(k8.x, k8.y, 1, 1), 0);
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].second, "go:color1 color2 error\r\n");

    // No stone of that colour exists: reported and refused, the board untouched.
    for (const int colour : {0, 3, -1}) {
        view.boxes.clear();
        EXPECT_EQ(go(k8.x, k8.y, colour, 1), -1);
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].second, "go:color1 color2 error\r\n");
        EXPECT_EQ(game_state.board, before);
    }
}

TEST_F(MoveJudgement, CollectC5ReportsAFourWithoutAFourCode) {
    Glist record;
    record.kind[1] = 4;
    record.code[1] = 2;
    CollectC5(7, 7, record, 1);
    EXPECT_EQ(record.Cn5, 0);
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].second, "CollectC5:(H8)error\r\n");

    record.kind[1] = 3;  // not a four: nothing to collect, nothing to report
    view.boxes.clear();
    CollectC5(7, 7, record, 1);
    EXPECT_EQ(record.Cn5, 0);
    EXPECT_TRUE(view.boxes.empty());
}

TEST_F(MoveJudgement, CollectC5KeepsAtMostThreeDistinctPoints) {
    Glist record;
    record.kind[2] = 4;
    record.code[2] = 9;  // X X X X . starting at the judged point: five point 4 cells on
    record.pos[2] = 0;
    CollectC5(3, 7, record, 2);
    CollectC5(3, 7, record, 2);
    ASSERT_EQ(record.Cn5, 1);
    EXPECT_EQ(record.points[0], 7 * 15 + 7);
    for (int x : {4, 5, 6}) CollectC5(x, 7, record, 2);
    EXPECT_EQ(record.Cn5, 3);
    EXPECT_EQ(record.points[2], 9 * 15 + 7);
}

TEST_F(MoveJudgement, PatternNamesFollowTheCodeGroups) {
    Glist record;
    struct Case {
        int code;
        int link3_num;
        const char* name;
    };
    const Case cases[] = {{0, 2, "连活三"},    {1, 1, "跳活三"},    {3, 0, "跳活三"}, {4, 0, "长连"},
                          {5, 0, "冲四|活四"}, {9, 0, "冲四|活四"}, {10, 0, "成五"},  {11, 0, "眠三"},
                          {20, 0, "眠三"},     {-1, 0, ""},         {21, 0, ""}};
    for (const Case& c : cases) {
        record.code[0] = static_cast<int8_t>(c.code);
        record.link3_num[0] = static_cast<uint8_t>(c.link3_num);
        EXPECT_EQ(std::string(pattern_name(record, 0)), c.name) << "code " << c.code;
    }
}

TEST_F(MoveJudgement, GlistPrintWritesTheJudgementLines) {
    struct Case {
        const char* moves;
        const char* at;
        const char* text;
    };
    const Case cases[] = {
        {"H8 A1 I8 O1", "J8",
         "GlistPrint:黑4@J8\r\n"
         "方向:2   棋型( 0):连活三  防守点:G8 K8   link3_num 2 \r\n"
         "位置:J8  总计: RE 2  KS3 0   K3 1  K4 0  K6 0 \r\n"},
        {"H8 A1 I8 O1 J8 Af", "K8",
         "GlistPrint:黑6@K8\r\n"
         "方向:2   棋型( 9):冲四|活四  防守点:L8   link3_num 0 \r\n"
         "成五防守点:[2]G8 L8   \r\n"
         "位置:K8  总计: RE 6  KS3 0   K3 0  K4 2  K6 0 \r\n"},
        {"H8 F8 I8 A1", "J8",
         "GlistPrint:黑4@J8\r\n"
         "方向:2   棋型( 0):跳活三  防守点:G8 K8 L8   link3_num 1 \r\n"
         "位置:J8  总计: RE 2  KS3 0   K3 1  K4 0  K6 0 \r\n"},
        {"A8 O1 B8 Of", "C8",
         "GlistPrint:黑4@C8\r\n"
         "方向:2   棋型(11):眠三  防守点:  link3_num 0 \r\n"
         "位置:C8  总计: RE 0  KS3 1   K3 0  K4 0  K6 0 \r\n"},
        // An occupied point has no judgement to describe.
        {"H8 A1 I8 O1 J8 Af", "H8",
         "GlistPrint:黑6@H8\r\n"
         "位置:H8  总计: RE -1  KS3 0   K3 0  K4 0  K6 0 \r\n"},
    };
    for (const Case& c : cases) {
        set_up(c.moves);
        if (std::string(c.at) == "H8") {
            const Coord k8 = point("K8");
            go(k8.x, k8.y, 1, 2);  // leaves another point's judgement behind
        }
        view.pane.clear();
        const Coord p = point(c.at);
        GlistPrint(p.x, p.y, 1, 2);
        EXPECT_EQ(view.pane, c.text) << c.moves << " at " << c.at;
    }
}

// The printout judges the point about to be played, for the side to move, and only
// while debugging is on.
TEST_F(MoveJudgement, PrintoutRunsBeforeEachMoveWhileDebugging) {
    const int id = register_solver_printout();
    set_up("H8 A1 I8 O1");
    const Coord j8 = point("J8");
    game_state.lastX = j8.x;
    game_state.lastY = j8.y;
    view.pane.clear();
    play_move(1, j8.x, j8.y, "LeftDown");
    EXPECT_EQ(view.pane.find("GlistPrint"), std::string::npos);

    go_back();
    _5.debuginfo = 1;
    view.pane.clear();
    play_move(1, j8.x, j8.y, "LeftDown");
    const std::string expected =
        "GlistPrint:黑5@J8\r\n"
        "方向:2   棋型( 0):连活三  防守点:G8 K8   link3_num 2 \r\n"
        "位置:J8  总计: RE 2  KS3 0   K3 1  K4 0  K6 0 \r\n";
    EXPECT_EQ(view.pane.substr(0, expected.size()), expected);
    remove_listener(id);
}

// go as it judged before the line table: the trial stone put on the board, every
// direction scanned cell by cell, then the same count of threats.
int scan_go(int x, int y, int colour, int opponent) {
    if (colour != other_colour(opponent)) F5_PRINT_P("go:color1 color2 error\r\n");
    if (!on_board(x, y)) {
        F5_PRINT_P("go:x y  %d  %d error\r\n", x, y);
        return -1;
    }
    Board& board = game_state.board;
    if (board[x][y] != 0) return -1;
    if (colour != 1 && colour != 2) return -1;

    board[x][y] = static_cast<uint8_t>(colour);
    classify_lines_by_scan(board, x, y, glist, colour, opponent);
    board[x][y] = 0;

    for (int d = 0; d < 4; ++d) {
        const int code = glist.code[d];
        if (code == kFiveCode) return 1;
        if (code == kOverlineCode) {
            ++glist.K6;
            return 1;
        }
        if (code >= 0 && code <= 3) {
            ++glist.K3;
        } else if (code >= 5 && code <= 9) {
            glist.K4 = glist.Cn5;
        } else if (code >= 11) {
            ++glist.KS3;
        }
    }
    if (glist.K4 > 1) return 6;
    if (glist.K4 == 1) return glist.K3 >= 1 ? 5 : 4;
    if (glist.K3 > 1) return 3;
    if (glist.K3 == 1) return 2;
    return 0;
}

::testing::AssertionResult same_judgement(const Glist& a, const Glist& b) {
    const auto fail = [](const char* field) { return ::testing::AssertionFailure() << field << " differs"; };
    if (a.code != b.code) return fail("code");
    if (a.kind != b.kind) return fail("kind");
    if (a.pos != b.pos) return fail("pos");
    if (a.link3_num != b.link3_num) return fail("link3_num");
    if (a.KS3 != b.KS3) return fail("KS3");
    if (a.K3 != b.K3) return fail("K3");
    if (a.K4 != b.K4) return fail("K4");
    if (a.K6 != b.K6) return fail("K6");
    if (a.Cn5 != b.Cn5) return fail("Cn5");
    if (a.points != b.points) return fail("points");
    return ::testing::AssertionSuccess();
}

// What the boards below brought about, so that the comparison is known to have met
// every class and the rarer shapes of a judgement.
struct Seen {
    std::array<bool, 8> cls{};       // class + 1
    bool three_five_points = false;  // Cn5 at its cap
    bool two_points_one_line = false;
    bool overline = false;
    bool open_three = false;  // link3_num 2
    bool sleeping_three = false;
};

// Judges (x, y) for colour against opponent with go and with scan_go, each starting from
// the same leftover glist, and compares the class, every field, the board and the reports.
::testing::AssertionResult judged_alike(RecordingView& view, int x, int y, int colour, int opponent,
                                        Seen& seen) {
    Glist leftover;
    leftover.code = {7, -1, 12, 3};
    leftover.kind = {4, 0, 0, 3};
    leftover.pos = {2, 0, 1, 3};
    leftover.K4 = 2;
    leftover.Cn5 = 2;
    leftover.points = {17, 40, 0};
    const Board before = game_state.board;

    view.boxes.clear();
    glist = leftover;
    const int fast = go(x, y, colour, opponent);
    const Glist fast_glist = glist;
    const auto fast_boxes = view.boxes;

    view.boxes.clear();
    glist = leftover;
    const int scan = scan_go(x, y, colour, opponent);
    const Glist scan_glist = glist;

    if (fast != scan) return ::testing::AssertionFailure() << "class " << fast << ", scan " << scan;
    if (auto same = same_judgement(fast_glist, scan_glist); !same) return same;
    if (fast_boxes != view.boxes) return ::testing::AssertionFailure() << "reports differ";
    if (game_state.board != before) return ::testing::AssertionFailure() << "board changed";

    if (fast >= -1 && fast <= 6) seen.cls[fast + 1] = true;
    if (fast < 0) return ::testing::AssertionSuccess();
    int fours = 0;
    for (int d = 0; d < 4; ++d) {
        fours += glist.kind[d] == 4;
        seen.open_three |= glist.link3_num[d] == 2;
    }
    seen.three_five_points |= glist.Cn5 == 3;
    seen.two_points_one_line |= fours == 1 && glist.Cn5 == 2;
    seen.overline |= glist.K6 > 0;
    seen.sleeping_three |= glist.KS3 > 0;
    return ::testing::AssertionSuccess();
}

// Boards drawn from one seed: stones scattered at densities from sparse to nearly full,
// mostly one colour (long runs, overlines, fours with two five points), and runs of
// stones with gaps laid along the four directions. Every point is judged, for both
// colours: the corners and edges, occupied points, points beside overlines.
TEST_F(MoveJudgement, GoJudgesAsTheScanDoesOnRandomBoards) {
    std::mt19937 rng(20270105u);
    const auto chance = [&](double p) { return rng() % 1000 < static_cast<uint32_t>(p * 1000); };
    const auto at = [](int x, int y) -> uint8_t& { return game_state.board[x][y]; };

    struct Family {
        const char* name;
        double density;
        double black_share;  // of the stones
        int runs;            // runs laid on top
    };
    const Family families[] = {
        {"scattered", 0.05, 0.5, 0},   {"scattered", 0.2, 0.5, 0},     {"scattered", 0.4, 0.5, 0},
        {"scattered", 0.6, 0.5, 0},    {"scattered", 0.9, 0.5, 0},     {"mostly black", 0.3, 0.9, 0},
        {"mostly black", 0.5, 0.9, 0}, {"mostly black", 0.7, 0.95, 0}, {"runs", 0.05, 0.5, 8},
        {"runs", 0.15, 0.5, 14},
    };
    constexpr int kBoardsPerFamily = 25;
    Seen seen;
    for (const Family& family : families) {
        for (int n = 0; n < kBoardsPerFamily; ++n) {
            zero_game_state();
            for (int x = 0; x < kBoardSize; ++x) {
                for (int y = 0; y < kBoardSize; ++y) {
                    if (chance(family.density)) at(x, y) = chance(family.black_share) ? 1 : 2;
                }
            }
            for (int r = 0; r < family.runs; ++r) {
                const auto [dx, dy] = kDirections[rng() % 4];
                const uint8_t colour = chance(0.5) ? 1 : 2;
                const int length = 3 + static_cast<int>(rng() % 5);
                int x = static_cast<int>(rng() % kBoardSize);
                int y = static_cast<int>(rng() % kBoardSize);
                for (int k = 0; k < length && on_board(x, y); ++k, x += dx, y += dy) {
                    at(x, y) = chance(0.2) ? 0 : colour;
                }
            }
            const std::string board_name = std::string(family.name) + " board " + std::to_string(n);
            for (int x = 0; x < kBoardSize; ++x) {
                for (int y = 0; y < kBoardSize; ++y) {
                    for (const int colour : {1, 2}) {
                        ASSERT_TRUE(judged_alike(view, x, y, colour, other_colour(colour), seen))
                            << board_name << " at " << point_text(x, y) << " colour " << colour;
                    }
                }
            }
        }
    }
    for (int cls = -1; cls <= 6; ++cls) EXPECT_TRUE(seen.cls[cls + 1]) << "class " << cls;
    EXPECT_TRUE(seen.three_five_points);
    EXPECT_TRUE(seen.two_points_one_line);
    EXPECT_TRUE(seen.overline);
    EXPECT_TRUE(seen.open_three);
    EXPECT_TRUE(seen.sleeping_three);
}

// Off the board, colours without patterns and opponents that are not the other colour
// take the old paths, reports included.
TEST_F(MoveJudgement, GoJudgesOddArgumentsAsTheScanDoes) {
    std::mt19937 rng(7);
    const int pairs[][2] = {{1, 1}, {2, 2}, {1, 0}, {2, 0}, {1, 3}, {0, 1}, {3, 2}, {-1, 1}};
    const Coord off_board[] = {{-1, 5}, {15, 3}, {3, 15}, {20, -4}};
    Seen seen;
    for (int n = 0; n < 4; ++n) {
        zero_game_state();
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                const uint32_t r = rng() % 10;
                game_state.board[x][y] = static_cast<uint8_t>(r < 3 ? 1 : (r < 6 ? 2 : 0));
            }
        }
        for (const auto [colour, opponent] : pairs) {
            for (int x = 0; x < kBoardSize; ++x) {
                for (int y = 0; y < kBoardSize; ++y) {
                    ASSERT_TRUE(judged_alike(view, x, y, colour, opponent, seen))
                        << "board " << n << " at " << point_text(x, y) << " colour " << colour << " opponent "
                        << opponent;
                }
            }
            for (const Coord p : off_board) {
                ASSERT_TRUE(judged_alike(view, p.x, p.y, colour, opponent, seen))
                    << "board " << n << " at " << int{p.x} << "," << int{p.y} << " colour " << colour;
            }
        }
    }
}

// A board filled without five: colour by (x + 2y) mod 4 gives runs of at most two.
void fill_board_without_five() {
    zero_game_state();
    game_state.computerColour = 1;
    game_state.humanColour = 2;
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) game_state.board[x][y] = (x + 2 * y) % 4 < 2 ? 1 : 2;
    }
}

TEST_F(MoveJudgement, GameIsOverOnAFullBoardOrALineOfFive) {
    fill_board_without_five();
    const Board full = game_state.board;
    game_record.moveCount = 224;  // the stones alone decide
    EXPECT_EQ(check_game_over(), 0);
    game_record.moveCount = 225;
    EXPECT_EQ(check_game_over(), 1);
    EXPECT_EQ(game_state.board, full);

    struct Case {
        const char* moves;
        int over;
    };
    const Case cases[] = {
        {"", 0},
        {"H8 A1 I8 O1 J8 Af K8", 0},                    // black four
        {"H8 A1 I8 O1 J8 Af K8 Of L8", 1},              // black five
        {"A1 H8 B1 I8 C1 J8 D1 K8 O1 L8", 1},           // white five
        {"H8 A1 I8 O1 J8 Af K8 Of M8 Hf N8 H1 L8", 1},  // black overline
        {"Af O1 Be Of Cd H1 Dc Hf Eb", 1},              // five on a diagonal from the corner
    };
    for (const Case& c : cases) {
        set_up(c.moves);
        const Board before = game_state.board;
        EXPECT_EQ(check_game_over(), c.over) << c.moves;
        EXPECT_EQ(game_state.board, before);
    }
    EXPECT_TRUE(view.boxes.empty());
}

}  // namespace
}  // namespace quorlan
