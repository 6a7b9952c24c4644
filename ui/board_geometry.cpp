/*
 * Derives the grid's scale and origin from the view's width, then uses them to map grid points to
 * pixels and clicks back to grid points.
 */
#include "ui/board_geometry.h"

namespace quorlan {

// A width of 320 gives a cell_size of 20, origin_x 21.33 and origin_y 11.33.
BoardGeometry board_geometry(int client_width) {
    BoardGeometry g;
    g.cell_size = static_cast<float>(client_width - 10) * 2 / 31;
    g.origin_x = g.cell_size * 16 / 15;
    g.origin_y = g.cell_size * 17 / 30;
    return g;
}

// With those values h is 10, a is 9 and b is 10, so point (0, 0) gets the box 12, 2, 31, 21.
PixelRect stone_bounds(const BoardGeometry& g, int x, int y) {
    const float h = g.cell_size * 0.5f;
    const int a = static_cast<int>(h - 1);
    const int b = static_cast<int>(h);
    const float cx = centre_x(g, x);
    const float cy = centre_y(g, y);
    return {static_cast<int>(cx - a), static_cast<int>(cy - a), static_cast<int>(cx + b),
            static_cast<int>(cy + b)};
}

std::optional<Coord> hit_point(const BoardGeometry& g, int mx, int my) {
    const float h = g.cell_size / 2;
    const float mxf = static_cast<float>(mx);
    const float myf = static_cast<float>(my);
    // A width of 10 or less makes cell_size zero or negative; no click passes these tests then, so
    // the divisions below see only a positive size.
    if (!(g.origin_x - h < mxf && mxf < g.origin_x + 15 * g.cell_size - h)) return std::nullopt;
    if (!(g.origin_y - h < myf && myf < g.origin_y + 15 * g.cell_size - h)) return std::nullopt;
    const int x = static_cast<int>((mxf - g.origin_x + h) / g.cell_size);
    const int y = static_cast<int>((myf - g.origin_y + h) / g.cell_size);
    return Coord{static_cast<int8_t>(x), static_cast<int8_t>(y)};
}

}  // namespace quorlan
