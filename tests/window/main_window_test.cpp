// The main window with the real engine, book and worker: start-up, the commands, the
// greying while the computer thinks, the layout, closing, and a setting surviving a
// restart. The thinking time is 1 s, so every computer move ends quickly.

#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "book/board_symmetry.h"
#include "game/command_worker.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/command_handler.h"
#include "ui/main_window.h"
#include "ui/settings_store.h"
#include "window_test_support.h"

namespace quorlan {
namespace {

// Drives one real window through commands, clicks and modal dialogs while its worker threads play,
// and checks the log pane, the game record and the state of the actions. The slots run in
// declaration order and build on each other: the window, the game and the settings left by one are
// the start of the next. A command that starts a worker returns before the work is done, so a test
// waits for the worker's log line and then for idle before it reads the record. Modal dialogs are
// answered by callbacks set up beforehand.
constexpr int kWorkerTimeoutMs = 30000;

// Finds the child by object name at any depth. If there is none, the check fails with the name as
// its message and returns before the click.
void click_child(QWidget* parent, const char* name) {
    auto* w = parent->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_dir;
    // Empty between the closing test and the restart test, so cleanup has to check it.
    std::unique_ptr<MainWindow> window;
    // Its seen list records the title and text of message boxes, which lets a test count the
    // refusals.
    std::unique_ptr<testing::BoxCloser> boxes;

    // Looked up on each call and not cached, because the restart test replaces the window and its
    // children.
    QPlainTextEdit* pane() const { return window->findChild<QPlainTextEdit*>("1083"); }
    QString log() const { return pane()->toPlainText(); }
    void clear_log() { pane()->clear(); }
    // Both must be zero: one tells that a worker is running, the other that the computer is busy.
    bool idle() const { return game_state.workerRunning == 0 && game_state.busy == 0; }
    void wait_idle() { QTRY_VERIFY_WITH_TIMEOUT(idle(), kWorkerTimeoutMs); }
    // A worker counts itself only once its thread runs: wait for its line, then its end.
    void wait_worker(const QString& line) {
        // The whole log is searched, so a test clears it before the command; a line left from an
        // earlier worker would end this wait at once.
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(line), kWorkerTimeoutMs);
        wait_idle();
    }
    void start_window() {
        window = std::make_unique<MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The start-up game has the computer play first, so a window is ready only when this move
        // is logged and its worker has ended.
        wait_worker(QStringLiteral("黑1@H8:天元 first step\n"));
    }
    // A left click on the board point (x, y), as the user makes it.
    void click_point(int x, int y) {
        BoardView* view = window->board_view();
        const BoardGeometry g = board_geometry(view->width());
        QTest::mouseClick(view, Qt::LeftButton, {},
                          QPoint(static_cast<int>(centre_x(g, x)), static_cast<int>(centre_y(g, y))));
    }
    // Answers the new-game dialog with the given first player.
    void answer_new_game(const char* button) {
        // Must be set up before the command is run, because the command does not return while its
        // dialog is open. Button 1004 lets the computer begin and 1005 the player. The name is
        // captured as a pointer, so it has to outlive the callback; the callers pass literals.
        testing::on_next_modal([button](QWidget* dialog) {
            click_child(dialog, button);
            click_child(dialog, "1");
        });
    }

  private slots:
    // The order matters: the store is redirected before anything is written to it, and the
    // thinking time is stored before the window is built, since the window loads it at start-up
    // and begins a move straight away.
    void initTestCase() {
        testing::use_temporary_settings(settings_dir);
        store_setting("maxSec", 1);
        boxes = std::make_unique<testing::BoxCloser>();
        start_window();
    }

    void cleanupTestCase() {
        if (window) {
            // The worker has to end before the window is destroyed.
            wait_idle();
            window->run_command(kCmdExit);
            window.reset();
        }
    }

    void start_up_plays_black_at_the_centre() {
        // Must stay the first test: it compares the log from its very beginning, before another
        // test clears it.
        QVERIFY(log().startsWith(
            QStringLiteral("Quorlan2.22 自由规则下计算机执黑必胜\n左击棋盘落子，右击棋盘布局\n\nCmProc:NEW\n"
                           "CmProc:C_GO\n黑1@H8:天元 first step\n")));
        QCOMPARE(game_record.moveCount, 1);
        QCOMPARE(game_state.board[7][7], 1);
        QCOMPARE(_5.maxSec.load(), 1);
        // The status label and the info line are refreshed some time after the move, so they are
        // polled and not read once.
        QTRY_VERIFY(window->findChild<QLabel*>("1009")->text().startsWith(
            QStringLiteral("TURN白2,空闲中,freestyle,normal,")));
        QTRY_COMPARE(window->findChild<QLineEdit*>("1013")->text(),
                     QStringLiteral("[info]turn to player .."));
        QVERIFY(window->action(kCmdSound)->isChecked());
        QVERIFY(window->action(kCmdSerialNumber)->isChecked());
        QVERIFY(!window->action(kCmdStop)->isEnabled());
        QVERIFY(window->action(kCmdGoBack)->isEnabled());
    }

    void menus_and_toolbar_carry_their_texts() {
        // The spaces at the end belong to the texts and are compared too.
        QCOMPARE(window->action(kCmdNewGame)->text(), QStringLiteral("新局 New Game "));
        QCOMPARE(window->action(kCmdNewGame)->toolTip(), QStringLiteral("重新开局 New Game"));
        QCOMPARE(window->action(kCmdStop)->toolTip(), QStringLiteral("停止计算 Stop computing "));
        auto* toolbar = window->findChild<QToolBar*>("toolbar");
        QCOMPARE(toolbar->actions().size(), 5);
        QVERIFY(toolbar->isVisible());
        QStringList titles;
        for (QAction* menu : window->menuBar()->actions()) titles << menu->text();
        QCOMPARE(titles, (QStringList{"游戏(&Game)", "设置(&Set)", "工具(&Tools)", "帮助(&Help)"}));
    }

    void layout_of_a_600_by_500_client() {
        // The menu bar takes its height from the window, so it is added to leave exactly 500 for
        // the central widget.
        window->resize(600, 500 + window->menuBar()->height());
        QTRY_COMPARE(window->centralWidget()->size(), QSize(600, 500));
        QCOMPARE(static_cast<QWidget*>(window->board_view())->geometry(), QRect(3, 0, 499, 497));
        // The right-hand column is stacked without gaps: this field covers y 95 to 145, the pane
        // 145 to 270, and 1061 starts at 270. It begins at x 504, 2 pixels after the board ends at
        // 502, and ends at 597, 3 pixels before the edge.
        QCOMPARE(window->findChild<QLineEdit*>("1013")->geometry(), QRect(504, 95, 93, 50));
        QCOMPARE(pane()->geometry(), QRect(504, 145, 93, 125));
        QCOMPARE(window->findChild<QWidget*>("1061")->geometry().y(), 270);
        // The tests below click the board at this size.
        window->resize(760, 560);
    }

    void enter_and_escape_do_nothing() {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QVERIFY(window->isVisible());
    }

    void go_back_and_forward_to_the_ends() {
        clear_log();
        // The record holds one move here, so the first step back empties it and the second has
        // nothing to undo; the same happens at the other end going forward. The log must show both
        // refusals, and the move must survive the round trip.
        window->run_command(kCmdGoBack);
        QCOMPARE(game_record.moveCount, 0);
        window->run_command(kCmdGoBack);
        window->run_command(kCmdGoForward);
        QCOMPARE(game_record.moveCount, 1);
        QCOMPARE(game_state.board[7][7], 1);
        window->run_command(kCmdGoForward);
        QCOMPARE(log(), QStringLiteral("Cmd:后退 Go Back \nCmd:没子可退 Back is none\nCmd:前进 Go Forward\n"
                                       "Cmd:前面无子了Forward is none\n"));
        QVERIFY(QTest::qWaitFor(
            [&] { return window->findChild<QLabel*>("1009")->text().contains("changed"); }, 2000));
    }

    void transforms_twice_restore_the_record_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("line");
        // A flip undoes itself, so two are enough; a quarter turn needs four. The casts give the
        // values the exact type of the int column.
        QTest::newRow("flip top-bottom") << int(kCmdFlipTopBottom) << 2 << "Cmd:spin 8\n";
        QTest::newRow("flip left-right") << int(kCmdFlipLeftRight) << 2 << "Cmd:spin 6\n";
        QTest::newRow("rotate 90") << int(kCmdRotate90) << 4 << "Cmd:spin 2\n";
    }
    void transforms_twice_restore_the_record() {
        QFETCH(int, command);
        QFETCH(int, times);
        QFETCH(QString, line);
        // The centre stone alone would not do: each of these transforms maps H8 to itself, and the
        // check that the board changed would fail. A stone at (2, 3) does move, for instance to
        // (12, 3) when left and right are swapped.
        if (game_record.moveCount < 3) {
            play_move(game_state.sideToMove, 2, 3, "test");
            play_move(game_state.sideToMove, 10, 1, "test");
            go_back();  // leaves a line to go forward to
        }
        // A copy, not a reference, since the command changes the global record in place.
        const GameRecord before = game_record;
        const Board board = game_state.board;
        clear_log();
        window->run_command(command);
        QVERIFY(game_state.board != board);
        for (int i = 1; i < times; ++i) window->run_command(command);
        QCOMPARE(log(), line.repeated(times));
        QVERIFY(game_state.board == board);
        QVERIFY(game_record.moves == before.moves);
        // The moves that were taken back must turn with the board too, or going forward would put
        // a stone on the wrong point.
        QVERIFY(game_record.redoMoves == before.redoMoves);
        QCOMPARE(game_record.redoCount, before.redoCount);
        QVERIFY(display_copy().board == board);
    }

    void output_list_writes_the_record() {
        clear_log();
        window->run_command(kCmdOutputList);
        QVERIFY(log().startsWith(QStringLiteral("Cmd:output list\n")));
        // H8 is the centre, so it is still in the list after the transforms above.
        QVERIFY(log().contains(QStringLiteral("H8")));
    }

    void busy_greys_commands_and_refuses_board_changes() {
        answer_new_game("1005");
        clear_log();
        window->run_command(kCmdNewGame);
        wait_worker(QStringLiteral("CmProc:NEW\n"));
        QCOMPARE(game_record.moveCount, 0);
        QCOMPARE(game_state.whoFirst, int('P'));

        // The reply to A1 comes after a fixed 350 ms: time to look at the busy window.
        clear_log();
        // Earlier tests may have left entries, so only the growth from here is checked.
        const std::size_t boxes_before = boxes->seen.size();
        click_point(0, 14);
        QTRY_VERIFY_WITH_TIMEOUT(!window->action(kCmdGoBack)->isEnabled(), 2000);
        QVERIFY(game_state.busy != 0);
        // These commands change or read the game or the engine's settings, so they are disabled
        // during a search.
        for (int c :
             {kCmdGoBack, kCmdGoForward, kCmdLetComputerGo, kCmdEngineSettings, kCmdRotate90,
              kCmdFlipLeftRight, kCmdFlipTopBottom, kCmdOutputList, kCmdDemo, kCmdSelfPlay, kCmdInput})
            QVERIFY2(!window->action(c)->isEnabled(), qPrintable(QString::number(c)));
        // These stay enabled: stopping, leaving and starting anew must be possible during a
        // search, and the others do not touch the board.
        for (int c :
             {kCmdNewGame, kCmdStop, kCmdExit, kCmdBackgroundColour, kCmdSound, kCmdSerialNumber, kCmdAbout})
            QVERIFY2(window->action(c)->isEnabled(), qPrintable(QString::number(c)));
        // Calling the handler directly passes by the disabled actions and shows that it refuses on
        // its own: four calls give four boxes and no command line in the log.
        for (int c : {kCmdGoBack, kCmdGoForward, kCmdLetComputerGo, kCmdSelfPlay}) window->run_command(c);
        QVERIFY(!log().contains(QStringLiteral("Cmd:")));
        QCOMPARE(boxes->seen.size(), boxes_before + 4);
        for (std::size_t i = boxes_before; i < boxes->seen.size(); ++i) {
            QCOMPARE(boxes->seen[i].title, QStringLiteral("information 提示"));
            QCOMPARE(boxes->seen[i].text, QStringLiteral("计算机思考中，无法落子!\ncomputer is thinking!"));
        }

        wait_idle();
        QVERIFY(window->action(kCmdGoBack)->isEnabled());
        QVERIFY(!window->action(kCmdStop)->isEnabled());
        QCOMPARE(game_record.moveCount, 2);
        // The record counts moves from 1, so index 2 is the second move; an entry holds x, y and
        // colour.
        QCOMPARE(game_record.moves[2], (MoveEntry{3, 11, 2}));  // D4 by the second-move rule
    }

    void left_click_gets_the_engines_reply() {
        clear_log();
        click_point(7, 7);
        // The record is the worker's while it runs; the painted copy is what may be polled.
        QTRY_VERIFY_WITH_TIMEOUT(display_copy().moveCount == 4, kWorkerTimeoutMs);
        wait_idle();
        // A1 and D4 are already played, so this click is move 3, by black.
        QCOMPARE(game_record.moves[3], (MoveEntry{7, 7, 1}));
        // Just the colour is compared, because the point depends on the engine's search.
        QCOMPARE(game_record.moves[4].colour, 2);
        QVERIFY(log().contains(QStringLiteral("黑3@H8:LeftDown\n")));
        QVERIFY(log().contains(QStringLiteral("CmProc:C_GO\n")));
        QCOMPARE(game_state.sideToMove, 1);
    }

    void new_game_while_the_computer_thinks() {
        clear_log();
        window->run_command(kCmdLetComputerGo);
        // The new game has to arrive during the search, so the test waits until the worker has
        // really begun.
        QTRY_VERIFY_WITH_TIMEOUT(game_state.busy != 0, 2000);
        answer_new_game("1004");
        window->run_command(kCmdNewGame);
        wait_worker(QStringLiteral("CmProc:NEW\n"));
        const QString text = log();
        QVERIFY(text.startsWith(QStringLiteral("Cmd:让计算机下子let computer do \n\n")));
        // The stopped search may still play its move between the command and the new game.
        const auto command = text.indexOf(QStringLiteral("\nCmd:新开局 new game\n"));
        QVERIFY2(command > 0, qPrintable(text));
        QVERIFY2(
            text.indexOf(QStringLiteral("\nCmProc:NEW\nCmProc:C_GO\n黑1@H8:天元 first step\n")) > command,
            qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("\n\n")), 3);  // two workers' and the command's empty lines
        QCOMPARE(game_record.moveCount, 1);
        QCOMPARE(game_state.whoFirst, int('C'));
    }

    void typed_command_runs_on_the_worker() {
        testing::on_next_modal([](QWidget* dialog) {
            dialog->findChild<QPlainTextEdit*>("1084")->setPlainText("time max");
            click_child(dialog, "1");
        });
        clear_log();
        window->run_command(kCmdInput);
        wait_worker(QStringLiteral("CmProc:Input\n"));
        // 20000 s is about 5.6 hours, and the line shows whole hours, so 5h.
        QVERIFY(log().contains(QStringLiteral("CmProc:Input\nINPUT:_5.maxSec=20000s=20000000ms=5h\n")));
        QCOMPARE(_5.maxSec.load(), 20000);
        // Back to one second: a later test lets the computer think, and at 20000 s it would
        // outlast the worker timeout.
        _5.maxSec = 1;
    }

    void background_colour_starts_from_the_default_green() {
        // Any colour other than the default will do; it proves that the chooser ignores the
        // current one.
        settings.bgcolor = 0x123456;
        QColor offered;
        // offered is captured by reference, which works because run_command() returns only after
        // the chooser has closed.
        testing::on_next_modal([&offered](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            QVERIFY(chooser);
            offered = chooser->currentColor();
            chooser->setCurrentColor(QColor(1, 2, 3));
            chooser->accept();
        });
        window->run_command(kCmdBackgroundColour);
        QCOMPARE(offered, QColor(0, 158, 0));
        // Red is in the lowest byte and blue in the highest: 1, 2, 3 becomes 0x030201.
        QCOMPARE(settings.bgcolor.load(), 0x030201);
        QCOMPARE(QSettings("quorlix2.2", "quorlix2.2").value("section/bgcolor").toInt(), 0x030201);
    }

    void close_while_the_computer_thinks_waits_for_it() {
        // Switches the sound off; the restart test below relies on this having been stored.
        window->run_command(kCmdSound);
        QVERIFY(!window->action(kCmdSound)->isChecked());
        QCOMPARE(settings.bSound.load(), 0);

        clear_log();
        window->run_command(kCmdLetComputerGo);
        QTRY_VERIFY_WITH_TIMEOUT(game_state.busy != 0, 2000);
        window->close();
        QVERIFY(log().contains(QStringLiteral("OnClose\n")));
        // close() returns while the search is still going: the request is logged but the window
        // stays. It disappears after the worker has ended, and the exit command is logged by then.
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kWorkerTimeoutMs);
        QVERIFY(log().contains(QStringLiteral("SendMessage:\nCmd:退出Exit\n")));
        QVERIFY(idle());
        // Removes the old window so that the restart below begins without one.
        window.reset();
    }

    void a_setting_survives_a_restart() {
        // Set to the opposite of the stored value, so the 0 found after the start can only come
        // from the store and not from memory.
        settings.bSound = 1;
        start_window();
        QCOMPARE(settings.bSound.load(), 0);
        QVERIFY(!window->action(kCmdSound)->isChecked());
        QCOMPARE(settings.bgcolor.load(), 0x030201);
        // The game itself is not carried over: the new window has just its own first move.
        QCOMPARE(game_record.moveCount, 1);
    }
};

}  // namespace quorlan

QTEST_MAIN(quorlan::MainWindowTest)
#include "main_window_test.moc"
