// The engine's interface to the rest of the program: mm's answers, its check of the
// engine board against the game record and the rebuild, the record listener, the
// missing engine, and the thinking display read while the engine thinks.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/ai.h"
#include "engine/thinking_display.h"
#include "game/game_state.h"
#include "search_fixture.h"

namespace quorlan {
namespace {

using test::RecordingView;

// Shares one engine between the tests but gives every test a new game and a view of its own. The
// engine listens to the game record, so stones played here reach its board without a direct call.
class EngineInterface : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { create_engine(); }

    void SetUp() override {
        set_message_view(&view);
        reset_settings();
        zero_game_state();
        // A test may have freed the engine. It must exist before reset_game, whose announcement is
        // what empties the engine's board.
        if (!current_engine()) create_engine();
        reset_game();
        // A shallow limit keeps the searches short. Tests that need a longer one raise it
        // themselves.
        current_engine()->max_depth = 3;
        view.pane.clear();
    }
    // The view is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { set_message_view(nullptr); }

    static void play(std::initializer_list<std::pair<int, int>> points) {
        // The "null" note suppresses the move lines, which leaves the pane to the engine's own
        // messages.
        for (const auto& [x, y] : points) play_move(game_state.sideToMove, x, y, "null");
    }

    // The engine board's moves, as cell indices.
    static std::vector<uint16_t> engine_moves() {
        const EngineBoard& b = *current_engine()->engine_board;
        // Only the first move_count entries of the stack belong to the position.
        return {b.move_stack.begin(), b.move_stack.begin() + b.move_count};
    }
    static std::vector<uint16_t> record_moves() {
        std::vector<uint16_t> out;
        // The record counts from 1. Using cell_index here makes the result directly comparable
        // with engine_moves.
        for (int i = 1; i <= game_record.moveCount; ++i) {
            out.push_back(cell_index(game_record.moves[i].x, game_record.moves[i].y));
        }
        return out;
    }

    RecordingView view;
};

TEST_F(EngineInterface, AnswersTheCentreOnTheEmptyBoardWithoutStatistics) {
    // Debug output is on, so the missing statistics show that the centre was answered without a
    // search and not merely that printing was off.
    _5.debuginfo = 1;
    int x = 0, y = 0;
    std::string note;
    EXPECT_EQ(mm(x, y, note), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(note, "mm(center)");
    EXPECT_TRUE(view.pane.starts_with("mm:deep...\r\n")) << view.pane;
    EXPECT_FALSE(view.has("mm:节点数"));
    EXPECT_FALSE(view.has("dif"));
}

TEST_F(EngineInterface, AnswersNoPointOnTheFullBoard) {
    // Fills all 15 * 15 = 225 points in column order. play_move does not stop when five stones
    // line up, so the board really gets full.
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) play_move(game_state.sideToMove, x, y, "null");
    ASSERT_EQ(game_record.moveCount, 225);
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(note, "mm(null)");
    EXPECT_EQ(view.pane, "mm:deep...\r\nmm:pos null\r\n");
}

TEST_F(EngineInterface, FollowsTheRecordThroughPlayAndTakeBack) {
    play({{7, 7}, {8, 8}, {8, 7}, {6, 7}});
    ASSERT_TRUE(go_back());
    ASSERT_TRUE(go_back());
    // Checked before mm is called, because mm would repair a difference and hide a listener that
    // missed a step back.
    EXPECT_EQ(engine_moves(), record_moves());
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    EXPECT_FALSE(view.has("mm:step dif")) << view.pane;
    EXPECT_FALSE(view.has("mm:list dif")) << view.pane;
    EXPECT_EQ(note, "mm");
    EXPECT_TRUE(x >= 0 && x < 15 && y >= 0 && y < 15);
    EXPECT_EQ(game_state.board[x][y], 0);
    // The search plays and takes back moves on this same board, so it must end on the position it
    // started from.
    EXPECT_EQ(engine_moves(), record_moves());
}

TEST_F(EngineInterface, RebuildsWhenTheCountsDiffer) {
    play({{7, 7}, {8, 8}, {8, 7}});
    // Called on the engine directly, this empties its board while the record keeps three stones.
    // The message then gives the engine's count first and the record's second: 0 and 3.
    current_engine()->newGame();  // the engine missed the game
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    EXPECT_TRUE(view.has("mm:step dif 0 3\r\n")) << view.pane;
    EXPECT_FALSE(view.has("mm:list dif"));
    EXPECT_EQ(engine_moves(), record_moves());
}

TEST_F(EngineInterface, RebuildsWhenTheMovesDiffer) {
    play({{7, 7}, {8, 8}, {8, 7}});
    AI& ai = *current_engine();
    ai.newGame();
    // Three stones, as in the record, but on other points: the counts agree, so only the
    // comparison move by move can notice the difference.
    for (auto [px, py] : {std::pair{3, 3}, {4, 4}, {5, 5}}) ai.make_move(cell_index(px, py), MoveMode::full);
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    EXPECT_TRUE(view.has("mm:list dif\r\n")) << view.pane;
    EXPECT_FALSE(view.has("mm:step dif"));
    EXPECT_EQ(engine_moves(), record_moves());
    // (7, 7) was empty on the wrong board but is taken in the record, so answering it would mean
    // the search ran before the rebuild.
    EXPECT_NE(cell_index(x, y), cell_index(7, 7));
}

TEST_F(EngineInterface, ARebuildPassesOverAPointTakenTwice) {
    play({{7, 7}, {8, 8}});
    // A record changed behind the engine's back, naming (7, 7) a second time.
    game_record.moves[3] = game_record.moves[1];
    game_record.moveCount = 3;
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    EXPECT_TRUE(view.has("mm:step dif 2 3\r\n")) << view.pane;
    // The rebuild plays entries 1 and 2 and passes over the third, whose point is already taken.
    // The engine is left with two moves although the record counts three.
    EXPECT_EQ(engine_moves(), (std::vector<uint16_t>{cell_index(7, 7), cell_index(8, 8)}));
    EXPECT_TRUE(x >= 0 && y >= 0);
}

TEST_F(EngineInterface, ANewGameEmptiesTheEngineAndHidesTheMarker) {
    play({{7, 7}, {8, 8}});
    // Set by hand as if a search had left its marker behind. After the reset, -1 stands for no
    // point.
    thinking_display.show_point = 1;
    thinking_display.point_x = 3;
    _5.debuginfo = 1;
    reset_game();
    EXPECT_EQ(current_engine()->engine_board->move_count, 0);
    EXPECT_EQ(thinking_display.show_point, 0);
    EXPECT_EQ(thinking_display.point_x, -1);
    EXPECT_EQ(thinking_display.point_y, -1);
    EXPECT_TRUE(view.has("AI::newGame\r\n"));
}

TEST_F(EngineInterface, WithoutAnEngineAnswersNoPointAndIgnoresTheRecord) {
    // From here on the record's announcements find no engine, and play, step back and reset must
    // all cope with that.
    free_engine();
    play({{7, 7}, {8, 8}});
    ASSERT_TRUE(go_back());
    reset_game();
    int x = 0, y = 0;
    std::string note;
    // The return value is 0 here just as it is for a real answer, so a caller has to look at x and
    // y to see that there is no move.
    EXPECT_EQ(mm(x, y, note), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_TRUE(view.has("mm:没有初始化\r\n"));
    create_engine();
    ASSERT_NE(current_engine(), nullptr);
}

TEST_F(EngineInterface, TheDisplayCanBeReadWhileTheEngineThinks) {
    play({{7, 7}, {8, 8}, {8, 7}, {6, 7}});
    // A deeper search than the fixture's gives the reading thread more time to overlap with it.
    current_engine()->max_depth = 5;
    std::atomic<bool> done{false};
    std::atomic<int64_t> sum{0};
    std::thread painter([&] {
        while (!done.load()) {
            int64_t s = thinking_display.show_point + thinking_display.point_x + thinking_display.root_index +
                        thinkSeconds;
            // The count is read once and the loop is also bounded by the table's size, because the
            // search may change it while the table is being read.
            const int n = thinking_display.root_count;
            for (int i = 0; i < n && i < kRootTableSize; ++i) s += thinking_display.root_table[i].cell;
            sum += s;
        }
    });
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    // The painter loops until it sees this flag, so it must be set before the join or the join
    // would never return.
    done = true;
    painter.join();
    EXPECT_TRUE(x >= 0 && y >= 0);
    EXPECT_EQ(thinking_display.show_point, 0);
    EXPECT_EQ(thinking_display.root_count, 0);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// In a child process with too little address space for the table: create_engine
// reports it and leaves no engine, and mm answers as without one.
bool survives_a_failed_table(RecordingView& view) {
    // Freed first, so that create_engine has to allocate the table again under the new limit.
    free_engine();
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    // The first number in statm is the process's size in pages. The limit allows 64 MiB on top of
    // that: 50000 pages give 204800000 + 67108864 = 271908864 bytes.
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (rlim_t{64} << 20);
    const rlimit rl{limit, limit};
    // This lowers the hard limit too, which an ordinary process cannot raise again, so the
    // function must run only in a process that is about to end.
    if (setrlimit(RLIMIT_AS, &rl) != 0) return false;
    create_engine();
    int x = 0, y = 0;
    std::string note;
    mm(x, y, note);
    return current_engine() == nullptr && x == -1 && y == -1 && view.has("mm:没有初始化\r\n") &&
           view.has("hash table");
}

TEST_F(EngineInterface, AFailedTableAllocationLeavesNoEngine) {
    // In this style the child runs the test binary anew up to this statement, so it does not
    // inherit threads or memory from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's result can only come back through its exit code, so true is turned into 0.
    EXPECT_EXIT(std::exit(survives_a_failed_table(view) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace quorlan
