/*
 * Builds a fixed-size dialog asking who moves first and keeps the answer in a global. The
 * constructor presets a radio button from computerFirstChoice; accept stores the new choice before
 * closing, while reject closes without touching it, so a cancelled dialog leaves the earlier
 * choice standing.
 */
#include "ui/new_game_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialog_result.h"
#include "update/update_notice_dialog.h"

namespace quorlan {

int computerFirstChoice = 1;

NewGameDialog::NewGameDialog(QWidget* owner) : QDialog(owner) {
    const QFont font = dialog_font();
    setFont(font);
    const QSize base = dialog_base_units(font);
    setWindowTitle(QStringLiteral("重新开局 new game"));
    setFixedSize(dialog_rect(base, 0, 0, 178, 80).size());

    auto* group =
        new QGroupBox(QStringLiteral("先手 choose who first"), this);  // children are owned by the dialog
    // Among siblings a later child is stacked on top, so the group box must be created before the
    // radio buttons; created after them it would cover them and take their clicks.
    group->setGeometry(dialog_rect(base, 7, 6, 163, 50));
    // The buttons are children of the dialog, placed over the group box as the
    // dialog's own controls are.
    computer_first_ = new QRadioButton(QStringLiteral("计算机先 computer first"), this);
    computer_first_->setObjectName(QStringLiteral("1004"));
    computer_first_->setGeometry(dialog_rect(base, 14, 20, 123, 10));
    // Qt makes radio buttons with the same parent exclusive. Checking one clears the other, so
    // accept needs to ask only computer_first_.
    player_first_ = new QRadioButton(QStringLiteral("玩家先 player first"), this);
    player_first_->setObjectName(QStringLiteral("1005"));
    player_first_->setGeometry(dialog_rect(base, 14, 36, 93, 11));
    (computerFirstChoice != 0 ? computer_first_ : player_first_)->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(dialog_rect(base, 64, 61, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &NewGameDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(dialog_rect(base, 121, 61, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &NewGameDialog::reject);
}

void NewGameDialog::accept() {
    computerFirstChoice = computer_first_->isChecked() ? 1 : 0;
    done(kDialogOk);
}

// Escape also arrives here, since QDialog routes it to this virtual.
void NewGameDialog::reject() {
    done(kDialogCancel);
}

}  // namespace quorlan
