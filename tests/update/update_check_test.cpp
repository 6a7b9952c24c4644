// The update check against a real HTTP server on 127.0.0.1: the fetch and its
// failures, the try order, what is posted to the window, and the notice.

#include "update/update_check.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <mutex>
#include <vector>

#include "game/message_log.h"
#include "game/settings.h"
#include "test_http_server.h"
#include "update/update_notice_dialog.h"

namespace quorlan {
namespace {

// The message pane and the boxes, as the window would show them.
class RecordingView : public MessageView {
  public:
    // Text may come from the update thread while the test reads it, so each access takes the lock.
    void append_pane(std::string_view text) override {
        std::lock_guard lock(mutex_);
        pane_ += text;
    }
    void set_info_line(std::string_view) override {}
    // The caption alone is kept, since the tests just count the boxes.
    void show_box(std::string_view caption, std::string_view) override {
        std::lock_guard lock(mutex_);
        boxes_.emplace_back(caption);
    }
    // Returns a copy, because a reference would be read after the lock is released.
    std::string pane() const {
        std::lock_guard lock(mutex_);
        return pane_;
    }
    std::size_t boxes() const {
        std::lock_guard lock(mutex_);
        return boxes_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        pane_.clear();
        boxes_.clear();
    }

  private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::string pane_;
    std::vector<std::string> boxes_;
};

// What the window was asked to do, from whichever thread.
struct WindowRecord {
    std::mutex mutex;
    std::vector<int> commands;
    std::vector<std::string> links;
    std::vector<int> commands_copy() {
        std::lock_guard lock(mutex);
        return commands;
    }
    std::vector<std::string> links_copy() {
        std::lock_guard lock(mutex);
        return links;
    }
};

// The callbacks hold the record by shared pointer, so a call that comes late from the update
// thread still finds it alive, even after the test function has returned.
UpdateWindow recording_window(const std::shared_ptr<WindowRecord>& record) {
    UpdateWindow window;
    window.post_command = [record](int command) {
        std::lock_guard lock(record->mutex);
        record->commands.push_back(command);
    };
    window.open_link = [record](const std::string& address) {
        std::lock_guard lock(record->mutex);
        record->links.push_back(address);
    };
    return window;
}

// Answers the notice whenever it comes up, and remembers what it showed.
class NoticeClicker {
  public:
    // Only the pointer is kept, so the button's name must outlive the clicker. The names are the
    // dialog's object names: "1" is 确定 and "2" is 取消.
    explicit NoticeClicker(const char* button) : button_(button) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        // The notice blocks its caller in a modal event loop, so the click has to come from a
        // timer that this loop runs.
        timer_.start(20);
    }
    int seen = 0;
    QString caption;
    QString notice;
    QString address;
    bool on_window_thread = false;

  private:
    void answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until the notice is up there is no active modal widget, and the next tick looks again.
        if (!dialog) return;
        // Counted before the click closes the notice. A notice that stayed open would be counted
        // again at the next tick, and the tests that expect exactly one would fail.
        ++seen;
        caption = dialog->windowTitle();
        notice = dialog->findChild<QLabel*>("1056")->text();
        address = dialog->findChild<QPlainTextEdit*>("1057")->toPlainText();
        // An object belongs to the thread that created it, so this shows where the dialog was
        // built.
        on_window_thread = dialog->thread() == QApplication::instance()->thread();
        // The click ends the notice, so everything to be remembered is read from it beforehand.
        dialog->findChild<QPushButton*>(button_)->click();
    }
    const char* button_;
    QTimer timer_;
};

// Builds a complete answer, with UTF-8 text beyond ASCII in the message so that decoding is tested
// along with the fields.
QByteArray update_file(const QByteArray& version, const QByteArray& softPage = "http://example.org/download",
                       const QByteArray& adPage = "") {
    return "<ROOT>\r\n<version>" + version +
           "</version>\r\n<message>新版本 new version</message>\r\n<adpage>" + adPage +
           "</adpage>\r\n<softpage>" + softPage +
           "</softpage>\r\n<homepage>https://example.org/</homepage>\r\n</ROOT>\r\n";
}

// Addresses left out become empty strings, which the check passes over without a request.
UpdateAddresses addresses(std::string first, std::string second = "", std::string third = "") {
    return UpdateAddresses{{std::move(first), std::move(second), std::move(third)}};
}

}  // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void fetch_reads_a_good_answer();
    void bad_answers_fail_silently_data();
    void bad_answers_fail_silently();
    void a_redirect_is_not_followed();
    void a_large_body_is_read_only_up_to_the_limit();
    void a_connection_that_is_never_answered_times_out_after_one_retry();
    void addresses_are_tried_in_order_with_retries_data();
    void addresses_are_tried_in_order_with_retries();
    void a_refused_first_address_falls_through_to_the_second();
    void addresses_that_are_not_web_addresses_are_never_asked();
    void addresses_come_from_the_settings_store();
    void ad_page_is_posted_only_when_longer_than_five_characters_data();
    void ad_page_is_posted_only_when_longer_than_five_characters();
    void only_a_newer_version_shows_the_notice_data();
    void only_a_newer_version_shows_the_notice();
    void a_download_page_that_is_not_a_web_address_is_not_opened();
    void notice_buttons_from_the_update_thread_data();
    void notice_buttons_from_the_update_thread();
    void stopping_the_check_while_the_notice_waits_does_not_hang();
    void notice_is_laid_out_in_dialog_units_of_its_font();

  private:
    RecordingView view_;
    std::unique_ptr<TestHttpServer> server_;
};

// Runs before each test function and each data row. The view lives as long as the test object, so
// it is emptied here, and a new server starts with no recorded requests and no answers.
void UpdateCheckTest::init() {
    reset_settings();
    set_message_view(&view_);
    view_.clear();
    server_ = std::make_unique<TestHttpServer>();
}

void UpdateCheckTest::cleanup() {
    set_message_view(nullptr);
    server_.reset();
}

void UpdateCheckTest::fetch_reads_a_good_answer() {
    // The 300 ms delay makes the fetch wait for its answer. The server runs on this same thread,
    // so the fetch must let events through while it waits.
    server_->set_answer("/u.xml", TestAnswer{200, update_file("3.0"), {}, 300});
    const auto text = fetch_text(server_->url("/u.xml"));
    QVERIFY(text.has_value());
    QCOMPARE(QByteArray::fromStdString(*text), update_file("3.0"));
    QCOMPARE(server_->requests(), QList<QByteArray>{"/u.xml"});
}

void UpdateCheckTest::bad_answers_fail_silently_data() {
    QTest::addColumn<TestAnswer>("answer");
    QTest::addColumn<int>("requests");  // an answer is final: each of the two fetches asks once
    const QByteArray good = update_file("3.0");
    // The body is a good update file, so accepting it would show that the status was ignored. The
    // Location names the same path, so following it would raise the request count above 2.
    QTest::newRow("moved 301") << TestAnswer{301, good, "Location: /u.xml\r\n"} << 2;
    QTest::newRow("found 302") << TestAnswer{302, good} << 2;
    QTest::newRow("see other 303") << TestAnswer{303, good} << 2;
    QTest::newRow("not found 404") << TestAnswer{404, good} << 2;
    QTest::newRow("server error 500") << TestAnswer{500, good} << 2;
    QTest::newRow("unavailable 503") << TestAnswer{503, good} << 2;
    // Status 200 is not enough: text without "<ROOT>" is refused.
    QTest::newRow("no root") << TestAnswer{200, "<version>3.0</version>"} << 2;
    QTest::newRow("empty body") << TestAnswer{200, ""} << 2;
    // The bytes ff and fe cannot occur in UTF-8, and they spoil the whole text although the update
    // file before them is good.
    QTest::newRow("invalid utf-8") << TestAnswer{200, good + "\xff\xfe"} << 2;
    // With 5 MiB of filler after a good file the check fails, while the 3 MiB body in
    // a_large_body_is_read_only_up_to_the_limit is cut and accepted.
    QTest::newRow("several megabytes") << TestAnswer{200, good + QByteArray(5 << 20, 'x')} << 2;
    // Qt's HTTP client sends a request again, once, when the server hangs up unanswered.
    QTest::newRow("closed without answer") << TestAnswer{200, good, {}, 0, true} << 4;
    QTest::newRow("never answered") << TestAnswer{200, good, {}, 0, false, true} << 2;
}

void UpdateCheckTest::bad_answers_fail_silently() {
    QFETCH(TestAnswer, answer);
    QFETCH(int, requests);
    server_->set_answer("/u.xml", answer);
    auto record = std::make_shared<WindowRecord>();
    UpdateCheck check(addresses(server_->url("/u.xml")), recording_window(record));
    QElapsedTimer clock;
    clock.start();
    check.check_once();
    // Two fetches may each use up their whole limit, as in the "never answered" row; the third
    // share is slack for a slow machine.
    QVERIFY(clock.elapsed() < 3 * kFetchLimitMs);
    QVERIFY(!check.updateDone());
    QCOMPARE(check.info().versionText, std::string());
    QCOMPARE(server_->requests().size(), requests);
    QCOMPARE(view_.pane(), std::string());
    QVERIFY(record->commands_copy().empty());
    QVERIFY(record->links_copy().empty());
}

void UpdateCheckTest::a_redirect_is_not_followed() {
    server_->set_answer("/old.xml", TestAnswer{302, "", "Location: /new.xml\r\n"});
    server_->set_answer("/new.xml", TestAnswer{200, update_file("3.0")});
    // The target holds a good file, so following the redirect would give a text here and a second
    // request in the list.
    QVERIFY(!fetch_text(server_->url("/old.xml")).has_value());
    QCOMPARE(server_->requests(), QList<QByteArray>{"/old.xml"});
}

void UpdateCheckTest::a_large_body_is_read_only_up_to_the_limit() {
    // Three-byte characters after the 6-byte "<ROOT>" end exactly at the kept size, so
    // the cut text still decodes and shows how much was kept.
    QByteArray body = "<ROOT>";
    while (body.size() < (3 << 20)) body += "版";
    server_->set_answer("/u.xml", TestAnswer{200, body});
    // A cut inside a character would leave broken UTF-8 and so no text at all, as the "invalid
    // utf-8" row shows.
    const auto text = fetch_text(server_->url("/u.xml"));
    QVERIFY(text.has_value());
    QCOMPARE(text->size(), kBodyKeptBytes);
    // Comparing with the start of the body shows that the kept part is the front, unchanged.
    QCOMPARE(QByteArray::fromStdString(*text), body.left(int(kBodyKeptBytes)));
}

void UpdateCheckTest::a_connection_that_is_never_answered_times_out_after_one_retry() {
    BlackHole hole;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!fetch_text(hole.url()).has_value());
    // Two connection attempts of kConnectTimeoutMs each (Qt's timers may fire 5% early).
    QVERIFY2(clock.elapsed() >= 2 * kConnectTimeoutMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
    // The upper bound allows two seconds beyond the two attempts for setup and a busy machine.
    QVERIFY2(clock.elapsed() < 2 * kConnectTimeoutMs + 2000, qPrintable(QString::number(clock.elapsed())));
}

// Each address gets two tries before the next one has its turn. With 500, 404, 200 that makes /1
// twice, /2 twice and then /3 once, because a success ends the round.
void UpdateCheckTest::addresses_are_tried_in_order_with_retries_data() {
    QTest::addColumn<QList<int>>("statuses");  // of the three addresses
    QTest::addColumn<QList<QByteArray>>("asked");
    QTest::addColumn<bool>("ok");
    QTest::newRow("first works") << QList<int>{200, 200, 200} << QList<QByteArray>{"/1"} << true;
    QTest::newRow("second works") << QList<int>{500, 200, 200} << QList<QByteArray>{"/1", "/1", "/2"} << true;
    QTest::newRow("third works") << QList<int>{500, 404, 200}
                                 << QList<QByteArray>{"/1", "/1", "/2", "/2", "/3"} << true;
    QTest::newRow("none works") << QList<int>{500, 404, 503}
                                << QList<QByteArray>{"/1", "/1", "/2", "/2", "/3", "/3"} << false;
}

void UpdateCheckTest::addresses_are_tried_in_order_with_retries() {
    QFETCH(QList<int>, statuses);
    QFETCH(QList<QByteArray>, asked);
    QFETCH(bool, ok);
    for (int i = 0; i < 3; ++i) {
        const QByteArray path = "/" + QByteArray::number(i + 1);
        // Each path serves its own version, 3.0, 4.0 or 5.0, so the version tells which address
        // answered. For 500, 200, 200 the first 200 is at index 1, and "4.0" is expected.
        server_->set_answer(path, TestAnswer{statuses[i], update_file(QByteArray::number(i + 3) + ".0")});
    }
    auto record = std::make_shared<WindowRecord>();
    UpdateCheck check(addresses(server_->url("/1"), server_->url("/2"), server_->url("/3")),
                      recording_window(record));
    // The fetch step is called alone: through check_once a version of 3.0 or more would bring up
    // the notice, and there is no clicker here to answer it.
    QCOMPARE(check.GetXmlData(), ok);
    QCOMPARE(server_->requests(), asked);
    // The values come from the address that answered.
    const std::string version = ok ? std::to_string(statuses.indexOf(200) + 3) + ".0" : "";
    QCOMPARE(check.info().versionText, version);
}

void UpdateCheckTest::a_refused_first_address_falls_through_to_the_second() {
    // Version 2.2 does not count as newer, so check_once returns without a notice to click away.
    server_->set_answer("/u.xml", TestAnswer{200, update_file("2.2")});
    auto record = std::make_shared<WindowRecord>();
    UpdateCheck check(addresses(refused_url(), server_->url("/u.xml")), recording_window(record));
    check.check_once();
    QVERIFY(check.updateDone());
    QCOMPARE(check.info().versionText, std::string("2.2"));
    QCOMPARE(check.info().messageText, std::string("新版本 new version"));
    QCOMPARE(check.info().homePage, std::string("https://example.org/"));
    // The refused attempts reach no server, so the list holds the second address alone.
    QCOMPARE(server_->requests(), QList<QByteArray>{"/u.xml"});

    // After a success the check only waits.
    check.check_once();
    QCOMPARE(server_->requests().size(), 1);
}

void UpdateCheckTest::addresses_that_are_not_web_addresses_are_never_asked() {
    server_->set_answer("/u.xml", TestAnswer{200, update_file("2.2")});
    const std::string good = server_->url("/u.xml");
    auto record = std::make_shared<WindowRecord>();
    // substr(4) drops "http", so the ftp address names the same running host, port and path, and
    // its scheme is all that rules it out.
    UpdateCheck check(addresses("ftp" + good.substr(4), "file:///etc/hostname", good),
                      recording_window(record));
    QVERIFY(check.GetXmlData());
    QCOMPARE(server_->requests(), QList<QByteArray>{"/u.xml"});

    // With three empty addresses there is nothing to ask, and the result is a plain failure.
    UpdateCheck unconfigured(UpdateAddresses{}, recording_window(record));
    QVERIFY(!unconfigured.GetXmlData());
}

void UpdateCheckTest::addresses_come_from_the_settings_store() {
    {
        // The inner block destroys the store, which writes its changes out before the addresses
        // are read. main has pointed the settings at a temporary folder, so the user's own are not
        // touched.
        QSettings store("quorlix2.2", "quorlix2.2");
        store.remove("section");
    }
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    QCOMPARE(read_update_addresses().urls, (std::array<std::string, 3>{}));
    {
        QSettings store("quorlix2.2", "quorlix2.2");
        store.beginGroup("section");
        // The second key is left out on purpose: its slot must stay empty and the third address
        // must not move up.
        store.setValue("updateUrl1", "https://a.example/u.xml");
        store.setValue("updateUrl3", "http://c.example/u.xml");
    }
    QCOMPARE(read_update_addresses().urls,
             (std::array<std::string, 3>{"https://a.example/u.xml", "", "http://c.example/u.xml"}));
}

// Two conditions are tested apart. "http:" has an accepted scheme but just five characters,
// "mailto:" has seven and passes, and the file address is long enough but has the wrong scheme.
void UpdateCheckTest::ad_page_is_posted_only_when_longer_than_five_characters_data() {
    QTest::addColumn<QByteArray>("adPage");
    QTest::addColumn<bool>("posted");
    QTest::newRow("web page") << QByteArray("http://example.org/ad") << true;
    QTest::newRow("shortest mail address") << QByteArray("mailto:") << true;
    QTest::newRow("five characters") << QByteArray("abcde") << false;
    QTest::newRow("five characters, an address in form") << QByteArray("http:") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("long but a local file") << QByteArray("file:///home/someone/page.html") << false;
}

void UpdateCheckTest::ad_page_is_posted_only_when_longer_than_five_characters() {
    QFETCH(QByteArray, adPage);
    QFETCH(bool, posted);
    server_->set_answer("/u.xml", TestAnswer{200, update_file("2.2", "http://example.org/d", adPage)});
    auto record = std::make_shared<WindowRecord>();
    UpdateCheck check(addresses(server_->url("/u.xml")), recording_window(record));
    QVERIFY(check.GetXmlData());
    QCOMPARE(record->commands_copy(), posted ? std::vector<int>{kCmdShowAdPage} : std::vector<int>{});
    // A page that is not posted is also emptied in the info, so later code cannot pick it up from
    // there.
    QCOMPARE(check.info().adPage, posted ? adPage.toStdString() : std::string());
}

// Versions are compared as text with "2.22". "2.3" is newer because '3' is above '2' at the third
// character, "2.2" is a prefix and sorts before, and "10.0" loses at its first character.
void UpdateCheckTest::only_a_newer_version_shows_the_notice_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("notice");
    QTest::newRow("2.3") << QByteArray("2.3") << true;
    QTest::newRow("3.0") << QByteArray("3.0") << true;
    QTest::newRow("2.22") << QByteArray("2.22") << false;
    QTest::newRow("2.2") << QByteArray("2.2") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("10.0 sorts before 2.22") << QByteArray("10.0") << false;
}

void UpdateCheckTest::only_a_newer_version_shows_the_notice() {
    QFETCH(QByteArray, version);
    QFETCH(bool, notice);
    server_->set_answer("/u.xml", TestAnswer{200, update_file(version)});
    auto record = std::make_shared<WindowRecord>();
    UpdateCheck check(addresses(server_->url("/u.xml")), recording_window(record));
    // The clicker must exist before check_once, which does not return while the notice is open.
    NoticeClicker clicker("2");
    check.check_once();
    QVERIFY(check.updateDone());
    QCOMPARE(clicker.seen, notice ? 1 : 0);
    QVERIFY(record->commands_copy().empty());  // "取消" posts nothing
    // Without a newer version the check still counts as done, but it leaves no link and no text
    // behind.
    if (!notice) {
        QVERIFY(record->links_copy().empty());
        QCOMPARE(view_.pane(), std::string());
        return;
    }
    // The download page is opened even though the notice was cancelled.
    QCOMPARE(record->links_copy(), std::vector<std::string>{"http://example.org/download"});
    QCOMPARE(clicker.caption, QString("升级提示 Update Information"));
    QCOMPARE(
        clicker.notice,
        QString("本软件需要升级才能继续使用，因为软件已有新版本!\n请进入如下所示的官方下载页面下载最新版软件!"
                "\n\n点击确定后软件将退出，点击取消则继续运行!"));
    QCOMPARE(clicker.address, QString("最新版软件下载地址: \nhttp://example.org/download"));
    // The pane gets the same words as the notice, but with "\r\n" after the notice text and around
    // the address, where the dialog has a bare "\n".
    QCOMPARE(
        view_.pane(),
        std::string(
            "本软件需要升级才能继续使用，因为软件已有新版本!\n请进入如下所示的官方下载页面下载最新版软件!"
            "\n\n点击确定后软件将退出，点击取消则继续运行!\r\n最新版软件下载地址: \r\n"
            "http://example.org/download\r\n"));
    // The notice is a dialog of its own and does not go through show_box.
    QCOMPARE(view_.boxes(), std::size_t{0});
}

void UpdateCheckTest::a_download_page_that_is_not_a_web_address_is_not_opened() {
    server_->set_answer("/u.xml", TestAnswer{200, update_file("3.0", "file:///usr/bin/xterm")});
    auto record = std::make_shared<WindowRecord>();
    UpdateCheck check(addresses(server_->url("/u.xml")), recording_window(record));
    NoticeClicker clicker("2");
    check.check_once();
    QCOMPARE(clicker.seen, 1);
    QVERIFY(record->links_copy().empty());
    // The newer version is still announced, but the refused address is left out of the text as
    // well.
    QCOMPARE(clicker.address, QString("最新版软件下载地址: \n"));
}

void UpdateCheckTest::notice_buttons_from_the_update_thread_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<std::vector<int>>("commands");
    // 确定 is expected to post kCmdCancel, the command that ends the program.
    QTest::newRow("确定 ends the program") << QByteArray("1") << std::vector<int>{kCmdCancel};
    QTest::newRow("取消 runs on") << QByteArray("2") << std::vector<int>{};
}

void UpdateCheckTest::notice_buttons_from_the_update_thread() {
    QFETCH(QByteArray, button);
    QFETCH(std::vector<int>, commands);
    server_->set_answer("/u.xml", TestAnswer{200, update_file("3.0")});
    auto record = std::make_shared<WindowRecord>();
    // The server lives on this thread, so the update thread is a real client of it.
    UpdateCheck check(addresses(server_->url("/u.xml")), recording_window(record));
    // The fetched byte array stays in scope for the whole test, as the clicker keeps a pointer
    // into it.
    NoticeClicker clicker(button.constData());
    check.start();
    // Waiting this way runs the event loop, which the server, the notice and the clicker's timer
    // all need on this thread.
    QTRY_COMPARE_WITH_TIMEOUT(clicker.seen, 1, 5000);
    QVERIFY(clicker.on_window_thread);
    // The clicker counts before it clicks, so the command may arrive a little after seen reaches
    // 1.
    QTRY_COMPARE(record->commands_copy(), commands);
    QCOMPARE(record->links_copy(), std::vector<std::string>{"http://example.org/download"});
    // For 取消 the expected empty list matches at once. The extra wait gives an unwanted command, or
    // a second request, time to show up.
    QTest::qWait(50);
    QCOMPARE(record->commands_copy(), commands);
    QCOMPARE(server_->requests().size(), 1);
}

void UpdateCheckTest::stopping_the_check_while_the_notice_waits_does_not_hang() {
    // The window goes away while the notice is open: the check stops at once, and the
    // answer given afterwards reaches no one.
    server_->set_answer("/u.xml", TestAnswer{200, update_file("3.0")});
    auto record = std::make_shared<WindowRecord>();
    auto check = std::make_unique<UpdateCheck>(addresses(server_->url("/u.xml")), recording_window(record));
    qint64 stop_ms = -1;
    // Declared after check and stop_ms, so it is destroyed first and its callback cannot run on
    // locals that are gone.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Once the check is gone, later ticks must do nothing, or they would measure and click a
        // second time.
        if (!dialog || !check) return;
        QElapsedTimer clock;
        clock.start();
        // Destroys the check while its thread still waits for the notice's answer. If that needed
        // the button, this call would block the very thread that has to click it.
        check.reset();
        stop_ms = clock.elapsed();
        // 确定 would normally post kCmdCancel, so an empty command list at the end shows that the
        // answer was dropped.
        dialog->findChild<QPushButton*>("1")->click();
    });
    watcher.start(20);
    check->start();
    QTRY_VERIFY_WITH_TIMEOUT(!check, 5000);
    QVERIFY2(stop_ms < 1000, qPrintable(QString::number(stop_ms)));
    // Gives a late command time to arrive before the list is checked.
    QTest::qWait(100);
    QVERIFY(record->commands_copy().empty());
}

void UpdateCheckTest::notice_is_laid_out_in_dialog_units_of_its_font() {
    // Dialog units round as the dialog framework's MulDiv does: 274 x 7 / 4 = 479.5 -> 480.
    QCOMPARE(dialog_rect(QSize(7, 16), 274, 107, 50, 14), QRect(480, 214, 88, 28));
    // Widths scale by base / 4 and heights by base / 8: 5 x 6 / 4 = 7.5 -> 8, 51 x 13 / 8 = 82.9
    // -> 83, 318 x 6 / 4 = 477 and 48 x 13 / 8 = 78.
    QCOMPARE(dialog_rect(QSize(6, 13), 5, 51, 318, 48), QRect(8, 83, 477, 78));

    const QFont font = dialog_font();
    // QFontInfo reports the font really in use, so this fails on a machine where the family is not
    // installed and another one stands in.
    QCOMPARE(QFontInfo(font).family(), QString("WenQuanYi Micro Hei"));
    const QSize base = dialog_base_units(font);
    QVERIFY(base.width() > 0 && base.height() > 0);
    UpdateNoticeDialog dialog(nullptr, "http://example.org/d");
    // The expected sizes are computed from the measured base units, so they hold for whatever
    // pixel size the font has.
    QCOMPARE(dialog.size(), dialog_rect(base, 0, 0, 333, 128).size());
    QCOMPARE(dialog.findChild<QPushButton*>("2")->geometry(), dialog_rect(base, 209, 106, 50, 14));
    QVERIFY(dialog.findChild<QPushButton*>("1")->isDefault());
}

}  // namespace quorlan

// The environment has to be prepared before the application object exists, so the test has a main
// of its own in place of Qt's macro.
int main(int argc, char** argv) {
    // Settings go to a folder of the test's own, and nothing goes through a proxy.
    QTemporaryDir config;
    // Set before the first QSettings is made, since Qt may look up the settings folder once and
    // keep it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    // A platform chosen by the caller is respected; otherwise the dialogs are drawn without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorlan::UpdateCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "update_check_test.moc"
