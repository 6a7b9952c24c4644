#pragma once
// Dialog 157 "重新开局 new game": who moves first in the next game. It opens on the
// choice made last time in this run and ends with kDialogOk or kDialogCancel.

#include <QDialog>

class QRadioButton;

namespace quorlan {

// 1 when the computer is to move first (the dialog's last confirmed choice); 1 at every
// start of the window. Window thread only.
extern int computerFirstChoice;

class NewGameDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NewGameDialog(QWidget* owner);
    void accept() override;
    void reject() override;

  private:
    QRadioButton* computer_first_;
    QRadioButton* player_first_;
};

}  // namespace quorlan
