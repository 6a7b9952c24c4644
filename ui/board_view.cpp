#include "ui/board_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/thinking_display.h"
#include "game/board_input.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "solver/solver_search.h"

namespace quorlan {
namespace {

// Colours as 0x00BBGGRR values.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightYellow = 0x66FFFF;  // root moves searched so far
constexpr uint32_t kOrange = 0x0080FF;       // root moves still to search
constexpr uint32_t kOlive = 0x00BEBE;        // the last-move mark
constexpr uint32_t kRed = 0x0000FF;          // the point the engine is looking at
constexpr uint32_t kNumberOnBlack = 0xE1E1E1;
constexpr uint32_t kNumberOnWhite = 0x282828;
constexpr uint32_t kDebugMark = 0x282828;

constexpr int kPictureShift = 3;  // the picture sits this far below the view's top edge
const char* const kFontFace = "WenQuanYi Micro Hei";

QColor bgr(uint32_t value) {
    return QColor(static_cast<int>(value & 0xff), static_cast<int>((value >> 8) & 0xff),
                  static_cast<int>((value >> 16) & 0xff));
}

QPen grid_pen() {
    return QPen(bgr(kBlack), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// A font whose character cell is height pixels high and whose letter x is width pixels
// wide (as a font asked for by height and width is).
QFont cell_font(int height, int width) {
    QFont font(kFontFace);
    constexpr int kProbe = 100;
    font.setPixelSize(kProbe);
    const QFontMetricsF probe(font);
    const double pixel_size = std::max(1.0, std::round(std::max(height, 1) * kProbe / probe.height()));
    font.setPixelSize(static_cast<int>(pixel_size));
    const double x_width = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    if (width > 0 && x_width > 0) {
        font.setStretch(std::clamp(static_cast<int>(std::lround(100 * width / x_width)), 1, 4000));
    }
    return font;
}

// Text with its cell's top-left corner at (x, y); an opaque background fills the cell.
void draw_text(QPainter& p, int x, int y, const QString& text, const QFont& font, uint32_t colour,
               std::optional<uint32_t> background = std::nullopt) {
    p.setFont(font);
    const QFontMetrics metrics = p.fontMetrics();
    if (background)
        p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), bgr(*background));
    p.setPen(bgr(colour));
    p.drawText(x, y + metrics.ascent(), text);
}

// The drawing primitives take their rectangles as (left, top, right, bottom), the right
// and bottom being the first pixels outside, as in the geometry.

// Outlined with the grid pen, filled with the brush (none: outline only).
void outlined_rect(QPainter& p, const PixelRect& r, std::optional<uint32_t> fill) {
    p.setPen(grid_pen());
    p.setBrush(fill ? QBrush(bgr(*fill)) : QBrush(Qt::NoBrush));
    p.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void filled_rect(QPainter& p, const PixelRect& r, uint32_t fill) {
    p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), bgr(fill));
}

// Lines leave out their last point.
void horizontal_line(QPainter& p, int x0, int x1, int y) {
    p.setPen(grid_pen());
    p.drawLine(x0, y, x1 - 1, y);
}

void vertical_line(QPainter& p, int x, int y0, int y1) {
    p.setPen(grid_pen());
    p.drawLine(x, y0, x, y1 - 1);
}

// A stone inside its box, antialiased, its outline running through the box's edge pixels.
void stone(QPainter& p, const PixelRect& r, uint32_t fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(grid_pen());
    p.setBrush(bgr(fill));
    p.drawEllipse(QRectF(r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1));
    p.restore();
}

// Everything one paint reads, taken once at its start.
struct PaintData {
    DisplayCopy display;
    bool show_numbers = true;
    bool show_roots = true;
    bool debug = false;
};

class BoardPainter {
  public:
    BoardPainter(QPainter& painter, const BoardGeometry& geometry, const PaintData& data)
        : p(painter),
          g(geometry),
          d(data),
          label_font(cell_font(static_cast<int>(g.cell_size / 3), static_cast<int>(g.cell_size / 3))),
          number_font(cell_font(static_cast<int>(g.cell_size / 3), static_cast<int>(g.cell_size / 4))),
          debug_font(cell_font(static_cast<int>(g.cell_size / 2), static_cast<int>(g.cell_size / 2))) {}

    void labels_and_grid();
    void star_points();
    void stones();
    void root_moves();
    void engine_point();

  private:
    void draw_move_number(int n, int x, int y, uint32_t colour);
    void draw_debug_mark(int x, int y);
    void root_mark(int cell, uint32_t fill);

    QPainter& p;
    const BoardGeometry& g;
    const PaintData& d;
    // Built once per paint: every label, number and mark of one size shares its font.
    const QFont label_font;
    const QFont number_font;
    const QFont debug_font;
};

void BoardPainter::labels_and_grid() {
    const float cs = g.cell_size;
    const float ox = g.origin_x;
    const float oy = g.origin_y;

    outlined_rect(p,
                  {static_cast<int>(ox - 2), static_cast<int>(oy - 2), static_cast<int>(14 * cs + ox + 3),
                   static_cast<int>(14 * cs + oy + 3)},
                  std::nullopt);
    for (int k = 0; k < 15; ++k) {
        horizontal_line(p, static_cast<int>(ox), static_cast<int>(14 * cs + ox),
                        static_cast<int>(k * cs + oy));
        vertical_line(p, static_cast<int>(k * cs + ox), static_cast<int>(oy), static_cast<int>(14 * cs + oy));
        draw_text(p, static_cast<int>(k * cs + ox - cs / 4), static_cast<int>(15 * cs + oy - 0.4 * cs + 1),
                  QString(QChar('A' + k)), label_font, kBlack);
        // Rows count from the bottom: "f" at the top, then "e" .. "a", "9" .. "1".
        const int r = 15 - k;
        const QChar row = r < 10 ? QChar('0' + r) : QChar('a' + (r - 10));
        draw_text(p, static_cast<int>(cs / 15), static_cast<int>(k * cs + oy - cs / 7), QString(row),
                  label_font, kBlack);
    }
}

void BoardPainter::star_points() {
    constexpr int kStars[5][2] = {{3, 3}, {11, 3}, {3, 11}, {11, 11}, {7, 7}};
    for (const auto& star : kStars) {
        const float cx = centre_x(g, star[0]);
        const float cy = centre_y(g, star[1]);
        outlined_rect(p,
                      {static_cast<int>(cx - 0.1 * g.cell_size), static_cast<int>(cy - 0.1 * g.cell_size),
                       static_cast<int>(cx + 0.1 * g.cell_size), static_cast<int>(cy + 0.1 * g.cell_size)},
                      kBlack);
    }
}

void BoardPainter::stones() {
    const int count = std::clamp(d.display.moveCount, 0, kMaxMoves - 1);
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            // The stone's move number: its first entry in the record, or one past the end
            // for a stone that is not in it.
            int n = count + 1;
            for (int i = 1; i <= count; ++i) {
                if (d.display.moves[i].x == x && d.display.moves[i].y == y) {
                    n = i;
                    break;
                }
            }
            const uint8_t cell = d.display.board[x][y];
            if (cell == 1) {
                stone(p, stone_bounds(g, x, y), kBlack);
                draw_move_number(n, x, y, kNumberOnBlack);
            } else if (cell == 2) {
                stone(p, stone_bounds(g, x, y), kWhite);
                draw_move_number(n, x, y, kNumberOnWhite);
            } else if (d.debug && reserve_marks[x][y].load(std::memory_order_relaxed) != 0) {
                draw_debug_mark(x, y);
            }
        }
    }
}

void BoardPainter::draw_move_number(int n, int x, int y, uint32_t colour) {
    const float cs = g.cell_size;
    const float cx = centre_x(g, x);
    const float cy = centre_y(g, y);
    const bool last = n == d.display.moveCount;
    if (d.show_numbers) {
        const float f = n < 10 ? 1.0f / 8 : n < 100 ? 1.0f / 4 : 1.0f / 2;
        const uint32_t text_colour = !last ? colour : colour == kNumberOnBlack ? kWhite : kBlack;
        draw_text(p, static_cast<int>(cx - f * cs - 1), static_cast<int>(cy - cs / 8 - 1), QString::number(n),
                  number_font, text_colour, last ? std::optional<uint32_t>(kOlive) : std::nullopt);
    } else if (last) {
        filled_rect(p,
                    {static_cast<int>(cx - 0.2 * cs), static_cast<int>(cy - cs / 12),
                     static_cast<int>(cx + 0.2 * cs), static_cast<int>(cy + cs / 12)},
                    kOlive);
        filled_rect(p,
                    {static_cast<int>(cx - cs / 12), static_cast<int>(cy - 0.2 * cs),
                     static_cast<int>(cx + cs / 12), static_cast<int>(cy + 0.2 * cs)},
                    kOlive);
    }
}

void BoardPainter::draw_debug_mark(int x, int y) {
    const float cs = g.cell_size;
    draw_text(p, static_cast<int>(centre_x(g, x) - cs / 4 - 1), static_cast<int>(centre_y(g, y) - cs / 4 - 1),
              QStringLiteral("b"), debug_font, kDebugMark);
}

void BoardPainter::root_mark(int cell, uint32_t fill) {
    // Engine cell index (x + 4) * 32 + (y + 4).
    const int x = (cell >> 5) - 4;
    const int y = (cell & 31) - 4;
    const float s = g.cell_size / 12;
    const float cx = centre_x(g, x);
    const float cy = centre_y(g, y);
    outlined_rect(p,
                  {static_cast<int>(cx - s), static_cast<int>(cy - s), static_cast<int>(cx + s),
                   static_cast<int>(cy + s)},
                  fill);
}

void BoardPainter::root_moves() {
    if (!d.show_roots) return;
    const ThinkingDisplay& t = thinking_display;
    // The engine may be refilling the table: keep to its bounds whatever the counts say.
    const int count = std::clamp(t.root_count.load(std::memory_order_relaxed), 0, kRootTableSize);
    const int index = t.root_index.load(std::memory_order_relaxed);
    auto cell = [&](int i) { return t.root_table[i].cell.load(std::memory_order_relaxed); };
    auto lost = [&](int i) { return t.root_table[i].lost.load(std::memory_order_relaxed) != 0; };
    for (int i = 0; i < count && i <= index; ++i)
        if (!lost(i)) root_mark(cell(i), kLightYellow);
    for (int i = std::max(index + 1, 0); i < count; ++i)
        if (!lost(i)) root_mark(cell(i), kOrange);
    for (int i = 0; i < count; ++i)
        if (lost(i)) root_mark(cell(i), kWhite);
}

void BoardPainter::engine_point() {
    const ThinkingDisplay& t = thinking_display;
    if (t.show_point.load(std::memory_order_relaxed) == 0) return;
    const int px = t.point_x.load(std::memory_order_relaxed);
    const int py = t.point_y.load(std::memory_order_relaxed);
    const float cs = g.cell_size;
    filled_rect(p,
                {static_cast<int>(centre_x(g, px) - cs / 6), static_cast<int>(centre_y(g, py) - cs / 6),
                 static_cast<int>((px + 1.0 / 6) * cs + g.origin_x),
                 static_cast<int>((py + 1.0 / 6) * cs + g.origin_y)},
                kRed);
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    GameListener listener;
    // May run on the worker: post the update to the view's thread and return at once.
    listener.repaint_requested = [this] {
        QMetaObject::invokeMethod(
            this, [this] { repaint_view(); }, Qt::AutoConnection);
    };
    listener_id_ = add_listener(std::move(listener));
}

BoardView::~BoardView() {
    remove_listener(listener_id_);
}

void BoardView::repaint_view() {
    update();
}

QImage BoardView::render_board(QSize client) {
    const int w = std::max(client.width(), 1);
    const int h = std::max(client.height(), 1);
    PaintData paint_data;
    paint_data.display = display_copy();
    paint_data.show_numbers = settings.bSeq != 0;
    paint_data.show_roots = settings.mmShow != 0;
    paint_data.debug = _5.debuginfo != 0;

    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    // The whole area in the background colour inside a black frame.
    outlined_rect(p, {0, 0, w, h}, static_cast<uint32_t>(settings.bgcolor.load()));
    geometry_ = board_geometry(w);

    BoardPainter board(p, geometry_, paint_data);
    board.labels_and_grid();
    board.star_points();
    board.stones();
    board.root_moves();
    board.engine_point();
    return image;
}

void BoardView::paintEvent(QPaintEvent*) {
    const QImage picture = render_board(size());
    QPainter p(this);
    p.drawImage(0, kPictureShift, picture);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // The click as the window reports it: the picture's shift is not taken off.
    const QPoint at = event->position().toPoint();
    const std::optional<Coord> point = hit_point(geometry_, at.x(), at.y());
    if (!point) return;
    if (event->button() == Qt::LeftButton) human_move_at(point->x, point->y);
    if (event->button() == Qt::RightButton) lay_out_stone_at(point->x, point->y);
}

}  // namespace quorlan
