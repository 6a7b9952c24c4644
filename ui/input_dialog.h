#pragma once
// Dialog 165 "输入棋谱或命令": a game record or a short command to carry out. It opens
// with the default record every time; "确定" takes at most 1023 characters of the text
// into inputText and ends with kDialogOk, "取消" ends with kDialogCancel.

#include <QDialog>
#include <QString>
#include <string>

class QPlainTextEdit;

namespace quorlan {

constexpr int kMaxInputChars = 1023;  // UTF-16 units, as the edit counts them

// The first kMaxInputChars UTF-16 units of text, never split inside a surrogate pair,
// as UTF-8.
std::string input_text_from(const QString& text);

class InputDialog : public QDialog {
    Q_OBJECT
  public:
    explicit InputDialog(QWidget* owner);
    void accept() override;
    void reject() override;

  private:
    QPlainTextEdit* text_;
};

}  // namespace quorlan
