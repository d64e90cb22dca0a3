#include "base/core/Platform.h"

#include "transitions/TransitionBand.h"

#include <gtest/gtest.h>

namespace {

struct GridCase
{
    SIZE area;
    unsigned duration;
    unsigned divisor;
    int bands;
    SIZE unit;
    bool equalise;
    bool keepCells;
    bool whole;
    CTransitionBand::CAxis x;
    CTransitionBand::CAxis y;
};

// {cells, cell size, steps, step}
const GridCase kGrids[] = {
    // A corner movement: both axes take four frames.
    {{40, 20}, 40, 10, 1, {1, 1}, true, true, true, {1, 40, 40, 10}, {1, 20, 20, 5}},
    // A cell count that does not divide the side: a third, partial cell.
    {{37, 37}, 50, 10, 2, {1, 1}, false, true, true, {3, 18, 18, 6}, {3, 18, 18, 6}},
    {{800, 600}, 500, 10, 1, {1, 1}, false, true, true, {1, 800, 800, 16}, {1, 600, 600, 12}},
    // Equalising raises the axis with fewer frames.
    {{800, 90}, 500, 10, 1, {1, 1}, true, true, true, {1, 1440, 1440, 16}, {1, 90, 90, 1}},
    {{90, 800}, 500, 10, 1, {1, 1}, true, true, true, {1, 90, 90, 1}, {1, 1440, 1440, 16}},
    // Steps raised to a multiple of the step.
    {{50, 50}, 500, 10, 1, {1, 1}, false, true, true, {1, 50, 50, 10}, {1, 50, 50, 10}},
    {{47, 10}, 40, 10, 1, {1, 1}, false, true, true, {1, 55, 55, 11}, {1, 10, 10, 2}},
    // Split units: the steps are half a cell.
    {{24, 12}, 60, 1, 1, {2, 2}, false, false, true, {1, 24, 12, 1}, {1, 12, 6, 1}},
    {{101, 101}, 500, 1, 3, {2, 2}, false, false, true, {4, 32, 16, 1}, {4, 32, 16, 1}},
    {{101, 101}, 500, 20, 3, {2, 2}, false, false, true, {3, 36, 18, 3}, {3, 36, 18, 3}},
    {{80, 40}, 500, 10, 1, {2, 2}, false, false, true, {1, 80, 40, 5}, {1, 40, 20, 2}},
    // A duration of 0 still gives one frame.
    {{40, 20}, 0, 10, 1, {1, 1}, false, true, true, {1, 40, 40, 40}, {1, 20, 20, 20}},
    // Narrower than the bands: border cells keep one pixel...
    {{12, 30}, 500, 1, 20, {1, 1}, false, true, true, {12, 1, 1, 1}, {30, 1, 1, 1}},
    // ...while split cells have no travel and nothing is drawn.
    {{30, 100}, 500, 10, 20, {2, 2}, false, false, false, {20, 0, 0, 1}, {20, 2, 2, 1}},
    {{100, 3}, 500, 10, 2, {2, 2}, false, false, false, {2, 50, 25, 5}, {2, 0, 0, 1}},
};

TEST(TransitionBandTest, TheGridCoversTheAreaInCellsOfWholeSteps)
{
    for (const GridCase& c : kGrids) {
        CTransitionBand::CGrid grid;
        EXPECT_EQ(CTransitionBand::ComputeBandGrid(c.area, c.duration, c.divisor, c.bands, c.unit, c.equalise,
                                                   c.keepCells, grid),
                  c.whole)
            << c.area.cx << "x" << c.area.cy << " D " << c.duration;
        const CTransitionBand::CAxis* got[2] = {&grid.x, &grid.y};
        const CTransitionBand::CAxis* want[2] = {&c.x, &c.y};
        for (int a = 0; a < 2; ++a) {
            // Only the axes that were computed are compared when the grid
            // has no travel.
            if (!c.whole && want[a]->cellSize == 0) {
                EXPECT_EQ(got[a]->steps, 0);
                continue;
            }
            if (!c.whole)
                continue;
            EXPECT_EQ(got[a]->cells, want[a]->cells) << c.area.cx << "x" << c.area.cy << " axis " << a;
            EXPECT_EQ(got[a]->cellSize, want[a]->cellSize) << c.area.cx << "x" << c.area.cy << " axis " << a;
            EXPECT_EQ(got[a]->steps, want[a]->steps) << c.area.cx << "x" << c.area.cy << " axis " << a;
            EXPECT_EQ(got[a]->step, want[a]->step) << c.area.cx << "x" << c.area.cy << " axis " << a;
            // The cells cover the side, the last one at most partly outside.
            const LONG side = a == 0 ? c.area.cx : c.area.cy;
            EXPECT_GE(got[a]->cells * got[a]->cellSize, side);
            EXPECT_LT((got[a]->cells - 1) * got[a]->cellSize, side);
        }
    }
}

TEST(TransitionBandTest, HostileSizesNeverDivideByZero)
{
    const SIZE sizes[] = {{0, 0}, {1, 1}, {-5, 10}, {10, -5}, {1, 100000}, {100000, 1}};
    for (const SIZE size : sizes) {
        for (int bands : {-1, 0, 1, 20, 1000}) {
            for (bool keep : {false, true}) {
                CTransitionBand::CGrid grid;
                const bool whole = CTransitionBand::ComputeBandGrid(
                    size, 500, 10, bands, {keep ? 1 : 2, keep ? 1 : 2}, keep, keep, grid);
                if (whole) {
                    EXPECT_GE(grid.x.cellSize, 1);
                    EXPECT_GE(grid.y.cellSize, 1);
                    EXPECT_GE(grid.x.step, 1);
                    EXPECT_GE(grid.y.step, 1);
                }
            }
        }
    }
}

} // namespace
