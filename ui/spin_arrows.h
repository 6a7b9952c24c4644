#pragma once
// A pair of arrow buttons, up above down, that step a value kept by the dialog owning
// them (the up-down control beside a number). Holding a button repeats the step.

#include <QWidget>

class QToolButton;

namespace quorlan {

class SpinArrows : public QWidget {
    Q_OBJECT
  public:
    explicit SpinArrows(QWidget* parent);

  signals:
    void stepped_up();
    void stepped_down();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace quorlan
