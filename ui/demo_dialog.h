#pragma once
// Dialog 163 "地毯演示执黑必胜 ": the pause per step of the sure-win demonstration. The
// arrows change demo_delay at once, whichever button then ends the dialog; "开始演示"
// ends it with kDialogOk, "取消" with kDialogCancel.

#include <QDialog>

class QLineEdit;

namespace quorlan {

// One step up: +1 below 10 ms, else +10, at most 100.
int demo_delay_up(int ms);
// One step down: −1 at 10 ms or less, else −10, at least 0.
int demo_delay_down(int ms);

class DemoDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DemoDialog(QWidget* owner);
    void accept() override;
    void reject() override;

  private:
    void show_delay();

    QLineEdit* delay_;
};

}  // namespace quorlan
