#pragma once
// The background update check: a thread of its own fetches the update file from the
// configured addresses, keeps the values it announces, and shows the update notice
// when the file names a newer version. Every failure is silent; nothing here touches
// the game.

#include <pthread.h>

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "update/update_info.h"

namespace quorlan {

// Commands the update check posts to the main window.
constexpr int kCmdShowAdPage = 33799;  // show adPage in the browser pane
constexpr int kCmdCancel = 2;          // the cancel command: ends the program

constexpr int kConnectTimeoutMs = 2000;  // until the request is on the wire
constexpr int kReceiveTimeoutMs = 2000;  // the most time between two parts of an answer
constexpr int kFetchLimitMs = 10000;     // the most time one request may take in all
constexpr int kReadChunkBytes = 10240;
constexpr int kCheckPauseMs = 1000;  // between two rounds of the check
constexpr std::size_t kUpdateStackBytes = 1 << 20;

// What the main window provides to the update check. Empty functions are skipped.
struct UpdateWindow {
    // Posts a command to the window and returns at once. Called on the update thread.
    std::function<void(int command)> post_command;
    // Hands a web or mail address to the system (the window's open_link). Called on the
    // update thread; may take a second.
    std::function<void(const std::string& address)> open_link;
    // The notice's owner, touched only on the window thread; may be null.
    QPointer<QWidget> owner;
};

// The three addresses tried in order. An empty or non-web address is never asked.
struct UpdateAddresses {
    std::array<std::string, 3> urls;
};

// The addresses from the settings store ("quorlix2.2", group "section", keys
// "updateUrl1".."updateUrl3"); empty where a key is missing.
UpdateAddresses read_update_addresses();

// One HTTP GET of a web address, with the system's proxy settings and no cache, on the
// calling thread (which runs its own event loop meanwhile). The connection is tried
// twice; the answer must be status 200 (redirects are not followed) and arrive within
// the time-outs above. At most kBodyKeptBytes of the body are read; the text is that
// body through decode_update_body. When cancel becomes true the request ends at once.
std::optional<std::string> fetch_text(const std::string& address, const std::atomic<bool>* cancel = nullptr);

// The long-lived check, owned by the main window and created on the window thread.
// Invariants: the values in info() change at most once, together, before updateDone
// is set; the thread is started at most once and is stopped and joined by the
// destructor, which therefore must run before the window's owner widget goes away.
class UpdateCheck {
  public:
    UpdateCheck(UpdateAddresses addresses, UpdateWindow window);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts the thread (1 MiB stack): every kCheckPauseMs it runs check_once. Later
    // calls, and a failure to create the thread, do nothing.
    void start();

    // A copy of the values, safe on any thread.
    UpdateInfo info() const;
    bool updateDone() const { return done_.load(); }

    // One round of the thread: unless a fetch succeeded before, GetXmlData; on success
    // set updateDone and show the notice when the version is newer.
    void check_once();
    // Tries the addresses (first, first, second, second, third, third) until a fetch
    // succeeds, then keeps the file's values and posts kCmdShowAdPage when adPage is
    // longer than 5 characters. Returns false when all six fail.
    bool GetXmlData();
    // Opens softPage, shows the notice on the window thread and waits for its answer;
    // "确定" posts kCmdCancel.
    void show_update_notice();

  private:
    static void* thread_main(void* self);
    void run();
    // The notice's answer (1 or 2), or 0 when the check was stopped while it was open.
    int ask_window(const std::string& softPage);

    const UpdateAddresses addresses_;
    const UpdateWindow window_;
    QObject window_context_;  // lives on the window thread; queued calls to it run there

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    UpdateInfo info_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    bool started_ = false;
    pthread_t thread_{};
};

}  // namespace quorlan
