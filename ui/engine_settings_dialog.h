#pragma once
// Dialog 162 "思考引擎设置": the thinking time per move, the thinking display and the
// log file. The time steps along the ladder 2, 5, 10, 20, 60 seconds in a working copy
// (pendingSec); nothing is taken or stored unless the dialog ends with OK.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace quorlan {

// The next rung above seconds: below 5 → 5, below 10 → 10, below 20 → 20, else 60.
int thinking_time_up(int seconds);
// The next rung below: up to 5 → 2, up to 10 → 5, up to 20 → 10, up to 60 → 20, else 60.
int thinking_time_down(int seconds);

// The help text of edit 1076, "\r\n" line ends and all.
extern const char* const kEngineHelpText;

class EngineSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit EngineSettingsDialog(QWidget* owner);
    // Takes and stores mmShow, log2fflag and maxSec, then ends with kDialogOk.
    void accept() override;
    void reject() override;

  private:
    void show_seconds();
    // "默认设置": 10 s, the display on, the log file off; nothing stored yet.
    void restore_defaults();

    int pendingSec;
    QLineEdit* seconds_;
    QCheckBox* show_thinking_;
    QCheckBox* log_to_file_;
};

}  // namespace quorlan
