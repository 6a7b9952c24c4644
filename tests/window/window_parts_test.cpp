// The window's parts that need no window: the layout formulas, the dialog units, the
// status and info texts, the dialogs' steps, the settings store.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "book/demonstration.h"
#include "engine/thinking_display.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "ui/about_dialog.h"
#include "ui/command_handler.h"
#include "ui/demo_dialog.h"
#include "ui/engine_settings_dialog.h"
#include "ui/input_dialog.h"
#include "ui/main_window.h"
#include "ui/settings_store.h"
#include "ui/status_line.h"
#include "update/update_notice_dialog.h"
#include "window_test_support.h"

namespace quorlan {

// Calls the window's helper functions directly and compares their results with fixed values. The
// tests share global state (game_state, game_record, settings, _5) and one store file, so init
// resets them before a test runs and no test may rely on what another left behind. A slot whose
// name ends in _data supplies the rows for the slot of the same name without that ending.
class WindowPartsTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_dir;
    // Path of the store inside settings_dir. It is set once by initTestCase; init deletes the file
    // and write_store overwrites it.
    QString settings_file;

    // Writes the store behind QSettings' back. QSettings keeps the file it last read or
    // wrote in the process and reads it again only when its size or time stamp changed;
    // a file of the same size written within the same millisecond would be taken for the
    // cached one, so the time stamp is set apart from any the test could have made.
    void write_store(const QByteArray& bytes) {
        // init removes the file, and its folder may not exist before a first write. QFile creates
        // no folders, so open would fail without this.
        QDir().mkpath(QFileInfo(settings_file).path());
        QFile file(settings_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The first close flushes the bytes, so no later write can move the time stamp again.
        // setFileTime needs an open file, and ReadWrite keeps the contents where a second
        // WriteOnly would truncate them.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
        file.close();
    }

  private slots:
    // Qt Test runs this once before the first test, so the store is redirected before any test
    // reads or writes a setting.
    void initTestCase() { settings_file = testing::use_temporary_settings(settings_dir); }
    // Qt Test runs this before each test, and for data-driven tests before each row.
    void init() {
        QFile::remove(settings_file);
        zero_game_state();
        reset_settings();
    }

    void layout_of_a_600_by_500_client() {
        // The arguments are the client size, the size grip's size and the toolbar height. The
        // expected values follow from h = 500 - 3 = 497 and unit = (497 - 95) / 8 = 50: the status
        // and info lines are one unit high, the message pane 2.5 units (125), and the browser pane
        // starts at 3.5 * 50 + 95 = 270.
        const ControlLayout l = control_layout(QSize(600, 500), QSize(17, 17), 40);
        QCOMPARE(l.board, QRect(3, 0, 499, 497));
        QCOMPARE(l.toolbar, QRect(504, 3, 504, 40));
        QCOMPARE(l.etched_line, QRect(0, 0, 597, 2));
        QCOMPARE(l.status_line, QRect(504, 45, 91, 50));
        QCOMPARE(l.info_line, QRect(504, 95, 93, 50));
        QCOMPARE(l.message_pane, QRect(504, 145, 93, 125));
        QCOMPARE(l.browser_pane, QRect(504, 270, 91, 229));
        // The grip sits in the bottom right corner: 600 - 17 = 583 and 500 - 17 = 483.
        QCOMPARE(l.size_grip, QRect(583, 483, 17, 17));
    }

    void layout_follows_the_height() {
        // The board grows with the height only; unit = (h - 95) / 8 truncates.
        const ControlLayout l = control_layout(QSize(1000, 300), QSize(17, 17), 40);
        // Here h = 300 - 3 = 297, which gives a board 301 wide although the client is 1000 wide.
        QCOMPARE(l.board.width(), static_cast<int>(297 * 0.06493506493506493 * 15.25 + 7));
        QCOMPARE(l.info_line.height(), (297 - 95) / 8);
        // The unit is 202 / 8 = 25, so the pane starts at 182.5, cut to 182.
        QCOMPARE(l.browser_pane.y(), static_cast<int>(3.5 * 25 + 95));
    }

    void dialog_units_data() {
        QTest::addColumn<QSize>("base");
        QTest::addColumn<QRect>("units");
        QTest::addColumn<QRect>("pixels");
        // Horizontal units are a quarter of the base width and vertical units an eighth of the
        // base height: 7 * 8 / 4 = 14 and 6 * 16 / 8 = 12.
        QTest::newRow("8 x 16") << QSize(8, 16) << QRect(7, 6, 163, 50) << QRect(14, 12, 326, 100);
        // Shows rounding to nearest, not truncation: 6 * 17 / 8 = 12.75 becomes 13, while 7 * 7 /
        // 4 = 12.25 becomes 12.
        QTest::newRow("7 x 17 rounds") << QSize(7, 17) << QRect(7, 6, 163, 50) << QRect(12, 13, 285, 106);
        QTest::newRow("zero") << QSize(7, 17) << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
    }
    void dialog_units() {
        QFETCH(QSize, base);
        QFETCH(QRect, units);
        QFETCH(QRect, pixels);
        QCOMPARE(dialog_rect(base, units.x(), units.y(), units.width(), units.height()), pixels);
    }

    void lang_tags_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tag");
        QTest::newRow("US English") << "en_US"
                                    << "us";
        QTest::newRow("British English") << "en_GB"
                                         << "en";
        QTest::newRow("China") << "zh_CN"
                               << "cs";
        QTest::newRow("Taiwan") << "zh_TW"
                                << "ct";
        QTest::newRow("Hong Kong") << "zh_HK"
                                   << "hk";
        QTest::newRow("Singapore") << "zh_SG"
                                   << "sg";
        QTest::newRow("German") << "de_DE"
                                << "un";
        // The language alone does not choose the tag: English outside the listed countries falls
        // back to "un", as German does.
        QTest::newRow("Australian English") << "en_AU"
                                            << "un";
    }
    void lang_tags() {
        QFETCH(QString, locale);
        QFETCH(QString, tag);
        QCOMPARE(lang_tag(QLocale(locale)), tag);
    }

    void status_text_idle_and_busy() {
        game_state.sideToMove = 1;
        // status_text takes the turn from the copy that refresh_board shares, so each change of
        // side or move count needs a refresh before the text is compared.
        refresh_board();
        QCOMPARE(status_text("cs"), QStringLiteral("TURN黑1,空闲中,freestyle,normal,cs,2.22"));
        game_state.sideToMove = 2;
        // The number shown is the move about to be played, moveCount + 1: no moves read as 1, one
        // move as 2.
        game_record.moveCount = 1;
        refresh_board();
        game_state.busy = 1;
        game_state.workerRunning = 1;
        QCOMPARE(status_text("cs"), QStringLiteral("TURN白2,计算机思考中...freestyle,normal,cs,2.22"));
        // Busy without a running worker thread still reads as idle; changed shows.
        game_state.workerRunning = 0;
        // The flag replaces "normal" by "changed" without another refresh_board, so it is read
        // directly and not from the shared copy.
        game_state.changed = 1;
        QCOMPARE(status_text("un"), QStringLiteral("TURN白2,空闲中,freestyle,changed,un,2.22"));
    }

    // The status timer runs on the window thread while the worker writes the record, so
    // the turn must come from the copy refresh_board shares, not from the record itself.
    void status_text_shows_the_turn_of_the_painted_copy() {
        game_state.busy = 0;
        game_state.changed = 0;
        game_state.sideToMove = 1;
        game_record.moveCount = 0;
        refresh_board();
        game_state.sideToMove = 2;  // the worker mid-move, before its refresh_board
        game_record.moveCount = 1;
        QCOMPARE(status_text("cs"), QStringLiteral("TURN黑1,空闲中,freestyle,normal,cs,2.22"));
        refresh_board();
        QCOMPARE(status_text("cs"), QStringLiteral("TURN白2,空闲中,freestyle,normal,cs,2.22"));
    }

    void thinking_info_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("maxSec");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << 10 << "[info]:computer is thinking,completed 0%";
        QTest::newRow("3 of 10") << 3 << 10 << "[info]:computer is thinking,completed 30%";
        QTest::newRow("half") << 5 << 10 << "[info]:computer is thinking,completed 50%";
        // More seconds than the limit give more than 100: 12 * 100 / 10 = 120.
        QTest::newRow("not capped") << 12 << 10 << "[info]:computer is thinking,completed 120%";
        QTest::newRow("rounds") << 1 << 3 << "[info]:computer is thinking,completed 33%";
    }
    void thinking_info() {
        QFETCH(int, seconds);
        QFETCH(int, maxSec);
        QFETCH(QString, text);
        QCOMPARE(thinking_info_text(seconds, maxSec), text);
    }

    void thinking_time_ladder() {
        QList<int> up;
        // Each result is fed back in as the next start, so the list records three successive
        // steps; the repeated 60 shows that the top rung holds.
        for (int s = 10, i = 0; i < 3; ++i) up << (s = thinking_time_up(s));
        QCOMPARE(up, (QList<int>{20, 60, 60}));
        QList<int> down;
        // Five steps from the top pass through the whole ladder 60, 20, 10, 5, 2, and the last one
        // stays at 2.
        for (int s = 60, i = 0; i < 5; ++i) down << (s = thinking_time_down(s));
        QCOMPARE(down, (QList<int>{20, 10, 5, 2, 2}));
        // Off the ladder (TIME MAX, or a stored 7) steps onto it.
        QCOMPARE(thinking_time_up(7), 10);
        QCOMPARE(thinking_time_down(7), 5);
        QCOMPARE(thinking_time_down(20000), 60);
        // Above the top rung even a step up lands on 60, so the value drops.
        QCOMPARE(thinking_time_up(20000), 60);
    }

    void demo_delay_steps() {
        QList<int> up;
        // From 10 upwards the step is ten, and 100 is the ceiling.
        for (int d = 80, i = 0; i < 3; ++i) up << (d = demo_delay_up(d));
        QCOMPARE(up, (QList<int>{90, 100, 100}));
        // 10 is where the step size changes: going down from it takes off one, going up from it
        // adds ten.
        QCOMPARE(demo_delay_down(10), 9);
        QCOMPARE(demo_delay_up(9), 10);
        QCOMPARE(demo_delay_up(10), 20);
        QCOMPARE(demo_delay_down(0), 0);
        QCOMPARE(demo_delay_down(20), 10);
    }

    void colour_chooser_value_is_bbggrr() {
        QCOMPARE(colour_value(0, 158, 0), 0x9e00);
        // Red goes in the lowest byte and blue in the highest, so 0x12, 0x34, 0x56 comes out
        // reversed as 0x563412.
        QCOMPARE(colour_value(0x12, 0x34, 0x56), 0x563412);
    }

    void input_text_keeps_at_most_1023_units() {
        QCOMPARE(input_text_from(QString(2000, 'h')).size(), std::size_t(1023));
        QCOMPARE(input_text_from(QStringLiteral("List H8")), std::string("List H8"));
        // A character outside the basic plane is never cut in half.
        const QString text = QString(1022, 'a') + QString::fromUtf8("😀") + "b";
        // The emoji takes two UTF-16 units, the 1023rd and 1024th. Only one of them would fit, so
        // the text ends before it at 1022, and the "b" behind it is not moved up.
        QCOMPARE(input_text_from(text), std::string(1022, 'a'));
    }

    void about_texts() {
        // The number is the pointer width of the build, 64 for eight-byte pointers.
        QCOMPARE(about_version_line(),
                 QStringLiteral("Quorlan2.22 UNICODE %1 位\r\n").arg(sizeof(void*) * 8));
        const QString plain = about_description("", "");
        QCOMPARE(plain,
                 QStringLiteral(
                     "Quorlan是一个计算机执黑必胜的五子棋小程序\r\n\r\n左击棋盘落子，右击棋盘布局\r\n\r\n"));
        QCOMPARE(about_description("new!", "http://a.b/"),
                 plain + QStringLiteral("new!\r\n\r\n主页:\r\nhttp://a.b/\r\n\r\n"));
        QCOMPARE(about_description("", "ab.cd"), plain);  // five characters are not a page
    }

    void missing_store_gives_the_defaults() {
        // These three start away from their defaults, so the checks below pass only if
        // read_settings writes the default over them when the file is absent.
        settings.bSound = 0;
        _5.maxSec = 3;
        _5.debuginfo = 1;
        read_settings();
        QCOMPARE(settings.bgcolor.load(), 0x9e00);
        QCOMPARE(_5.maxSec.load(), 10);
        QCOMPARE(settings.mmShow.load(), 1);
        QCOMPARE(settings.log2fflag.load(), 0);
        QCOMPARE(settings.bSound.load(), 1);
        QCOMPARE(settings.bSeq.load(), 1);
        QCOMPARE(_5.debuginfo.load(), 0);
    }

    void stored_values_are_read_back() {
        // Every stored value differs from the default of its key, so a read that fell back to
        // defaults would fail each comparison.
        store_setting("bgcolor", 0x123456);
        store_setting("maxSec", 20000);
        store_setting("mmShow", 0);
        store_setting("log2fflag", 1);
        store_setting("bSound", 0);
        store_setting("bSeq", 0);
        read_settings();
        QCOMPARE(settings.bgcolor.load(), 0x123456);
        QCOMPARE(_5.maxSec.load(), 20000);
        QCOMPARE(settings.mmShow.load(), 0);
        QCOMPARE(settings.log2fflag.load(), 1);
        QCOMPARE(settings.bSound.load(), 0);
        QCOMPARE(settings.bSeq.load(), 0);
    }

    void out_of_range_values_read_as_defaults() {
        // Each key is judged by itself, so one bad value does not discard the others. 16777216 is
        // 0x1000000, one more than the largest three-byte colour, and "abc" is no number.
        write_store("[section]\nbgcolor=16777216\nmaxSec=0\nmmShow=7\nlog2fflag=-1\nbSound=abc\nbSeq=0\n");
        read_settings();
        QCOMPARE(settings.bgcolor.load(), 0x9e00);
        QCOMPARE(_5.maxSec.load(), 10);
        QCOMPARE(settings.mmShow.load(), 1);
        QCOMPARE(settings.log2fflag.load(), 0);
        QCOMPARE(settings.bSound.load(), 1);
        QCOMPARE(settings.bSeq.load(), 0);  // the one valid value is taken
    }

    void corrupt_store_gives_the_defaults() {
        const char garbage[] = "\xff\xfe\x00[sec\x01tion\nbgcolor\n=\n\x80\x81maxSec=5=6\n[[[";
        // The length is passed explicitly because the array holds a zero byte near its start; a
        // plain C string would end there and leave most of the garbage unwritten.
        write_store(QByteArray(garbage, sizeof garbage));
        read_settings();
        QCOMPARE(settings.bgcolor.load(), 0x9e00);
        QCOMPARE(_5.maxSec.load(), 10);
        QCOMPARE(settings.bSound.load(), 1);
    }
};

}  // namespace quorlan

// Supplies main, which creates the application object and runs the slots. The .moc include after
// it is needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(quorlan::WindowPartsTest)
#include "window_parts_test.moc"
