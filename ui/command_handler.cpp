/*
 * Carries out the window's commands by number. Dialogs, switches and steps back or forward are
 * handled within run() itself, while engine moves, self-play, input, the demonstration and a new
 * game are handed to start_worker. The busy and workerRunning flags in game_state decide whether
 * some commands are refused or put off, and stopRequest asks a running one to end.
 * set_command_state keeps the check marks and greyed actions in step with the settings and the
 * idle or busy state.
 */
#include "ui/command_handler.h"

#include <QAction>
#include <QColorDialog>
#include <chrono>
#include <initializer_list>
#include <thread>

#include "book/board_symmetry.h"
#include "game/command_worker.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"
#include "ui/about_dialog.h"
#include "ui/browser_pane.h"
#include "ui/demo_dialog.h"
#include "ui/dialog_result.h"
#include "ui/engine_settings_dialog.h"
#include "ui/input_dialog.h"
#include "ui/main_window.h"
#include "ui/new_game_dialog.h"
#include "ui/settings_store.h"
#include "update/update_check.h"

namespace quorlan {
namespace {

// What the running command gets to see the stop request before the new game queues.
constexpr auto kNewGamePause = std::chrono::milliseconds(200);

// The colour the chooser always starts from: the default board (red 0, green 158, blue 0).
const QColor kChooserStart(0, 158, 0);

}  // namespace

// Red takes the low byte and blue the third, so 0, 158, 0 gives 158 << 8 = 40448. Each part must
// lie in 0 to 255, or it spills into its neighbour.
int colour_value(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

// Only a reference is kept, so the window must outlive the handler.
CommandHandler::CommandHandler(MainWindow& window) : window_(window) {}

void CommandHandler::run(int command) {
    GameState& s = game_state;
    switch (command) {
        case kCmdNewGame:
            new_game();
            break;
        case kCmdGoBack:
            if (s.busy) {
                show_thinking_box();
            } else if (game_record.moveCount > 0) {
                log_message("Cmd:后退 Go Back \r\n");
                go_back();
            } else {
                log_message("Cmd:没子可退 Back is none\r\n");
            }
            break;
        // A step forward needs redoCount above moveCount: 10 against 8 goes forward, 8 against 8
        // only logs that nothing is there.
        case kCmdGoForward:
            if (s.busy) {
                show_thinking_box();
            } else if (game_record.redoCount > game_record.moveCount) {
                log_message("Cmd:前进 Go Forward\r\n");
                go_forward();
            } else {
                log_message("Cmd:前面无子了Forward is none\r\n");
            }
            break;
        case kCmdLetComputerGo:
            if (s.busy) {
                show_thinking_box();
            } else {
                log_message("Cmd:让计算机下子let computer do \r\n");
                s.changed = 1;
                start_worker(kCmdComputerGo);
            }
            break;
        case kCmdStop:
            log_message("Cmd:stop\r\n");
            // This only raises the flag; run() returns without waiting for the running command to
            // end.
            s.stopRequest = 1;
            break;
        case kCmdExit:
        case kCmdCancel:  // the update notice's "quit now" ends the program as Exit does
            exit();
            break;
        case kCmdEngineSettings:
            engine_settings();
            break;
        case kCmdBackgroundColour:
            background_colour();
            break;
        case kCmdSound:
            toggle(kCmdSound, QStringLiteral("bSound"));
            break;
        case kCmdSerialNumber:
            toggle(kCmdSerialNumber, QStringLiteral("bSeq"));
            // The board reads bSeq when it paints, so this switch needs a repaint where the sound
            // switch does not.
            window_.repaint_board();
            break;
        case kCmdFlipTopBottom:
            spin_command(8);
            break;
        case kCmdFlipLeftRight:
            spin_command(6);
            break;
        case kCmdRotate90:
            spin_command(2);
            break;
        case kCmdSelfPlay:
            if (s.busy)
                show_thinking_box();
            else
                start_worker(kCmdSelfPlay);
            break;
        // The braces end the dialog's scope here, since C++ does not allow a jump to a later case
        // label past its initialisation.
        case kCmdInput: {
            InputDialog dialog(&window_);
            if (dialog.exec() == kDialogOk) start_worker(kCmdInput);
            break;
        }
        case kCmdOutputList:
            log_message("Cmd:output list\r\n");
            output_list();
            break;
        case kCmdDemo:
            demonstration();
            break;
        case kCmdAbout:
            about();
            break;
        case kCmdShowAdPage:
            show_ad_page();
            break;
        default:
            break;
    }
}

void CommandHandler::new_game() {
    NewGameDialog dialog(&window_);
    // Leaving before stopRequest is raised means a cancelled dialog does not disturb a running
    // command.
    if (dialog.exec() != kDialogOk) return;
    GameState& s = game_state;
    s.stopRequest = 1;
    // Any nonzero choice gives 'C'. It is set before start_worker so that the new game finds it in
    // place.
    s.whoFirst = computerFirstChoice != 0 ? 'C' : 'P';
    std::this_thread::sleep_for(kNewGamePause);
    log_message("\r\n");
    log_message("Cmd:新开局 new game\r\n");
    start_worker(kCmdNewGame);
}

// An exit asked for while a worker runs passes through here twice and so is logged twice: the
// first pass sets the flags, the second closes the window.
void CommandHandler::exit() {
    GameState& s = game_state;
    log_message("Cmd:退出Exit\r\n");
    if (s.workerRunning) {
        // The worker runs this command again when it ends.
        s.stopRequest = 1;
        s.exitAfterWorker = 1;
        return;
    }
    window_.shutdown();
    window_.end_window();
}

void CommandHandler::engine_settings() {
    EngineSettingsDialog dialog(&window_);
    if (dialog.exec() != kDialogOk) return;
    // The logged values are read back from the shared settings after the dialog has closed, not
    // from the dialog.
    log_message("Cmd:set step sec %d show %d log2f %d\r\n", _5.maxSec.load(), settings.mmShow.load(),
                settings.log2fflag.load());
}

void CommandHandler::background_colour() {
    const QColor chosen = QColorDialog::getColor(kChooserStart, &window_);
    // Cancelling the chooser yields an invalid colour; the setting, its stored copy and the board
    // then stay as they are.
    if (!chosen.isValid()) return;
    settings.bgcolor = colour_value(chosen.red(), chosen.green(), chosen.blue());
    store_setting(QStringLiteral("bgcolor"), settings.bgcolor);
    window_.repaint_board();
}

// Every command other than kCmdSound flips bSeq, so the caller must pass the key that belongs to
// the same flag.
void CommandHandler::toggle(int command, const QString& key) {
    std::atomic<int32_t>& flag = command == kCmdSound ? settings.bSound : settings.bSeq;
    flag = flag != 0 ? 0 : 1;
    // The mark is set from the flag rather than flipped, so it agrees with the setting whatever
    // state the action was in.
    window_.action(command)->setChecked(flag != 0);
    store_setting(key, flag);
}

void CommandHandler::demonstration() {
    DemoDialog dialog(&window_);
    if (dialog.exec() != kDialogOk) return;
    log_message("Cmd:演示执黑必胜 show black win\r\n");
    start_worker(kCmdDemo);
}

void CommandHandler::about() {
    // One copy supplies both the message and the home page, and it stays unchanged while the
    // dialog is open.
    const UpdateInfo info = window_.update_info();
    AboutDialog dialog(&window_, info.messageText, info.homePage);
    dialog.exec();
}

void CommandHandler::show_ad_page() {
    const QString ad = QString::fromStdString(window_.update_info().adPage);
    // An empty or very short address stops here; navigate() would count it as a failed navigation
    // and use up one of the pane's retries.
    if (ad.size() > 5) window_.browser_pane()->navigate(ad);
}

// The check marks are refreshed for every state, but a state other than idle or busy leaves the
// enabled actions alone.
void CommandHandler::set_command_state(int state) {
    window_.action(kCmdSound)->setChecked(settings.bSound != 0);
    window_.action(kCmdSerialNumber)->setChecked(settings.bSeq != 0);
    if (state != kStateIdle && state != kStateBusy) return;
    // The toolbar's buttons are the menu's own actions, so one switch greys both.
    const bool idle = state == kStateIdle;
    // Commands missing from this list, such as New Game and Exit, stay available while the engine
    // is busy; both raise stopRequest themselves when needed.
    for (int command :
         {kCmdGoBack, kCmdGoForward, kCmdLetComputerGo, kCmdEngineSettings, kCmdRotate90, kCmdFlipLeftRight,
          kCmdFlipTopBottom, kCmdOutputList, kCmdDemo, kCmdSelfPlay, kCmdInput})
        window_.action(command)->setEnabled(idle);
    // Stop runs opposite to the rest: it is enabled only in the busy state.
    window_.action(kCmdStop)->setEnabled(!idle);
}

}  // namespace quorlan
