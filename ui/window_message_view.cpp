/*
 * Carries log text from any thread to the window's widgets. Each output method converts its text
 * to an owned QString, then passes a task to run_on_window, which runs it directly on the window
 * thread or queues it and waits. close sets a flag that waiting callers poll, so they leave even
 * if their task never runs.
 */
#include "ui/window_message_view.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace quorlan {
namespace {

// How often a waiting thread looks whether the view was closed meanwhile.
constexpr auto kClosedPoll = std::chrono::milliseconds(50);

// Shared by the waiting caller and the queued task. The caller may leave early after close, so
// shared ownership keeps the mutex alive for a task that still runs.
struct Completion {
    std::mutex mutex;
    std::condition_variable done_changed;
    bool done = false;
};

}  // namespace

QString display_text(std::string_view text) {
    QString out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.remove(QLatin1Char('\r'));
    return out;
}

WindowMessageView::WindowMessageView(QWidget* owner, QPlainTextEdit* pane, QLineEdit* info)
    : owner_(owner), pane_(pane), info_(info) {}

WindowMessageView::~WindowMessageView() {
    close();
}

void WindowMessageView::close() {
    closed_ = true;
}

void WindowMessageView::run_on_window(std::function<void()> task) {
    // The direct call is required: a window thread that queued to itself and waited would never
    // reach the task. It also works after close, when other threads' calls are dropped.
    if (QThread::currentThread() == window_thread_.thread()) {
        task();
        return;
    }
    if (closed_) return;
    auto completion = std::make_shared<Completion>();
    QMetaObject::invokeMethod(
        &window_thread_,
        [task = std::move(task), completion] {
            // Runs before the lock is taken, so a long task such as a box does not hold the mutex
            // and the waiter can still wake to check closed_.
            task();
            std::lock_guard lock(completion->mutex);
            completion->done = true;
            completion->done_changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(completion->mutex);
    while (!completion->done && !closed_) completion->done_changed.wait_for(lock, kClosedPoll);
}

void WindowMessageView::append_pane(std::string_view text) {
    run_on_window([this, line = display_text(text)] {
        if (!pane_) return;
        QTextDocument* document = pane_->document();
        QTextCursor cursor(document);
        // characterCount includes the final paragraph separator, so an empty document counts 1 and
        // gives 0 here.
        const auto drop = pane_trim_count(static_cast<std::size_t>(document->characterCount() - 1));
        if (drop > 0) {
            cursor.setPosition(0);
            cursor.setPosition(static_cast<int>(drop), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        // After trimming, the cursor sits at the start; the new line must go to the end.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(line);
        pane_->setTextCursor(cursor);
        pane_->ensureCursorVisible();
    });
}

void WindowMessageView::set_info_line(std::string_view text) {
    run_on_window([this, line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))] {
        if (info_) info_->setText(line);
    });
}

void WindowMessageView::show_box(std::string_view caption, std::string_view text) {
    run_on_window([this, title = display_text(caption), body = display_text(text)] {
        QMessageBox box(QMessageBox::Information, title, body, QMessageBox::Ok, owner_);
        // exec runs its own event loop, so tasks from other threads can run while the box is open.
        box.exec();
    });
}

}  // namespace quorlan
