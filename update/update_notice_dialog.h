#pragma once
// The update notice (dialog 153): tells the user that a newer version exists, shows
// the download address, and offers to quit. Window thread only.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

namespace quorlan {

// The notice's answers: the ids of its two buttons.
constexpr int kNoticeOk = 1;      // "确定": end the program
constexpr int kNoticeCancel = 2;  // "取消": run on

constexpr std::string_view kNoticeText =
    "本软件需要升级才能继续使用，因为软件已有新版本!\n请进入如下所示的官方下载页面下载最新版软件!\n\n"
    "点击确定后软件将退出，点击取消则继续运行!";
constexpr std::string_view kDownloadLead = "最新版软件下载地址: \r\n";

// The font the program's dialogs are laid out in.
QFont dialog_font();
// The dialog framework's base units of a font: the average width of the 52 letters
// A..Z a..z, rounded, and the character height, in pixels.
QSize dialog_base_units(const QFont& font);
// A rectangle in dialog units in pixels: x and widths times the base width / 4, y and
// heights times the base height / 8, each rounded to the nearest pixel.
QRect dialog_rect(QSize base, int x, int y, int width, int height);

// Dialog 153 with its controls named by their ids ("1056", "1057", "1", "2"). It ends
// with kNoticeOk or kNoticeCancel; Escape and the close box count as "取消".
class UpdateNoticeDialog : public QDialog {
    Q_OBJECT
  public:
    UpdateNoticeDialog(QWidget* owner, const std::string& softPage);
    void reject() override;
};

// Beeps, logs the notice and the download address as plain text, and runs the notice
// modally. Returns kNoticeOk or kNoticeCancel (also when the owner went away meanwhile).
int exec_update_notice(QWidget* owner, const std::string& softPage);

}  // namespace quorlan
