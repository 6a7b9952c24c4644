#pragma once
// The board: grid, labels, stones with their move numbers or a last-move mark, the
// solver's debug marks and, while the engine thinks, its root moves and the point it is
// looking at. A click on it is the human's move (left) or lays out a stone (right).

#include <QImage>
#include <QWidget>

#include "ui/board_geometry.h"

namespace quorlan {

// The board view, one per main window. Every paint builds the whole picture in an
// off-screen image from the current data (nothing is cached between paints) and copies
// it to the widget in one step, 3 pixels below the widget's top edge. Each paint also
// recomputes the geometry from the width and keeps it for the mouse handlers.
// Invariants: the view is registered with the game record from construction to
// destruction and answers repaint_requested, from any thread, by posting an update to
// its own thread; it never waits for the announcing thread.
class BoardView : public QWidget {
    Q_OBJECT
  public:
    explicit BoardView(QWidget* parent = nullptr);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Asks for a paint of the whole view. Window thread only.
    void repaint_view();

    // The picture of a client area of that size, as a paint draws it, from the current
    // record, settings and thinking display. Stores the geometry for the mouse.
    QImage render_board(QSize client);

    // The geometry the last paint used (22, 20, 14 before the first one).
    const BoardGeometry& geometry() const { return geometry_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    BoardGeometry geometry_;
    int listener_id_ = 0;
};

}  // namespace quorlan
