/*
 * Edits the thinking time, the thinking display and the log switch in the dialog's own widgets and
 * pendingSec, and copies them to the shared settings only in accept(). The constructor loads the
 * current values, the arrows move pendingSec along a fixed ladder, and restore_defaults() changes
 * no more than what the dialog shows. A cancelled dialog therefore leaves settings and _5 as they
 * were.
 */
#include "ui/engine_settings_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "game/settings.h"
#include "ui/dialog_result.h"
#include "ui/settings_store.h"
#include "ui/spin_arrows.h"
#include "update/update_notice_dialog.h"

namespace quorlan {

// Stored as UTF-8 and decoded as such by the constructor, which also turns each "\r\n" into "\n"
// for the edit.
const char* const kEngineHelpText =
    "说明:\r\n\r\n"
    "引擎的棋力与单步思考时间正相关\r\n\r\n"
    "输出信息中的depth两个数据分别是基本搜索深度和算杀深度\r\n\r\n"
    "自由规则下，引擎执黑是严格必胜的\r\n\r\n"
    "log文件在程序目录中的quorlixLog.txt文件中\n\r\n";

// The comparisons are strict, so a value on a rung moves on: 5 gives 10, and 7 gives 10 too. 60
// stays at 60, and a larger value such as 90 falls to 60.
int thinking_time_up(int seconds) {
    if (seconds < 5) return 5;
    if (seconds < 10) return 10;
    if (seconds < 20) return 20;
    return 60;
}

// The comparisons include the rung, so 10 gives 5, and 7 also gives 5. 2 stays at 2, and a value
// above 60 first lands on 60.
int thinking_time_down(int seconds) {
    if (seconds <= 5) return 2;
    if (seconds <= 10) return 5;
    if (seconds <= 20) return 10;
    if (seconds <= 60) return 20;
    return 60;
}

// pendingSec starts from the time in force, which need not be a rung of the ladder; it is shown as
// it is, and the first arrow click brings it onto one.
EngineSettingsDialog::EngineSettingsDialog(QWidget* owner) : QDialog(owner), pendingSec(_5.maxSec) {
    const QFont font = dialog_font();
    setFont(font);
    const QSize base = dialog_base_units(font);
    setWindowTitle(QStringLiteral("思考引擎设置"));
    setFixedSize(dialog_rect(base, 0, 0, 262, 100).size());

    auto* label = new QLabel(QStringLiteral("单步思考时间"), this);  // children are owned by the dialog
    label->setGeometry(dialog_rect(base, 7, 8, 47, 8));
    // Only the arrows change the time; the edit shows it.
    seconds_ = new QLineEdit(this);
    seconds_->setObjectName(QStringLiteral("1072"));
    seconds_->setGeometry(dialog_rect(base, 7, 20, 46, 12));
    seconds_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    seconds_->setReadOnly(true);
    auto* arrows = new SpinArrows(this);
    arrows->setObjectName(QStringLiteral("1069"));
    arrows->setGeometry(dialog_rect(base, 56, 12, 32, 20));
    connect(arrows, &SpinArrows::stepped_up, this, [this] {
        pendingSec = thinking_time_up(pendingSec);
        show_seconds();
    });
    connect(arrows, &SpinArrows::stepped_down, this, [this] {
        pendingSec = thinking_time_down(pendingSec);
        show_seconds();
    });

    show_thinking_ = new QCheckBox(QStringLiteral("在棋盘上演示思考动态"), this);
    show_thinking_->setObjectName(QStringLiteral("1001"));
    show_thinking_->setGeometry(dialog_rect(base, 7, 37, 93, 11));
    // Any nonzero value counts as on; accept() writes back exactly 1 or 0.
    show_thinking_->setChecked(settings.mmShow != 0);
    log_to_file_ = new QCheckBox(QStringLiteral("输出信息写入log文件"), this);
    log_to_file_->setObjectName(QStringLiteral("1002"));
    log_to_file_->setGeometry(dialog_rect(base, 7, 52, 93, 11));
    log_to_file_->setChecked(settings.log2fflag != 0);
    auto* debug = new QCheckBox(QStringLiteral("输出调试信息"), this);
    debug->setObjectName(QStringLiteral("1003"));
    debug->setGeometry(dialog_rect(base, 126, 38, 57, 10));
    debug->setEnabled(false);
    debug->hide();

    auto* help = new QPlainTextEdit(
        QString::fromUtf8(kEngineHelpText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    help->setObjectName(QStringLiteral("1076"));
    help->setGeometry(dialog_rect(base, 104, 4, 150, 67));
    help->setReadOnly(true);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The extra pixel is added after the conversion from dialog units, so it does not scale with
    // the font.
    line->setGeometry(dialog_rect(base, 2, 74, 252, 1).adjusted(0, 0, 0, 1));

    auto* defaults = new QPushButton(QStringLiteral("默认设置"), this);
    defaults->setObjectName(QStringLiteral("1074"));
    defaults->setGeometry(dialog_rect(base, 5, 77, 62, 15));
    // Push buttons in a QDialog are auto-default unless told otherwise and would take over the
    // Enter key when focused; switching this off keeps Enter on OK.
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &EngineSettingsDialog::restore_defaults);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(dialog_rect(base, 151, 80, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &EngineSettingsDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(dialog_rect(base, 204, 80, 50, 14));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &EngineSettingsDialog::reject);

    show_seconds();
}

void EngineSettingsDialog::show_seconds() {
    seconds_->setText(QStringLiteral("%1秒").arg(pendingSec));
}

void EngineSettingsDialog::restore_defaults() {
    pendingSec = 10;
    show_seconds();
    show_thinking_->setChecked(true);
    log_to_file_->setChecked(false);
}

// Each value goes into memory first and is then stored from there, so the two agree. The main
// window's timers read mmShow and maxSec from memory, so they see a change at their next tick,
// without a restart.
void EngineSettingsDialog::accept() {
    settings.mmShow = show_thinking_->isChecked() ? 1 : 0;
    store_setting(QStringLiteral("mmShow"), settings.mmShow);
    settings.log2fflag = log_to_file_->isChecked() ? 1 : 0;
    store_setting(QStringLiteral("log2fflag"), settings.log2fflag);
    _5.maxSec = pendingSec;
    store_setting(QStringLiteral("maxSec"), _5.maxSec);
    done(kDialogOk);
}

// Escape and the window's close button arrive here as well, and pendingSec is simply dropped with
// the dialog.
void EngineSettingsDialog::reject() {
    done(kDialogCancel);
}

}  // namespace quorlan
