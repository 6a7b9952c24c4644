#include "update/update_notice_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "game/message_log.h"

namespace quorlan {
namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// MulDiv's rounding, for the non-negative values of a dialog layout.
int scale(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

std::string download_text(const std::string& softPage) {
    return std::string(kDownloadLead) + softPage;
}

}  // namespace

QFont dialog_font() {
    return QFont(QStringLiteral("WenQuanYi Micro Hei"), 10);
}

QSize dialog_base_units(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((letters + 26) / 52, metrics.height());
}

QRect dialog_rect(QSize base, int x, int y, int width, int height) {
    return QRect(scale(x, base.width(), 4), scale(y, base.height(), 8), scale(width, base.width(), 4),
                 scale(height, base.height(), 8));
}

UpdateNoticeDialog::UpdateNoticeDialog(QWidget* owner, const std::string& softPage) : QDialog(owner) {
    const QFont font = dialog_font();
    setFont(font);
    const QSize base = dialog_base_units(font);
    setWindowTitle(QStringLiteral("升级提示 Update Information"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(dialog_rect(base, 0, 0, 333, 128).size());

    auto* icon = new QLabel(this);  // children are owned by the dialog
    icon->setGeometry(dialog_rect(base, 2, 4, 20, 20));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    auto* notice = new QLabel(from_utf8(kNoticeText), this);
    notice->setObjectName(QStringLiteral("1056"));
    notice->setGeometry(dialog_rect(base, 24, 8, 299, 37));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The edit shows each "\r\n" as one line break, as a multi-line edit does.
    auto* address = new QPlainTextEdit(from_utf8(download_text(softPage)).replace("\r\n", "\n"), this);
    address->setObjectName(QStringLiteral("1057"));
    address->setGeometry(dialog_rect(base, 5, 51, 318, 48));

    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(dialog_rect(base, 209, 106, 50, 14));
    connect(cancel, &QPushButton::clicked, this, [this] { done(kNoticeCancel); });

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(dialog_rect(base, 274, 107, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kNoticeOk); });
}

void UpdateNoticeDialog::reject() {
    done(kNoticeCancel);
}

int exec_update_notice(QWidget* owner, const std::string& softPage) {
    // The owner deletes its children, so the dialog lives on the heap under a guard
    // in case the owner goes away while the notice is open.
    QPointer<UpdateNoticeDialog> dialog = new UpdateNoticeDialog(owner, softPage);
    QApplication::beep();
    const std::string text = std::string(kNoticeText) + "\r\n" + download_text(softPage) + "\r\n";
    log_message("%s", text.c_str());
    const int result = dialog->exec();
    delete dialog.data();
    return result == kNoticeOk ? kNoticeOk : kNoticeCancel;
}

}  // namespace quorlan
