#pragma once
// Where the board view puts the grid, and which point a click hits. Plain functions over
// the three stored values, so the geometry is checked without a window.
//
// Pixel coordinates are computed in floating point and truncated toward zero, always in
// the same order of operations as the painting uses.

#include <optional>

#include "game/coord.h"

namespace quorlan {

// The board's scale and position in the view, recomputed from the client width by every
// paint and read by the mouse handlers. Before the first paint: 22, 20, 14.
struct BoardGeometry {
    float cell_size = 22.0f;  // distance between two grid lines, pixels
    float origin_x = 20.0f;   // x of grid column 0 (the left grid line)
    float origin_y = 14.0f;   // y of grid row 0 (the top grid line)
};

// A rectangle as the drawing calls take it: right and bottom are the first pixels outside.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The geometry for a client width W: cell_size = (W - 10) * 2 / 31 (the usable width
// over 15.5 cells), origin_x = cell_size * 16 / 15, origin_y = cell_size * 17 / 30. The
// height plays no part.
BoardGeometry board_geometry(int client_width);

// The pixel centre of the point (x, y), before truncation.
inline float centre_x(const BoardGeometry& g, int x) {
    return x * g.cell_size + g.origin_x;
}
inline float centre_y(const BoardGeometry& g, int y) {
    return y * g.cell_size + g.origin_y;
}

// The ellipse box of a stone: a = trunc(h - 1) left and above the centre, b = trunc(h)
// right and below it, with h = cell_size / 2.
PixelRect stone_bounds(const BoardGeometry& g, int x, int y);

// The grid point nearest to a click at (mx, my) in the view's client pixels, or none
// when the click lies outside the band half a cell around the grid (strict bounds). A
// click half-way between two lines goes to the higher-numbered one. The view's 3-pixel
// downward shift of the picture is not taken off.
std::optional<Coord> hit_point(const BoardGeometry& g, int mx, int my);

}  // namespace quorlan
