// The board view: the picture it paints from the record, the settings and the engine's
// thinking display, and what its clicks do to the game.

#include <QTest>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/thinking_display.h"
#include "game/command_worker.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "solver/solver_search.h"
#include "support/recording_view.h"
#include "ui/board_view.h"

namespace quorlan {
namespace {

constexpr int kWidth = 475;  // cell_size 30, origin (32, 17)
constexpr int kHeight = 480;

// qRgb sets alpha to 255, so these constants can be compared directly with QImage::pixel on opaque
// pixels.
QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}
const QRgb kBlackPixel = rgb(0, 0, 0);
const QRgb kWhitePixel = rgb(255, 255, 255);
const QRgb kBackground = rgb(0, 158, 0);
const QRgb kOlivePixel = rgb(190, 190, 0);
const QRgb kYellowPixel = rgb(255, 255, 102);
const QRgb kOrangePixel = rgb(255, 128, 0);
const QRgb kRedPixel = rgb(255, 0, 0);

int px(int x) {
    return 32 + 30 * x;
}  // the pixel centre of column x at width 475
int py(int y) {
    return 17 + 30 * y;
}

// Cells count down a column first, 32 to a column, with an offset of 4 on both axes. Point (5, 5)
// becomes 9 * 32 + 9 = 297.
int engine_cell(int x, int y) {
    return (x + 4) * 32 + (y + 4);
}

// The display is a global that outlives a single test, so the cells and lost flags are wiped along
// with the counters. The point goes to (-1, -1), which is no board point.
void clear_thinking_display() {
    thinking_display.show_point = 0;
    thinking_display.point_x = -1;
    thinking_display.point_y = -1;
    thinking_display.root_count = 0;
    thinking_display.root_index = 0;
    for (auto& e : thinking_display.root_table) {
        e.cell = 0;
        e.lost = 0;
    }
}

// Stones on the board in the order given, colours alternating from black.
void play(const std::vector<Coord>& points) {
    // The side is read afresh for each stone, so the alternation comes from play_move changing
    // sideToMove, and the first colour is whatever side is to move on entry.
    for (const Coord c : points) play_move(game_state.sideToMove, c.x, c.y, "test");
}

// Counts exact matches only; pixels blended by antialiasing are left out. That is why the exact
// totals below are used for shapes with hard edges.
int count_pixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

}  // namespace

// Checks the view from two sides: pixels of the picture it renders, and the effect of its mouse
// clicks on the global game state. QTest runs init and cleanup around each test and each data row,
// so every case starts from a reset game with a fresh view and log. Tests set up a position
// through play or by writing the globals, then either sample render() or send click() and read the
// record, the log and the sounds.
class BoardViewTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void draws_frame_and_grid_at_the_computed_pixels();
    void geometry_follows_the_width_only();
    void copies_the_picture_three_pixels_down();
    void draws_stones_in_their_colours();
    void marks_only_the_last_move_when_numbers_are_off();
    void writes_the_last_number_on_olive_data();
    void writes_the_last_number_on_olive();
    void draws_root_moves_by_their_state();
    void draws_no_root_moves_when_off_or_empty();
    void draws_the_engine_point_whatever_mm_show();
    void draws_debug_marks_only_with_debuginfo();
    void repaints_when_the_record_asks_from_another_thread();

    void right_clicks_lay_out_black_white_black();
    void right_click_on_a_stone_still_marks_the_game_changed();
    void clicks_while_busy_show_the_thinking_box();
    void left_click_plays_and_starts_the_computers_reply();
    void left_click_making_five_shows_the_win_and_starts_nothing();
    void clicks_after_the_game_ended_show_the_game_over_box();
    void clicks_off_the_board_or_on_a_stone_do_nothing();

  private:
    // Rendering also stores the geometry for this width in the view, and clicks are resolved
    // against it.
    QImage render() { return view->render_board(QSize(kWidth, kHeight)); }
    void click(Qt::MouseButton button, int x, int y) {
        // The position carries no 3 pixel shift although the shown picture sits 3 pixels lower.
        // With a 30 pixel cell the click still falls well within the half cell around the point.
        QTest::mouseClick(view, button, {}, QPoint(px(x), py(y)));
    }

    testing::RecordingView* log = nullptr;
    BoardView* view = nullptr;
    int sound_listener = 0;
    // Channels in the order they were reported. The vector has no lock, so a test that starts the
    // worker reads it only once workerRunning is back at 0.
    std::vector<int> sounds;
};

// The order matters: the log exists before the resets and the view, the globals are reset before
// the view is built, and the sound listener is added after the set-up. Clearing the log last means
// a test sees only output from its own actions.
void BoardViewTest::init() {
    log = new testing::RecordingView;
    zero_game_state();
    reset_settings();
    clear_thinking_display();
    for (auto& column : reserve_marks)
        for (auto& mark : column) mark = 0;
    game_state.whoFirst = 'P';
    reset_game();
    view = new BoardView;
    view->resize(kWidth, kHeight);
    render();  // the geometry for the mouse
    sounds.clear();
    GameListener listener;
    listener.stone_sound = [this](int channel) { sounds.push_back(channel); };
    sound_listener = add_listener(std::move(listener));
    log->clear();
}

// QTest calls this after a failed test too. The listener goes first, since its callback writes
// into this object, and the log outlives the view.
void BoardViewTest::cleanup() {
    remove_listener(sound_listener);
    delete view;
    delete log;
}

void BoardViewTest::draws_frame_and_grid_at_the_computed_pixels() {
    const QImage image = render();
    // The outline of the whole area.
    QCOMPARE(image.pixel(0, 0), kBlackPixel);
    QCOMPARE(image.pixel(kWidth - 1, kHeight - 1), kBlackPixel);
    QCOMPARE(image.pixel(1, 1), kBackground);
    // The board frame from (30, 15) to (455, 440), its right and bottom edges inside.
    QCOMPARE(image.pixel(30, 15), kBlackPixel);
    QCOMPARE(image.pixel(454, 200), kBlackPixel);
    QCOMPARE(image.pixel(455, 200), kBackground);
    QCOMPARE(image.pixel(200, 439), kBlackPixel);
    QCOMPARE(image.pixel(200, 440), kBackground);
    QCOMPARE(image.pixel(31, 16), kBackground);
    // Grid lines at x = 32, 62, ..., 452 and y = 17, 47, ..., 437.
    for (int k = 0; k < 15; ++k) {
        // Row 100 lies between the grid lines at 77 and 107, and column 100 between those at 92
        // and 122, so each sample can only be black because of the one line it crosses.
        QCOMPARE(image.pixel(px(k), 100), kBlackPixel);
        QCOMPARE(image.pixel(100, py(k)), kBlackPixel);
    }
    // One pixel beyond the lines at x = 62 and y = 47: the lines are a single pixel wide.
    QCOMPARE(image.pixel(63, 100), kBackground);
    QCOMPARE(image.pixel(100, 48), kBackground);
    // Lines leave out their end points, so the grid's bottom-right corner pixel stays empty.
    QCOMPARE(image.pixel(451, 437), kBlackPixel);
    QCOMPARE(image.pixel(452, 436), kBlackPixel);
    QCOMPARE(image.pixel(452, 437), kBackground);
    // A star point: a black square 0.2 cell wide at H8.
    QCOMPARE(image.pixel(px(7) - 3, py(7) - 3), kBlackPixel);
    // 0.2 * 30 = 6 pixels, from -3 to +2 around the centre. The sample at +3, +3 lies off both
    // grid lines, so background there shows that the square has ended.
    QCOMPARE(image.pixel(px(7) + 2, py(7) + 2), kBlackPixel);
    QCOMPARE(image.pixel(px(7) + 3, py(7) + 3), kBackground);
}

void BoardViewTest::geometry_follows_the_width_only() {
    // Only the top 450 rows are compared: the board frame ends at row 439, while the outline of
    // the whole area follows the height and lies at row 459 in the shorter picture.
    const QImage tall = view->render_board(QSize(kWidth, 600));
    const QImage short_one = view->render_board(QSize(kWidth, 460));
    QCOMPARE(view->geometry().cell_size, 30.0f);
    QCOMPARE(tall.copy(0, 0, kWidth, 450), short_one.copy(0, 0, kWidth, 450));

    // A height of 300 is too small for the whole board at this width, yet the cell size must not
    // shrink to fit.
    view->render_board(QSize(509, 300));
    QCOMPARE(view->geometry().cell_size, board_geometry(509).cell_size);
    QCOMPARE(view->geometry().origin_y, board_geometry(509).origin_y);
}

void BoardViewTest::copies_the_picture_three_pixels_down() {
    play({{7, 7}, {8, 7}});
    // Both images are brought to one pixel format, so that QImage's comparison depends on the
    // colours alone.
    const QImage picture = render().convertToFormat(QImage::Format_RGB32);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(kWidth, kHeight));
    // The bottom three rows of the picture fall outside the widget. The frame corner at (30, 15)
    // therefore appears at (30, 18), which the last two checks confirm.
    QCOMPARE(shown.copy(0, 3, kWidth, kHeight - 3), picture.copy(0, 0, kWidth, kHeight - 3));
    QVERIFY(shown.pixel(30, 15) != kBlackPixel);
    QCOMPARE(shown.pixel(30, 18), kBlackPixel);
}

void BoardViewTest::draws_stones_in_their_colours() {
    // With numbers off, only the last stone carries a mark. The centres of the first two stones
    // are sampled, and (2, 12) is played last to take the mark away from them.
    settings.bSeq = 0;
    play({{7, 7}, {8, 7}, {2, 12}});
    const QImage image = render();
    QCOMPARE(image.pixel(px(8), py(7)), kWhitePixel);
    QCOMPARE(image.pixel(px(7), py(7)), kBlackPixel);
    // The stone box (18, 3)..(47, 32) for A-f: its outline, and nothing beyond it.
    play({{0, 0}});
    const QImage corner = render();
    auto dark = [&](int x, int y) {
        // The outline is tested with a tolerance, so a blended edge pixel still counts as dark,
        // whereas a background pixel with green 158 does not.
        return qRed(corner.pixel(x, y)) < 80 && qGreen(corner.pixel(x, y)) < 80;
    };
    // This fourth stone is white and now the last move, so the sample is taken 10 pixels right of
    // centre, clear of the mark, which reaches 6 pixels.
    QCOMPARE(corner.pixel(px(0) + 10, py(0)), kWhitePixel);
    QVERIFY(dark(18, py(0)));
    QVERIFY(dark(46, py(0)));
    QVERIFY(dark(px(0), 3));
    QVERIFY(dark(px(0), 31));
    QCOMPARE(corner.pixel(17, py(0) + 5), kBackground);
    QCOMPARE(corner.pixel(px(0) + 5, 2), kBackground);
    QCOMPARE(corner.pixel(47, py(0) + 5), kBackground);
}

void BoardViewTest::marks_only_the_last_move_when_numbers_are_off() {
    settings.bSeq = 0;
    QCOMPARE(count_pixels(render(), kOlivePixel), 0);

    play({{7, 7}, {8, 7}, {3, 9}});
    // A stone that is not in the record is numbered one past the last move: no mark.
    game_state.board[1][1] = 2;
    refresh_board();
    const QImage image = render();
    QCOMPARE(image.pixel(px(3), py(9)), kOlivePixel);
    QCOMPARE(image.pixel(px(3) - 6, py(9) - 2), kOlivePixel);  // the bars: 0.4 cell by 1/6
    QCOMPARE(image.pixel(px(3) - 2, py(9) - 6), kOlivePixel);
    // The corner between the two arms still shows the black stone, so the mark is a cross and not
    // a filled square.
    QCOMPARE(image.pixel(px(3) - 6, py(9) - 6), kBlackPixel);
    QCOMPARE(image.pixel(px(7), py(7)), kBlackPixel);
    QCOMPARE(image.pixel(px(8), py(7)), kWhitePixel);
    QCOMPARE(image.pixel(px(1), py(1)), kWhitePixel);
    // Two bars of 12 by 5 pixels that share a 5 by 5 middle: 60 + 60 - 25 = 95. An olive pixel on
    // any other stone would break the total.
    QCOMPARE(count_pixels(image, kOlivePixel), 12 * 5 + 5 * 12 - 5 * 5);
}

void BoardViewTest::writes_the_last_number_on_olive_data() {
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("left");  // trunc(X - f * cell_size - 1) with X = 242
    // The fraction f grows with the digits so that the number stays centred: 242 - 30 / 8 - 1 =
    // 237.25 gives 237, 242 - 30 / 4 - 1 = 233.5 gives 233, and 242 - 30 / 2 - 1 = 226.
    QTest::newRow("move 7, 1/8 cell") << 7 << 237;
    QTest::newRow("move 42, 1/4 cell") << 42 << 233;
    QTest::newRow("move 120, 1/2 cell") << 120 << 226;
}

void BoardViewTest::writes_the_last_number_on_olive() {
    QFETCH(int, moves);
    QFETCH(int, left);
    std::vector<Coord> points;
    // Fills the board row by row from (0, 0) and leaves out H8, which is kept for the final move.
    // The loop counts collected points and not i, so the skipped point costs no move.
    for (int i = 0; static_cast<int>(points.size()) < moves - 1; ++i) {
        const Coord c{static_cast<int8_t>(i % 15), static_cast<int8_t>(i / 15)};
        if (c != Coord{7, 7}) points.push_back(c);
    }
    points.push_back({7, 7});
    play(points);
    // Filling rows of 15 with alternating colours gives one-coloured diagonals, which are five
    // long by move 75. The row with 120 moves thus relies on play_move accepting stones after
    // that.
    QCOMPARE(game_record.moveCount, moves);
    const QImage image = render();
    const int top = 222;  // trunc(Y - cell_size / 8 - 1) with Y = 227
    QCOMPARE(image.pixel(left, top), kOlivePixel);
    QVERIFY(image.pixel(left - 1, top) != kOlivePixel);
    QVERIFY(image.pixel(left, top - 1) != kOlivePixel);
    // Only the last move has the olive background.
    int olive_rows = 0;
    for (int y = 0; y < kHeight; ++y) olive_rows += image.pixel(left, y) == kOlivePixel;
    // The height of the olive box depends on the font, so a range is accepted here, while its top
    // left corner is checked exactly.
    QVERIFY(olive_rows >= 8 && olive_rows <= 14);
    QCOMPARE(count_pixels(image.copy(0, 0, kWidth, 200), kOlivePixel), 0);
}

void BoardViewTest::draws_root_moves_by_their_state() {
    ThinkingDisplay& t = thinking_display;
    const Coord roots[] = {{2, 2}, {5, 5}, {9, 9}, {12, 4}, {4, 12}};
    // The lost flag wins over the position in the table: entries 1 and 3 are white on either side
    // of root_index 2. Of the others, entry 0 lies before the index, entry 2 at it and entry 4
    // after it.
    const bool lost[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        t.root_table[i].cell = engine_cell(roots[i].x, roots[i].y);
        t.root_table[i].lost = lost[i];
    }
    t.root_count = 5;
    t.root_index = 2;
    const QImage image = render();
    QCOMPARE(image.pixel(px(2), py(2)), kYellowPixel);   // searched
    QCOMPARE(image.pixel(px(5), py(5)), kWhitePixel);    // lost, though searched
    QCOMPARE(image.pixel(px(9), py(9)), kYellowPixel);   // being searched
    QCOMPARE(image.pixel(px(12), py(4)), kWhitePixel);   // lost, though still to search
    QCOMPARE(image.pixel(px(4), py(12)), kOrangePixel);  // still to search
    // The mark from trunc(X - 2.5) to trunc(X + 2.5), outlined black.
    QCOMPARE(image.pixel(px(4) - 3, py(12) - 1), kBlackPixel);
    QCOMPARE(image.pixel(px(4) - 2, py(12) - 2), kOrangePixel);
    QCOMPARE(image.pixel(px(4), py(12)), kOrangePixel);
    // With X = 152, trunc(154.5) = 154 is the right edge and lies outside the mark, so the last
    // outline pixel is 153 and 154 is already background.
    QCOMPARE(image.pixel(px(4) + 1, py(12) - 1), kBlackPixel);
    QCOMPARE(image.pixel(px(4) - 1, py(12) + 1), kBlackPixel);
    QCOMPARE(image.pixel(px(4) + 2, py(12) - 1), kBackground);
}

void BoardViewTest::draws_no_root_moves_when_off_or_empty() {
    ThinkingDisplay& t = thinking_display;
    t.root_table[0].cell = engine_cell(5, 5);
    t.root_table[1].cell = engine_cell(6, 5);
    t.root_count = 2;
    settings.mmShow = 0;
    // With no mark drawn, the crossing of two grid lines leaves (5, 5) black, so black here means
    // that nothing covers it.
    QCOMPARE(render().pixel(px(5), py(5)), kBlackPixel);

    // After a think the table is emptied but keeps its old cells: nothing is drawn.
    settings.mmShow = 1;
    t.root_count = 0;
    t.root_index = 0;
    const QImage image = render();
    QCOMPARE(image.pixel(px(5), py(5)), kBlackPixel);
    QCOMPARE(count_pixels(image, kYellowPixel), 0);
    QCOMPARE(count_pixels(image, kOrangePixel), 0);
}

void BoardViewTest::draws_the_engine_point_whatever_mm_show() {
    for (const int mm_show : {1, 0}) {
        settings.mmShow = mm_show;
        thinking_display.point_x = 10;
        thinking_display.point_y = 6;
        thinking_display.show_point = 1;
        const QImage image = render();
        // The square from X - cell/6 to X + cell/6, right and bottom edges outside.
        QCOMPARE(image.pixel(px(10), py(6)), kRedPixel);
        QCOMPARE(image.pixel(px(10) - 5, py(6) - 5), kRedPixel);
        QCOMPARE(image.pixel(px(10) + 4, py(6) + 4), kRedPixel);
        QCOMPARE(image.pixel(px(10) + 5, py(6) + 2), kBackground);
        QCOMPARE(image.pixel(px(10) - 6, py(6) - 2), kBackground);
        // 30 / 6 = 5 pixels each way, from -5 to +4, gives 10 by 10. The full count shows that the
        // square covers the grid lines and has no outline of another colour.
        QCOMPARE(count_pixels(image, kRedPixel), 10 * 10);
    }
    thinking_display.show_point = 0;
    QCOMPARE(count_pixels(render(), kRedPixel), 0);
}

void BoardViewTest::draws_debug_marks_only_with_debuginfo() {
    // The first index is the column, so this is the empty point (4, 10), matching the area sampled
    // below.
    reserve_marks[4][10] = 1;
    play({{7, 7}});
    reserve_marks[7][7] = 1;  // under a stone: not drawn
    auto dark_grey = [](const QImage& image, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Text edges are blended, so each channel may differ from 40 by up to 15. Black
                // grid lines, at 0, fall outside that range and are not counted.
                n += std::abs(c.red() - 40) < 16 && std::abs(c.green() - 40) < 16 &&
                     std::abs(c.blue() - 40) < 16;
            }
        return n;
    };
    const QRect mark(px(4) - 9, py(10) - 9, 18, 18);
    const QRect stone(px(7) - 9, py(7) - 9, 18, 18);
    QCOMPARE(dark_grey(render(), mark), 0);
    _5.debuginfo = 1;
    const QImage image = render();
    QVERIFY(dark_grey(image, mark) > 5);
    // The white number on the last stone is the only text there.
    QCOMPARE(dark_grey(image, stone), 0);
}

void BoardViewTest::repaints_when_the_record_asks_from_another_thread() {
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Delivers the events left over from showing the window before the board is changed.
    QCoreApplication::processEvents();
    // The announcement from a worker only posts an update; the paint uses the new record.
    game_state.board[6][6] = 1;
    // The board is written before the thread starts and the thread is joined before the check, so
    // the two threads never touch it at once. QTRY_COMPARE then runs the event loop, where an
    // update posted to this thread is delivered.
    std::thread worker([] { refresh_board(); });
    worker.join();
    // The 3 allows for the lowered picture; the 8 moves the sample off the stone's centre and off
    // the grid lines but keeps it inside the stone.
    QTRY_COMPARE(view->grab().toImage().pixel(px(6) + 8, py(6) + 3 + 8), kBlackPixel);
}

void BoardViewTest::right_clicks_lay_out_black_white_black() {
    // Cleared first, so that the 1 checked below can only come from the clicks.
    game_state.changed = 0;
    click(Qt::RightButton, 3, 3);
    click(Qt::RightButton, 4, 3);
    click(Qt::RightButton, 5, 3);
    QCOMPARE(int(game_state.board[3][3]), 1);
    QCOMPARE(int(game_state.board[4][3]), 2);
    QCOMPARE(int(game_state.board[5][3]), 1);
    QCOMPARE(game_state.sideToMove, 2);
    QCOMPARE(game_state.changed, 1);
    QCOMPARE(game_record.moveCount, 3);
    QVERIFY(sounds.empty());
    QCOMPARE(game_state.workerRunning.load(), 0);
    const std::string pane = log->pane();
    // A point is written as a column letter and the hexadecimal digit of 15 - y: (3, 3) is D and
    // 12, hence Dc, while (7, 7) is H8 and (3, 0) is Df.
    QVERIFY(pane.find("黑1@Dc:RightDown\r\n") != std::string::npos);
    QVERIFY(pane.find("白2@Ec:RightDown\r\n") != std::string::npos);
    QVERIFY(pane.find("黑3@Fc:RightDown\r\n") != std::string::npos);
}

void BoardViewTest::right_click_on_a_stone_still_marks_the_game_changed() {
    play({{7, 7}});
    game_state.changed = 0;
    log->clear();
    click(Qt::RightButton, 7, 7);
    // The flag is set even though the stone is refused: the record keeps its single move and
    // neither text nor a box appears.
    QCOMPARE(game_state.changed, 1);
    QCOMPARE(game_record.moveCount, 1);
    QVERIFY(log->pane().empty());
    QVERIFY(log->boxes().empty());
}

void BoardViewTest::clicks_while_busy_show_the_thinking_box() {
    game_state.busy = 1;
    click(Qt::LeftButton, 7, 7);
    click(Qt::RightButton, 8, 8);
    // Reset before the checks, because a failing QCOMPARE returns at once and would leave the flag
    // set.
    game_state.busy = 0;
    QCOMPARE(game_record.moveCount, 0);
    const auto boxes = log->boxes();
    QCOMPARE(boxes.size(), std::size_t{2});
    for (const auto& box : boxes) {
        QCOMPARE(box.caption, std::string("information 提示"));
        QCOMPARE(box.text, std::string("计算机思考中，无法落子!\ncomputer is thinking!"));
    }
    QVERIFY(sounds.empty());
}

void BoardViewTest::left_click_plays_and_starts_the_computers_reply() {
    // The human's first stone: the worker answers by the second-move rule, no engine.
    std::atomic<bool> ended{false};
    WorkerListener listener;
    listener.command_state = [&ended](int state) { ended = ended || state == 1; };
    const int id = add_worker_listener(std::move(listener));
    click(Qt::LeftButton, 7, 7);
    QTRY_VERIFY_WITH_TIMEOUT(ended.load(), 5000);
    // The end of the command is announced separately from the worker going idle. Both are awaited
    // before the record and the sounds are read.
    QTRY_COMPARE(game_state.workerRunning.load(), 0);
    // The callback holds a reference to the local flag, so it must be removed before this function
    // returns.
    remove_worker_listener(id);

    QCOMPARE(game_record.moveCount, 2);
    // The record counts moves from 1. For the reply in entry 2 only the colour is checked, not the
    // point.
    QCOMPARE(game_record.moves[1], (MoveEntry{7, 7, 1}));
    QCOMPARE(game_record.moves[2].colour, 2);
    QCOMPARE(game_state.humanColour, 1);
    QCOMPARE(sounds, (std::vector<int>{1, 2}));
    const std::string pane = log->pane();
    QVERIFY(pane.starts_with("\r\n黑1@H8:LeftDown\r\n"));
    QVERIFY(pane.find("CmProc:C_GO\r\n") != std::string::npos);
    QVERIFY(log->boxes().empty());
}

void BoardViewTest::left_click_making_five_shows_the_win_and_starts_nothing() {
    // Black on row 8 from D to G, white on row 9 out of line; black to move.
    play({{3, 7}, {3, 0}, {4, 7}, {6, 0}, {5, 7}, {9, 0}, {6, 7}, {12, 0}});
    log->clear();
    // Completes D8 to H8 as move 9. White's stones stand three columns apart on y = 0, so only
    // black has a line.
    click(Qt::LeftButton, 7, 7);
    QCOMPARE(game_record.moveCount, 9);
    QCOMPARE(int(game_state.board[7][7]), 1);
    QCOMPARE(game_state.humanColour, 1);
    QCOMPARE(game_state.computerColour, 2);
    // Only the human's stone sounds; a reply would have added channel 2.
    QCOMPARE(sounds, std::vector<int>{1});
    const std::string win = "玩家执黑棋赢! \nplayer take black win!\r\n";
    const auto boxes = log->boxes();
    QCOMPARE(boxes.size(), std::size_t{1});
    QCOMPARE(boxes[0].caption, std::string("information 提示"));
    QCOMPARE(boxes[0].text, win);
    const std::string pane = log->pane();
    QVERIFY(pane.starts_with("\r\n黑9@H8:LeftDown\r\n"));
    QVERIFY(pane.find(win + "棋谱输出:D8 Df E8 Gf F8 Jf G8 Mf H8 \r\n") != std::string::npos);
    QCOMPARE(game_state.workerRunning.load(), 0);
    QVERIFY(pane.find("CmProc") == std::string::npos);
}

void BoardViewTest::clicks_after_the_game_ended_show_the_game_over_box() {
    play({{3, 7}, {3, 0}, {4, 7}, {6, 0}, {5, 7}, {9, 0}, {6, 7}, {12, 0}, {7, 7}});
    log->clear();
    // Both clicked points are empty, so the box is due to the ended game and not to an occupied
    // point. One box is expected for each button.
    click(Qt::LeftButton, 10, 10);
    click(Qt::RightButton, 11, 11);
    QCOMPARE(game_record.moveCount, 9);
    const auto boxes = log->boxes();
    QCOMPARE(boxes.size(), std::size_t{2});
    for (const auto& box : boxes) QCOMPARE(box.text, std::string("游戏已经结束!\r\nGame over!\r\n"));
    QVERIFY(log->pane().empty());
}

void BoardViewTest::clicks_off_the_board_or_on_a_stone_do_nothing() {
    play({{7, 7}});
    log->clear();
    // x = 17 is exactly half a cell left of column 0 (32 - 15) and already misses, although y = 17
    // is on the first row. In the next click y = 460 lies beyond the lower limit of 452.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(17, 17));
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(100, 460));
    click(Qt::LeftButton, 7, 7);
    QCOMPARE(game_record.moveCount, 1);
    QVERIFY(log->pane().empty());
    QVERIFY(log->boxes().empty());
    QVERIFY(sounds.empty());
}

}  // namespace quorlan

// This main creates a QApplication, which the widget, its grabbed picture and the posted updates
// need. The moc output is included below because the Q_OBJECT class is defined in this source and
// not in a header.
QTEST_MAIN(quorlan::BoardViewTest)
#include "board_view_test.moc"
