/*
 * Stacks two auto-repeating arrow buttons and forwards their clicks as signals, holding no value
 * itself; the receiver does the counting and limiting.
 */
#include "ui/spin_arrows.h"

#include <QToolButton>

namespace quorlan {
namespace {

QToolButton* make_arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
    auto* button = new QToolButton(parent);  // owned by the parent
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    button->setAutoRepeat(true);
    // Without focus, a click leaves the keyboard where it was, for instance in the number's field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent),
      up_(make_arrow(this, Qt::UpArrow, "up")),
      down_(make_arrow(this, Qt::DownArrow, "down")) {
    connect(up_, &QToolButton::clicked, this, &SpinArrows::stepped_up);
    connect(down_, &QToolButton::clicked, this, &SpinArrows::stepped_down);
}

void SpinArrows::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 15 gives 7 and 8, with no gap.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace quorlan
