/*
 * Builds a fixed-size dialog whose widgets are placed by hand in dialog units, and the two texts
 * it shows. The constructor settles the font first, because the base units that dialog_rect turns
 * into pixels are measured from it. The text functions end their lines with CR LF, and the
 * constructor trims or converts those ends before handing the text to Qt widgets.
 */
#include "ui/about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/dialog_result.h"
#include "update/update_notice_dialog.h"

namespace quorlan {

// The first arg call fills %1 and %2 together; the second puts the pointer width into %3, so
// 8-byte pointers give 64.
QString about_version_line() {
    return QStringLiteral("Quorlan%1 %2 %3 位\r\n")
        .arg(QStringLiteral("2.22"), QStringLiteral("UNICODE"))
        .arg(static_cast<int>(sizeof(void*) * 8));
}

QString about_description(const std::string& messageText, const std::string& homePage) {
    QString text = QStringLiteral("Quorlan是一个计算机执黑必胜的五子棋小程序\r\n") +
                   QStringLiteral("\r\n左击棋盘落子，右击棋盘布局\r\n") + QStringLiteral("\r\n") +
                   QString::fromStdString(messageText);
    const QString home = QString::fromStdString(homePage);
    // The length is counted after conversion, in UTF-16 units rather than the bytes of homePage. A
    // shorter address drops its heading as well.
    if (home.size() > 5)
        text += QStringLiteral("\r\n\r\n主页:\r\n") + home + QStringLiteral("\r\n") + QStringLiteral("\r\n");
    return text;
}

AboutDialog::AboutDialog(QWidget* owner, const std::string& messageText, const std::string& homePage)
    : QDialog(owner) {
    const QFont font = dialog_font();
    setFont(font);
    const QSize base = dialog_base_units(font);
    setWindowTitle(QStringLiteral("关于 About"));
    setFixedSize(dialog_rect(base, 0, 0, 303, 155).size());

    auto* icon = new QLabel(this);  // children are owned by the dialog
    const QRect icon_rect = dialog_rect(base, 7, 4, 20, 20);
    icon->setGeometry(icon_rect);
    icon->setPixmap(QApplication::windowIcon().pixmap(icon_rect.size()));

    // A label shows one line; the version line's own line end is not drawn.
    auto* version = new QLabel(about_version_line().trimmed(), this);
    version->setObjectName(QStringLiteral("1085"));
    version->setGeometry(dialog_rect(base, 36, 5, 121, 8));
    auto* credit = new QLabel(QStringLiteral("© 2026 Quorlan 开发者 developers"), this);
    credit->setGeometry(dialog_rect(base, 35, 16, 105, 8));

    // The replacement runs on the assembled text, so CR LF pairs inside messageText are converted
    // too.
    auto* description = new QPlainTextEdit(
        about_description(messageText, homePage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    description->setObjectName(QStringLiteral("1000"));
    description->setGeometry(dialog_rect(base, 5, 31, 289, 102));
    description->setReadOnly(true);

    auto* notice = new QLabel(QStringLiteral("自由规则五子棋 free-style Gomoku"), this);
    notice->setGeometry(dialog_rect(base, 6, 138, 164, 9));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(dialog_rect(base, 249, 8, 46, 18));
    // Enter presses the default button, and done() then closes the dialog and makes exec() return
    // kDialogOk.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kDialogOk); });
}

}  // namespace quorlan
