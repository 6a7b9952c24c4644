#pragma once
// The menu and toolbar commands: every command number of menu 129, of the toolbar and
// of the update check, handled on the window thread; and the greying of the commands
// that would change the board while the worker runs. Owned by the main window.
//
// The handler never waits for the worker: New Game only asks the running command to
// stop, pauses 200 ms and queues its worker; Exit defers to the worker through
// exitAfterWorker.

#include <QString>

namespace quorlan {

class MainWindow;

// Command numbers of the menu, the toolbar and the update check.
constexpr int kCmdGoBack = 32781;
constexpr int kCmdGoForward = 32800;
constexpr int kCmdLetComputerGo = 32791;
constexpr int kCmdStop = 32786;
constexpr int kCmdExit = 32793;
constexpr int kCmdEngineSettings = 32811;
constexpr int kCmdBackgroundColour = 32805;
constexpr int kCmdSound = 32815;
constexpr int kCmdSerialNumber = 32825;
constexpr int kCmdOutputList = 32813;
constexpr int kCmdAbout = 32773;

// The command states the worker announces.
constexpr int kStateIdle = 1;
constexpr int kStateBusy = 2;

// The colour chooser's answer as the settings keep colours: 0x00BBGGRR.
int colour_value(int red, int green, int blue);

class CommandHandler {
  public:
    explicit CommandHandler(MainWindow& window);
    CommandHandler(const CommandHandler&) = delete;
    CommandHandler& operator=(const CommandHandler&) = delete;

    // One command; unknown numbers do nothing.
    void run(int command);
    // 1 idle, 2 busy: ticks Sound and Serial Number from the settings and, for 1 and 2,
    // enables or greys the board-changing commands. Window thread only.
    void set_command_state(int state);

  private:
    void new_game();
    void exit();
    void engine_settings();
    void background_colour();
    void toggle(int command, const QString& key);
    void demonstration();
    void about();
    void show_ad_page();

    MainWindow& window_;
};

}  // namespace quorlan
