#pragma once
// The window's side of the message log: the pane, the info line and the boxes, and the
// one way other threads reach the window. A call from another thread is queued to the
// window thread and returns once it has run there, so lines keep their order and a box
// blocks its caller until closed. The window thread itself never waits here.
//
// Invariant: after close() no call from another thread waits any more; calls still
// queued are dropped with this object, so a thread blocked in a call while the window
// goes away (the update thread being joined, a worker at exit) is let go.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <string_view>

#include "game/message_log.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quorlan {

class WindowMessageView : public MessageView {
  public:
    // All three live on the window thread; the view is created there.
    WindowMessageView(QWidget* owner, QPlainTextEdit* pane, QLineEdit* info);
    ~WindowMessageView() override;
    WindowMessageView(const WindowMessageView&) = delete;
    WindowMessageView& operator=(const WindowMessageView&) = delete;

    void append_pane(std::string_view text) override;
    void set_info_line(std::string_view text) override;
    void show_box(std::string_view caption, std::string_view text) override;

    // Runs task on the window thread: at once when called there, else queued, returning
    // when it has run or when the view is closed.
    void run_on_window(std::function<void()> task);
    void close();

  private:
    QObject window_thread_;  // queued calls to it run on the window thread
    QPointer<QWidget> owner_;
    QPointer<QPlainTextEdit> pane_;
    QPointer<QLineEdit> info_;
    std::atomic<bool> closed_{false};
};

// The program's text with Windows line ends ("\r\n") as a Qt text shows them.
QString display_text(std::string_view text);

}  // namespace quorlan
