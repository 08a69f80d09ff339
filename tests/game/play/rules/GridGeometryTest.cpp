// Cell centres, the cell under a point, validity and neighbour order.
#include <gtest/gtest.h>

#include "play/rules/GridGeometry.h"
#include "support/TestSupport.h"

namespace {

CellList around(int row, int col) {
    CellList out;
    GetAround(row, col, out);
    return out;
}

TEST(GridGeometry, ValidityCoversOddRowsToColumnNine) {
    EXPECT_TRUE(IsValidPos(99, 9));
    EXPECT_TRUE(IsValidPos(1, 9));
    EXPECT_TRUE(IsValidPos(0, 0));
    EXPECT_FALSE(IsValidPos(100, 0));
    EXPECT_FALSE(IsValidPos(0, -1));
    EXPECT_FALSE(IsValidPos(-1, 0));
    EXPECT_FALSE(IsValidPos(0, 10));
}

TEST(GridGeometry, NeighboursInFixedOrderAndOnlyValidOnes) {
    EXPECT_EQ(around(0, 0), (CellList{{0, 1}, {1, 0}}));
    EXPECT_EQ(around(1, 9), (CellList{{1, 8}, {0, 9}, {2, 9}}));
    EXPECT_EQ(around(2, 0), (CellList{{2, 1}, {1, 0}, {3, 0}}));
    // Even row: left, right, upper left, lower left, upper right, lower right.
    EXPECT_EQ(around(4, 4), (CellList{{4, 3}, {4, 5}, {3, 3}, {5, 3}, {3, 4}, {5, 4}}));
    EXPECT_EQ(around(3, 4), (CellList{{3, 3}, {3, 5}, {2, 4}, {4, 4}, {2, 5}, {4, 5}}));
    EXPECT_TRUE(around(100, 0).empty());
    EXPECT_TRUE(around(0, -1).empty());
}

TEST(GridGeometry, NeighboursAppendWithoutClearing) {
    CellList out{{7, 7}};
    GetAround(0, 0, out);
    EXPECT_EQ(out, (CellList{{7, 7}, {0, 1}, {1, 0}}));
}

TEST(GridGeometry, CellCentres) {
    const float H = 1280.0f;
    engine::Vec2 p = getPosByRowAndCol(1, 0, H);
    EXPECT_FLOAT_EQ(p.x, 68.0f);
    EXPECT_NEAR(p.y, 1280.0f - 92.88972f, 1e-3);
    p = getPosByRowAndCol(0, 0, H);
    EXPECT_FLOAT_EQ(p.x, 34.0f);
    EXPECT_FLOAT_EQ(p.y, 1246.0f);
    EXPECT_FLOAT_EQ(getPosByRowAndCol(0, 9, H).x, 646.0f);
    EXPECT_FLOAT_EQ(getPosByRowAndCol(1, 9, H).x, 680.0f);
    // The row pitch uses the shipped factor, not the exact sine of 60 degrees.
    EXPECT_EQ(getPosByRowAndCol(99, 0, H).y,
              static_cast<float>(1280.0 - (68 * 99 * 0.8660252948527859 + 34)));
    // A negative odd row shifts left, as the remainder keeps the dividend's sign.
    EXPECT_FLOAT_EQ(getPosByRowAndCol(-1, 0, H).x, 0.0f);
}

struct HeightCase {
    const char* name;
    float height;
};

class EveryCellMapsBack : public testing::TestWithParam<HeightCase> {};

TEST_P(EveryCellMapsBack, Sweep) {
    const float H = GetParam().height;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const engine::Vec2 p = getPosByRowAndCol(r, c, H);
            ASSERT_EQ(GetRowColByPos(p.x, p.y, H), (RowCol{r, c})) << r << "," << c;
        }
    }
}

// 959.99994 is the height a 768 x 1024 screen gets.
INSTANTIATE_TEST_SUITE_P(Heights, EveryCellMapsBack,
                         testing::Values(HeightCase{"phone", 1280.0f},
                                         HeightCase{"four_by_three", 959.99994f}),
                         testsupport::CaseName());

struct PointCase {
    const char* name;
    float x, y;
    RowCol cell;
};

class PointToCell : public testing::TestWithParam<PointCase> {};

TEST_P(PointToCell, Maps) {
    const PointCase& c = GetParam();
    EXPECT_EQ(GetRowColByPos(c.x, c.y, 1280.0f), c.cell) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    BordersAndOutside, PointToCell,
    testing::Values(
        // Outside the columns: one step back toward the range only.
        PointCase{"right_edge", 700.0f, 1246.0f, {0, 9}},
        PointCase{"left_edge", 5.0f, 1246.0f, {0, 0}},
        PointCase{"left_edge_odd_row", 5.0f, 1187.11f, {1, 0}},
        PointCase{"past_the_right_edge", 780.0f, 1246.0f, {0, 10}},
        PointCase{"a_cell_past_the_left_edge", -100.0f, 1246.0f, {0, 0}},
        PointCase{"two_cells_past_the_left_edge", -200.0f, 1246.0f, {0, -1}},
        // The border between columns 0 and 1 of an even row is x = 68.
        PointCase{"left_of_the_column_border", 67.9f, 1246.0f, {0, 0}},
        PointCase{"on_the_column_border", 68.0f, 1246.0f, {0, 1}},
        // Rows 0 and 1 meet half a pitch below row 0's centres (y = 1216.555).
        PointCase{"above_the_row_border", 200.0f, 1216.6f, {0, 2}},
        PointCase{"below_the_row_border", 200.0f, 1216.5f, {1, 2}},
        // Truncation toward zero: up to about 1.5 pitches above row 0 is still row 0.
        PointCase{"top_of_the_screen", 200.0f, 1280.0f, {0, 2}},
        PointCase{"a_pitch_above_the_screen", 200.0f, 1334.0f, {0, 2}},
        PointCase{"row_above_the_top", 200.0f, 1340.0f, {-1, 3}}),
    testsupport::CaseName());

}  // namespace
