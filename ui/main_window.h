#pragma once
// The main window: the board view, the toolbar, the status line, the info line, the
// message pane and the browser pane, placed by layout_controls for the client size; the
// menu; the two timers; the sound channels, the update check and the start-up that
// brings the engine, the book and the first game up. One per process in the program
// (tests make several in turn).
//
// Invariants: from construction to destruction the window is the message log's view and
// a listener of the game record (sound, solver printout) and of the worker (command
// state, exit); the window thread never waits for the worker. The window closes only
// when no worker runs (a close asked for meanwhile is deferred until the worker ends);
// the engine and the tree are freed once, by shutdown, before it closes.

#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <memory>
#include <string>

#include "ui/command_handler.h"
#include "ui/sound_channel.h"
#include "ui/window_message_view.h"
#include "update/update_info.h"

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QSizeGrip;
class QTimer;
class QToolBar;

namespace quorlan {

class BoardView;
class BrowserPane;
class UpdateCheck;

// Where layout_controls puts each control for a client area of that size; every
// rectangle is in client pixels.
struct ControlLayout {
    QRect board;
    QRect toolbar;  // its height is the toolbar's own (the toolbar sizes itself)
    QRect etched_line;
    QRect status_line;
    QRect info_line;
    QRect message_pane;
    QRect browser_pane;
    QRect size_grip;
};
ControlLayout control_layout(QSize client, QSize size_grip, int toolbar_height);

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Places every control for the current client size.
    void layout_controls();
    // Frees the engine and the sure-win tree; the first call only.
    void shutdown();
    // Hands a web or mail address to the user's browser or mail program; anything else
    // (a file, a program) is refused. Any thread.
    void open_link(const std::string& address);
    // Closes the window for good (after shutdown).
    void end_window();

    void run_command(int command);
    QAction* action(int command) const;
    void repaint_board();
    BrowserPane* browser_pane() const { return browser_; }
    BoardView* board_view() const { return board_; }
    UpdateInfo update_info() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_menus_and_toolbar();
    QAction* add_command(QMenu* menu, int command, const QString& text);
    void on_timer1();
    void on_timer2();

    QWidget* client_;
    BoardView* board_;
    QToolBar* toolbar_;
    QFrame* etched_line_;
    QLabel* status_line_;
    QLineEdit* info_line_;
    QPlainTextEdit* pane_;
    BrowserPane* browser_;
    QSizeGrip* size_grip_;
    QTimer* timer1_;
    QTimer* timer2_;
    QMap<int, QAction*> actions_;

    QString langTag;
    bool statusDirty = false;
    bool layout_ready_ = false;  // layout_controls does nothing until start-up reached it
    bool shut_down_ = false;
    bool ended_ = false;

    CommandHandler commands_;
    std::unique_ptr<WindowMessageView> view_;  // from the pane's hand-over to the log
    SoundChannel channel1_;
    SoundChannel channel2_;
    std::unique_ptr<UpdateCheck> update_check_;
    int sound_listener_ = 0;
    int printout_listener_ = 0;
    int worker_listener_ = 0;
};

}  // namespace quorlan
