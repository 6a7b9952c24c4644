/*
 * Offers an editable text that starts from a built-in default and, on OK, puts a length-limited
 * UTF-8 copy of it into the shared inputText. The dialog carries out nothing itself: its result
 * code tells the caller whether a new text was taken, and cancelling leaves inputText untouched.
 */
#include "ui/input_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "game/typed_input.h"
#include "ui/dialog_result.h"
#include "update/update_notice_dialog.h"

namespace quorlan {

// The limit applies before the conversion, so the result can hold more bytes than that: 1023
// Chinese characters of three bytes each give 3069.
std::string input_text_from(const QString& text) {
    qsizetype n = std::min<qsizetype>(text.size(), kMaxInputChars);
    // Only a real cut can split a pair, hence n < text.size(); n > 0 keeps the index valid for an
    // empty text.
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n).toStdString();
}

InputDialog::InputDialog(QWidget* owner) : QDialog(owner) {
    const QFont font = dialog_font();
    setFont(font);
    const QSize base = dialog_base_units(font);
    setWindowTitle(QStringLiteral("输入棋谱或命令"));
    setFixedSize(dialog_rect(base, 0, 0, 253, 106).size());

    auto* label = new QLabel(QStringLiteral("输入棋谱或命令："), this);  // children are owned by the dialog
    label->setGeometry(dialog_rect(base, 10, 4, 106, 9));
    text_ = new QPlainTextEdit(QString::fromUtf8(kDefaultInputText), this);
    text_->setObjectName(QStringLiteral("1084"));
    text_->setGeometry(dialog_rect(base, 9, 19, 232, 56));

    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(dialog_rect(base, 129, 82, 50, 14));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &InputDialog::reject);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(dialog_rect(base, 186, 82, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &InputDialog::accept);
}

void InputDialog::accept() {
    inputText = input_text_from(text_->toPlainText());
    done(kDialogOk);
}

void InputDialog::reject() {
    done(kDialogCancel);
}

}  // namespace quorlan
