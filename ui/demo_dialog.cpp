/*
 * Builds a small fixed-size dialog whose two arrows rewrite the shared demo_delay and whose
 * read-only edit mirrors it. Each click passes through demo_delay_up() or demo_delay_down(), which
 * stop at 100 and 0, and then through show_delay(). Cancelling does not undo the steps, because no
 * earlier value is kept.
 */
#include "ui/demo_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "book/demonstration.h"
#include "ui/dialog_result.h"
#include "ui/spin_arrows.h"
#include "update/update_notice_dialog.h"

namespace quorlan {

// The step widens at 10 itself: 9 gives 10, 10 gives 20, and 95 gives 105, which is cut to 100.
int demo_delay_up(int ms) {
    return std::min(ms < 10 ? ms + 1 : ms + 10, 100);
}

// Here 10 still steps by one, to 9. The two functions are not inverses: 15 goes down to 5, and 5
// goes up to 6.
int demo_delay_down(int ms) {
    return std::max(ms <= 10 ? ms - 1 : ms - 10, 0);
}

DemoDialog::DemoDialog(QWidget* owner) : QDialog(owner) {
    const QFont font = dialog_font();
    setFont(font);
    const QSize base = dialog_base_units(font);
    setWindowTitle(QStringLiteral("地毯演示执黑必胜 "));
    setFixedSize(dialog_rect(base, 0, 0, 127, 68).size());

    auto* label = new QLabel(QStringLiteral("每步子的停留时间"), this);  // children are owned by the dialog
    label->setGeometry(dialog_rect(base, 13, 13, 64, 8));
    // Only the arrows change the delay; the edit shows it.
    delay_ = new QLineEdit(this);
    delay_->setObjectName(QStringLiteral("1082"));
    delay_->setGeometry(dialog_rect(base, 16, 25, 41, 12));
    delay_->setReadOnly(true);
    auto* arrows = new SpinArrows(this);
    arrows->setObjectName(QStringLiteral("1080"));
    arrows->setGeometry(dialog_rect(base, 62, 24, 16, 14));
    connect(arrows, &SpinArrows::stepped_up, this, [this] {
        demo_delay = demo_delay_up(demo_delay);
        show_delay();
    });
    connect(arrows, &SpinArrows::stepped_down, this, [this] {
        demo_delay = demo_delay_down(demo_delay);
        show_delay();
    });

    auto* start = new QPushButton(QStringLiteral("开始演示"), this);
    start->setObjectName(QStringLiteral("1"));
    start->setGeometry(dialog_rect(base, 10, 46, 50, 14));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &DemoDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(dialog_rect(base, 65, 46, 50, 14));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &DemoDialog::reject);

    show_delay();
}

void DemoDialog::show_delay() {
    delay_->setText(QStringLiteral("%1毫秒").arg(demo_delay.load()));
}

void DemoDialog::accept() {
    done(kDialogOk);
}

// QDialog also sends Escape and the window's close button here, so both end with kDialogCancel.
// That id is 2, not zero, so a caller has to compare the result with kDialogOk.
void DemoDialog::reject() {
    done(kDialogCancel);
}

}  // namespace quorlan
