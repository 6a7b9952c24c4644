#pragma once
// Helpers of the window tests: a settings store in a temporary folder, and a hand for
// modal dialogs and boxes, so that no test waits for a user.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace quorlan::testing {

// Points QSettings at a fresh folder; call before anything reads the store.
inline QString use_temporary_settings(QTemporaryDir& dir) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    return dir.path() + QStringLiteral("/quorlix2.2/quorlix2.2.conf");
}

// Runs act on the next modal widget that opens (a dialog or a box), from the event loop.
inline void on_next_modal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(10);
}

// A box seen and closed by BoxCloser.
struct SeenBox {
    QString title;
    QString text;
};

// While it lives, closes every message box that opens and remembers it.
class BoxCloser {
  public:
    BoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.push_back({box->windowTitle(), box->text()});
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start(10);
    }
    std::vector<SeenBox> seen;

  private:
    QTimer timer_;
};

}  // namespace quorlan::testing
