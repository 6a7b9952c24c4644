/*
 * Builds the main window and drives the program's start-up, periodic refresh and closing. The
 * constructor creates the controls, registers the view and the listeners through which the worker
 * reports, loads the engine and the tree, and then starts the first game. Menu, toolbar and posted
 * commands all pass through run_command() to commands_. Closing while the worker runs is put off:
 * closeEvent() asks it to stop, and its exit request later comes back as the Exit command. The
 * destructor waits for the worker before it takes the registrations back.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>

#include "book/board_symmetry.h"
#include "book/demonstration.h"
#include "book/tree_resource.h"
#include "engine/ai.h"
#include "engine/thinking_display.h"
#include "game/command_worker.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"
#include "solver/move_judgement.h"
#include "ui/board_view.h"
#include "ui/browser_pane.h"
#include "ui/new_game_dialog.h"
#include "ui/settings_store.h"
#include "ui/status_line.h"
#include "update/update_check.h"
#include "update/update_notice_dialog.h"

// The icons are compiled into this static library; a static library's resources must be
// registered by hand, or the linker drops them.
static void register_icons() {
    // The macro declares a function in the scope where it is used, so this helper must stay
    // outside namespace quorlan, or the linker looks for the wrong symbol.
    Q_INIT_RESOURCE(icons);
}

namespace quorlan {
namespace {

constexpr int kTimer1Ms = 1000;  // status line and info line
constexpr int kTimer2Ms = 100;   // one repaint of the board early in each computer move
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 200;
constexpr int kDemoDelayAtStart = 80;

// One toolbar button. Its command must also be added to a menu, because the toolbar reuses the
// menu's action.
struct ToolbarButton {
    int command;
    const char* icon;
    const char* tooltip;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {kCmdNewGame, ":/icons/new_game.png", "重新开局 New Game"},
    {kCmdGoBack, ":/icons/go_back.png", "后退(悔棋) Go Back "},
    {kCmdGoForward, ":/icons/go_forward.png", "前进 Go Forward"},
    {kCmdLetComputerGo, ":/icons/computer_go.png", "让计算机下子  Let Computer Go"},
    {kCmdStop, ":/icons/stop.png", "停止计算 Stop computing "},
};

int trunc_int(double value) {
    return static_cast<int>(value);
}

// A tall, narrow client gives negative widths: at 300 by 600 the board is 598 wide, the right
// column starts at 603, and the info line's width comes to 297 - 603 = -306, which becomes 0.
QRect sized(const QRect& r) {
    return QRect(r.x(), r.y(), std::max(r.width(), 0), std::max(r.height(), 0));
}

}  // namespace

// Pure arithmetic without touching a widget: the board fills the left side according to the height
// alone, and the right column takes what width is left. For a client of 1000 by 503, h is 500 and
// the board 502 wide, so the column starts at 507 and the info line is 490 wide. Sizes may come
// out negative; sized() clips them.
ControlLayout control_layout(QSize client, QSize size_grip, int toolbar_height) {
    const int h = client.height() - 3;
    const int w = client.width() - 3;
    ControlLayout l;
    // 0.0649… is 1 / 15.4: the board's width is 15.25 / 15.4 of its height, plus a margin.
    const int board = trunc_int(h * 0.06493506493506493 * 15.25 + 7);
    l.board = QRect(3, 0, board, h);
    const int left = board + 5;
    l.toolbar = QRect(left, 3, left, toolbar_height);
    // The column below y = 95 is shared out in eighths: one for the info line, two and a half for
    // the message pane, the rest for the browser pane. With h = 500 a unit is 405 / 8 = 50, so the
    // message pane covers 145 to 270.
    const int unit = (h - 95) / 8;
    l.etched_line = QRect(0, 0, w, 2);
    l.status_line = QRect(left, 45, w - left - 2, 50);
    l.info_line = QRect(left, 95, w - left, unit);
    l.message_pane = QRect(left, unit + 95, w - left, trunc_int(2.5 * unit));
    // Takes the remainder, including what the integer division dropped: with h = 500 the top is
    // 270 and the height 405 - 175 + 2 = 232.
    l.browser_pane =
        QRect(left, trunc_int(3.5 * unit + 95), w - left - 2, trunc_int((h - 95) - 3.5 * unit + 12 - 10));
    l.size_grip =
        QRect(QPoint(client.width() - size_grip.width(), client.height() - size_grip.height()), size_grip);
    return l;
}

// From the resetting of the game state on, the order matters: the view, listeners, engine and tree
// must all be in place before start_worker(), because the worker may use them at once.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      client_(new QWidget(this)),  // the controls are owned by the window through Qt's parents
      board_(nullptr),
      commands_(*this) {
    // The window and the controls, before start-up proper: the board view starts small
    // at (2, 2) until the first layout sizes it.
    setWindowTitle(QStringLiteral("Quorlan 2.22"));
    setFont(dialog_font());
    setCentralWidget(client_);
    client_->installEventFilter(this);
    board_ = new BoardView(client_);
    board_->setGeometry(2, 2, 5, 5);
    toolbar_ = new QToolBar(client_);
    etched_line_ = new QFrame(client_);
    etched_line_->setObjectName(QStringLiteral("1067"));
    etched_line_->setFrameShape(QFrame::HLine);
    etched_line_->setFrameShadow(QFrame::Sunken);
    status_line_ = new QLabel(client_);
    status_line_->setObjectName(QStringLiteral("1009"));
    status_line_->setTextFormat(Qt::PlainText);
    status_line_->setWordWrap(true);
    status_line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info_line_ = new QLineEdit(client_);
    info_line_->setObjectName(QStringLiteral("1013"));
    info_line_->setReadOnly(true);
    pane_ = new QPlainTextEdit(client_);
    pane_->setObjectName(QStringLiteral("1083"));
    // The pane is given a function, not a value, because update_check_ does not exist yet; until
    // it does, update_info() answers with an empty UpdateInfo.
    browser_ = new BrowserPane(
        client_, [this] { return update_info().adPage; }, [this](const std::string& a) { open_link(a); });
    browser_->setObjectName(QStringLiteral("1061"));
    size_grip_ = new QSizeGrip(client_);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    size_grip_->resize(extent, extent);

    // Start-up, in order. All game, worker and status state starts from zero.
    zero_game_state();
    thinkSeconds = 0;
    computerFirstChoice = 1;
    langTag = lang_tag(QLocale::system());

    // QTimer fires from the event loop, so the slots wait until control returns there.
    timer1_ = new QTimer(this);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::on_timer1);
    timer1_->start(kTimer1Ms);
    timer2_ = new QTimer(this);
    connect(timer2_, &QTimer::timeout, this, &MainWindow::on_timer2);
    timer2_->start(kTimer2Ms);

    register_icons();
    QIcon icon(QStringLiteral(":/icons/quorlan.png"));
    icon.addFile(QStringLiteral(":/icons/quorlan_32.png"));
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);  // the boxes and the About dialog show it too

    build_menus_and_toolbar();

    pane_->clear();
    pane_->setReadOnly(true);
    // The window keeps ownership through view_; the message log gets a bare pointer, which the
    // destructor clears before view_ dies.
    view_ = std::make_unique<WindowMessageView>(this, pane_, info_line_);
    set_message_view(view_.get());

    UpdateWindow update_window;
    // The update check has a thread of its own, so the command is queued to the window thread.
    // With this as context object, Qt drops calls still queued when the window is destroyed.
    update_window.post_command = [this](int command) {
        QMetaObject::invokeMethod(
            this, [this, command] { run_command(command); }, Qt::QueuedConnection);
    };
    update_window.open_link = [this](const std::string& address) { open_link(address); };
    update_window.owner = this;
    update_check_ = std::make_unique<UpdateCheck>(read_update_addresses(), std::move(update_window));
    update_check_->start();

    // Has to come before set_command_state() below, which ticks Sound and Serial Number from these
    // settings.
    read_settings();
    // Set after the settings are read, so every run begins at 80 ms, whatever the dialog set in
    // the run before.
    demo_delay = kDemoDelayAtStart;

    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setMinimumSize(kMinWidth, kMinHeight);
    const QSize client_size = dialog_rect(dialog_base_units(dialog_font()), 0, 0, 393, 203).size();
    // The 393 by 203 dialog units describe the client area alone, so the menu bar's height is
    // added on top.
    resize(client_size.width(), client_size.height() + menuBar()->sizeHint().height());
    if (const QScreen* s = screen()) move(s->availableGeometry().topLeft());

    init_exe_folder();

    // The second channel is loaded only if the first succeeded; the listener is registered either
    // way.
    if (channel1_.load_wave_resource(kStoneSoundResource)) channel2_.load_wave_resource(kStoneSoundResource);
    sound_listener_ = add_stone_sound_listener(channel1_, channel2_);
    printout_listener_ = register_solver_printout();

    log_message("Quorlan%s 自由规则下计算机执黑必胜\r\n", kProgramVersionText);
    log_message("左击棋盘落子，右击棋盘布局\r\n");

    // Resizes before this point were ignored by layout_controls(), so one layout is made by hand
    // once the gate is open.
    layout_ready_ = true;
    layout_controls();

    // The starting state is set directly; later ones arrive through the listener below.
    commands_.set_command_state(kStateIdle);
    WorkerListener menus;
    // The worker announces its state on its own thread, while menu actions may be touched only on
    // the window thread, hence the detour through view_.
    menus.command_state = [this](int state) {
        view_->run_on_window([this, state] { commands_.set_command_state(state); });
    };
    // The second half of a postponed close: closeEvent() sets exitAfterWorker, and the worker's
    // request comes back here as Exit.
    menus.exit_requested = [this] { view_->run_on_window([this] { run_command(kCmdExit); }); };
    worker_listener_ = add_worker_listener(std::move(menus));

    create_engine();
    load_tree();

    // The first game bypasses run_command(), so whoFirst is filled in here, before the worker can
    // read it.
    game_state.whoFirst = 'C';
    start_worker(kCmdNewGame);

    browser_->show_about_page();
}

MainWindow::~MainWindow() {
    // Only a window torn down from outside (the session ending) can still have a worker:
    // let every blocked call go, ask the worker to stop and wait for it before the
    // engine and the window it reports to go away.
    if (view_) view_->close();
    // The loop below blocks the window thread and handles no events, so a worker still waiting for
    // the window would never end. That is why view_ is closed first.
    if (game_state.workerRunning != 0) {
        game_state.stopRequest = 1;
        while (game_state.workerRunning != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Does nothing if closeEvent() has already shut down.
    shutdown();
    set_message_view(nullptr);
    remove_worker_listener(worker_listener_);
    remove_listener(sound_listener_);
    remove_listener(printout_listener_);
    // Done by hand while the window is still whole, because the callbacks given to the update
    // check refer to it.
    update_check_.reset();  // joins the update thread
}

void MainWindow::layout_controls() {
    // Resize events can arrive during construction, before the window is ready to be laid out.
    if (!layout_ready_) return;
    const ControlLayout l =
        control_layout(client_->size(), size_grip_->size(), toolbar_->sizeHint().height());
    board_->setGeometry(sized(l.board));
    toolbar_->setGeometry(sized(l.toolbar));
    etched_line_->setGeometry(sized(l.etched_line));
    status_line_->setGeometry(sized(l.status_line));
    info_line_->setGeometry(sized(l.info_line));
    pane_->setGeometry(sized(l.message_pane));
    browser_->setGeometry(sized(l.browser_pane));
    size_grip_->move(l.size_grip.topLeft());
    // The grip overlaps the lower right corner of the browser pane and must lie on top to get the
    // mouse.
    size_grip_->raise();
    browser_->update();
    board_->repaint_view();
    // Makes the next on_timer1() set the status text again even if it has not changed.
    statusDirty = true;
}

// closeEvent() and the destructor both call this, each only once workerRunning is 0, since the
// engine and the tree must outlive the worker. The flag turns a second call into a no-op.
void MainWindow::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    free_engine();
    unload_tree();
}

// Setting ended_ first lets closeEvent() accept at once, skipping its worker check and shutdown();
// a shutdown not yet done is then left to the destructor.
void MainWindow::end_window() {
    ended_ = true;
    close();
}

// Can be called from any thread: off the window thread it queues itself and returns. The address
// is captured by value because the caller's string may be gone by then. An address that
// is_link_address() refuses is dropped silently.
void MainWindow::open_link(const std::string& address) {
    if (!is_link_address(address)) return;
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, address] { open_link(address); }, Qt::QueuedConnection);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void MainWindow::run_command(int command) {
    commands_.run(command);
}

// Gives null for a number that add_command() never registered, so callers must allow for that.
QAction* MainWindow::action(int command) const {
    return actions_.value(command, nullptr);
}

void MainWindow::repaint_board() {
    board_->repaint_view();
}

UpdateInfo MainWindow::update_info() const {
    return update_check_ ? update_check_->info() : UpdateInfo{};
}

// The number serves as object name, as key in actions_ and as argument of run_command(), so it
// must be unique: a second action with the same number would replace the first in the map. Icons
// are hidden in menus because the toolbar later puts its own on these shared actions.
QAction* MainWindow::add_command(QMenu* menu, int command, const QString& text) {
    auto* action = new QAction(text, this);  // owned by the window
    action->setObjectName(QString::number(command));
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, command] { run_command(command); });
    menu->addAction(action);
    actions_.insert(command, action);
    return action;
}

void MainWindow::build_menus_and_toolbar() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("游戏(&Game)"));
    add_command(game, kCmdNewGame, QStringLiteral("新局 New Game "));
    game->addSeparator();
    add_command(game, kCmdGoBack, QStringLiteral("后退(悔棋) Go Back "));
    add_command(game, kCmdGoForward, QStringLiteral("前进 Go Forward"));
    game->addSeparator();
    add_command(game, kCmdLetComputerGo, QStringLiteral("让计算机下子  Let Computer Go"));
    add_command(game, kCmdStop, QStringLiteral("停止计算 Stop Computing "));
    game->addSeparator();
    add_command(game, kCmdExit, QStringLiteral("退出 Exit "));

    QMenu* set = menuBar()->addMenu(QStringLiteral("设置(&Set)"));
    add_command(set, kCmdEngineSettings, QStringLiteral("思考引擎设置 Engine Settings"));
    set->addSeparator();
    add_command(set, kCmdBackgroundColour, QStringLiteral("棋盘背景色 Table Background Color"));
    // Qt flips the tick by itself on a click; set_command_state() sets it from the stored setting.
    add_command(set, kCmdSound, QStringLiteral("落子声音 Sound"))->setCheckable(true);
    add_command(set, kCmdSerialNumber, QStringLiteral("落子序号 Serial Number"))->setCheckable(true);
    set->addSeparator();
    QMenu* transform = set->addMenu(QStringLiteral("棋盘对称变换 Board Transform"));
    add_command(transform, kCmdFlipTopBottom, QStringLiteral("上下翻转"));
    add_command(transform, kCmdFlipLeftRight, QStringLiteral("左右翻转"));
    add_command(transform, kCmdRotate90, QStringLiteral("旋转90度"));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&Tools)"));
    add_command(tools, kCmdSelfPlay,
                QStringLiteral("让思考引擎依盘面布局自己对局 Let Engine Play Board With Itself"));
    tools->addSeparator();
    add_command(tools, kCmdInput, QStringLiteral("输入棋谱或命令  Input List Or Cmd"));
    add_command(tools, kCmdOutputList, QStringLiteral("输出棋盘上的棋谱 OutPut  List"));
    tools->addSeparator();
    add_command(tools, kCmdDemo, QStringLiteral("地毯演示执黑必胜  Black Stone Absolute Win Show"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&Help)"));
    add_command(help, kCmdAbout, QStringLiteral("关于 About "));

    // The toolbar's buttons are the menu's actions with an icon and the toolbar's tooltip.
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& b : kToolbarButtons) {
        // The action is used without a null check, so every command in kToolbarButtons needs its
        // add_command() call above, and the menus must be built before this loop.
        QAction* a = actions_.value(b.command);
        a->setIcon(QIcon(QString::fromLatin1(b.icon)));
        a->setToolTip(QString::fromUtf8(b.tooltip));
        toolbar_->addAction(a);
    }
}

// Runs once a second and polls the shared state, so a change can take up to a second to show.
void MainWindow::on_timer1() {
    const GameState& s = game_state;
    const QString text = status_text(langTag);
    if (text != status_line_->text() || statusDirty) {
        status_line_->setText(text);
        statusDirty = false;
    }
    if (s.busy) {
        // The demonstration writes its own progress there.
        if (s.currentCommand != kCmdDemo) info_line_->setText(thinking_info_text(thinkSeconds, _5.maxSec));
    } else {
        // Reset only when a tick finds busy clear, so that the next thinking time does not start
        // from an old value.
        thinkSeconds = 0;
        const QString idle = QString::fromLatin1(kIdleInfoText);
        // Setting the same text again would clear a selection the user has made in the line.
        if (info_line_->text() != idle) info_line_->setText(idle);
    }
}

// thinkRepaintDone works as a latch: the first tick that finds it 0 sets it and repaints, and
// later ticks do nothing until it is cleared. With mmShow off the latch is left alone, so
// switching the display on during a move still brings the repaint.
void MainWindow::on_timer2() {
    if (settings.mmShow != 0 && game_state.thinkRepaintDone == 0) {
        game_state.thinkRepaintDone = 1;
        board_->repaint_view();
    }
}

// Only watches: the event is passed on, so the client still handles its own resize.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The client area below the menu bar is what the layout fills.
    if (watched == client_ && event->type() == QEvent::Resize) layout_controls();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximized window cannot be resized by its corner. layout_controls() only moves and raises
    // the grip, so it stays hidden through later layouts.
    if (event->type() == QEvent::WindowStateChange) size_grip_->setVisible(!isMaximized());
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Neither key closes the window or does anything else here.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            return;
        default:
            QMainWindow::keyPressEvent(event);
    }
}

// Three cases: an ended window closes at once, a running worker postpones the close, and otherwise
// the window shuts down here. Closing again while the worker is still stopping merely sets the
// same two flags once more.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    log_message("OnClose\r\n");
    if (game_state.workerRunning != 0) {
        // The worker runs Exit when it ends.
        game_state.stopRequest = 1;
        game_state.exitAfterWorker = 1;
        event->ignore();
        return;
    }
    shutdown();
    ended_ = true;
    event->accept();
}

}  // namespace quorlan
