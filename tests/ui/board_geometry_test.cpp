// The board's geometry from the client width, the stone boxes and the point a click hits.

#include <QTest>

#include "ui/board_geometry.h"

// The data tables carry each PixelRect in a QVariant, so Qt's meta-type system must know the type.
// The macro specialises a Qt template, which is why it stands outside namespace quorlan and ahead
// of the first addColumn<PixelRect>.
Q_DECLARE_METATYPE(quorlan::PixelRect)

namespace quorlan {

class BoardGeometryTest : public QObject {
    Q_OBJECT
  private slots:
    void scales_with_the_client_width_data();
    void scales_with_the_client_width();
    void hits_the_nearest_point_data();
    void hits_the_nearest_point();
};

void BoardGeometryTest::scales_with_the_client_width_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("cell_size");
    QTest::addColumn<float>("origin_x");
    QTest::addColumn<float>("origin_y");
    QTest::addColumn<PixelRect>("centre_stone");

    // All three rows fit cell_size = (width - 10) / 15.5, with origin_x at 16/15 and origin_y at
    // 17/30 of a cell: 465 / 15.5 = 30, then 32 and 17. Point (7, 7) is centred at 32 + 7 * 30 =
    // 242 and 17 + 7 * 30 = 227.
    QTest::newRow("475") << 475 << 30.0f << 32.0f << 17.0f << PixelRect{228, 213, 257, 242};
    // Fractional geometry: every coordinate truncates toward zero.
    QTest::newRow("509") << 509 << 32.19355f << 34.33979f << 18.24301f << PixelRect{244, 228, 275, 259};
    QTest::newRow("300") << 300 << 18.70968f << 19.95699f << 10.60215f << PixelRect{142, 133, 159, 150};
}

void BoardGeometryTest::scales_with_the_client_width() {
    QFETCH(int, width);
    QFETCH(float, cell_size);
    QFETCH(float, origin_x);
    QFETCH(float, origin_y);
    QFETCH(PixelRect, centre_stone);
    const BoardGeometry g = board_geometry(width);
    QCOMPARE(g.cell_size, cell_size);
    QCOMPARE(g.origin_x, origin_x);
    QCOMPARE(g.origin_y, origin_y);
    QCOMPARE(stone_bounds(g, 7, 7), centre_stone);
}

void BoardGeometryTest::hits_the_nearest_point_data() {
    QTest::addColumn<int>("width");  // 0: the geometry before the first paint
    QTest::addColumn<int>("mx");
    QTest::addColumn<int>("my");
    QTest::addColumn<bool>("on_board");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // A hit needs an offset strictly between -0.5 and 14.5 cells. At width 475, x = 17 gives (17 -
    // 32) / 30 = -0.5 and misses, while 18 hits column 0; 466 gives 14.47 and hits column 14,
    // while 467 gives 14.5 and misses. Between columns an exact half goes to the higher one, as 47
    // does.
    QTest::newRow("left of the band") << 475 << 17 << 17 << false << 0 << 0;
    QTest::newRow("first pixel of the band") << 475 << 18 << 17 << true << 0 << 0;
    QTest::newRow("just before half-way") << 475 << 46 << 17 << true << 0 << 0;
    QTest::newRow("half-way goes up") << 475 << 47 << 17 << true << 1 << 0;
    QTest::newRow("top of the band") << 475 << 32 << 3 << true << 0 << 0;
    QTest::newRow("above the band") << 475 << 32 << 2 << false << 0 << 0;
    QTest::newRow("last pixel right and below") << 475 << 466 << 451 << true << 14 << 14;
    QTest::newRow("right of the band") << 475 << 467 << 100 << false << 0 << 0;
    QTest::newRow("below the band") << 475 << 100 << 452 << false << 0 << 0;
    QTest::newRow("centre") << 475 << 242 << 227 << true << 7 << 7;
    QTest::newRow("fractional, left edge") << 509 << 18 << 100 << false << 0 << 0;
    QTest::newRow("fractional, inside left edge") << 509 << 19 << 3 << true << 0 << 0;
    QTest::newRow("fractional, right edge") << 509 << 501 << 485 << true << 14 << 14;
    QTest::newRow("fractional, past right edge") << 509 << 502 << 100 << false << 0 << 0;
    QTest::newRow("before the first paint") << 0 << 20 << 14 << true << 0 << 0;
    QTest::newRow("before the first paint, half-way") << 0 << 31 << 25 << true << 1 << 1;
}

void BoardGeometryTest::hits_the_nearest_point() {
    QFETCH(int, width);
    QFETCH(int, mx);
    QFETCH(int, my);
    QFETCH(bool, on_board);
    // Width 0 selects the default-constructed geometry, so clicks must already resolve with its
    // member defaults.
    const BoardGeometry g = width == 0 ? BoardGeometry{} : board_geometry(width);
    const std::optional<Coord> hit = hit_point(g, mx, my);
    // A failed QCOMPARE leaves the function, so an empty optional is never dereferenced below.
    // Rows that miss hold 0, 0 only as fillers.
    QCOMPARE(hit.has_value(), on_board);
    if (!on_board) return;
    QFETCH(int, x);
    QFETCH(int, y);
    QCOMPARE(int(hit->x), x);
    QCOMPARE(int(hit->y), y);
}

}  // namespace quorlan

QTEST_APPLESS_MAIN(quorlan::BoardGeometryTest)
#include "board_geometry_test.moc"
