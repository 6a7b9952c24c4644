#pragma once
// Dialog 100 "关于 About": the program's icon, its version line, the description (with
// the update check's message and home page when it supplied them) and a credit line.

#include <QDialog>
#include <QString>
#include <string>

namespace quorlan {

// "Quorlan2.22 UNICODE 64 位\r\n": the version, the character set and the build's width.
QString about_version_line();
// The description of edit 1000 for the update message and home page (either may be
// empty; the home page is shown only when it is longer than 5 characters).
QString about_description(const std::string& messageText, const std::string& homePage);

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(QWidget* owner, const std::string& messageText, const std::string& homePage);
};

}  // namespace quorlan
