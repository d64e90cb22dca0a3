#include "base/core/Platform.h"

#include "support/TransitionPictures.h"
#include "transitions/TransitionSplitGradient.h"
#include "transitions/TransitionSplitShow.h"
#include "transitions/TransitionSplitSlide.h"
#include "transitions/TransitionSplitStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using test::Frame;

enum Renderer
{
    kShow,
    kSlide,
    kStretch,
    kGradient,
};

constexpr unsigned kDivisors[] = {1, 10, 20, 10};

std::unique_ptr<CTransition> MakeSplit(Renderer renderer, unsigned duration, int bands, int motion,
                                       int orientation, int style)
{
    std::unique_ptr<CTransitionSplit> split;
    switch (renderer) {
    case kShow:
        split = std::make_unique<CTransitionSplitShow>();
        break;
    case kSlide:
        split = std::make_unique<CTransitionSplitSlide>();
        break;
    case kStretch:
        split = std::make_unique<CTransitionSplitStretch>();
        break;
    case kGradient:
        split = std::make_unique<CTransitionSplitGradient>();
        break;
    }
    if (!split->Initialize())
        return nullptr;
    split->SetDuration(duration);
    split->SetBands(bands);
    split->SetMotion(motion);
    split->SetOrientation(orientation);
    split->SetStyle(style);
    return split;
}

// One pixel's place on one moving axis of the split grid.
struct Band
{
    int start;
    int centre;
    int end;
    int travel;
    int p;
    int Half() const { return p < centre ? 0 : 1; }
};

Band PlaceIn(int p, const CTransitionBand::CAxis& axis)
{
    const int start = p / axis.cellSize * axis.cellSize;
    return {start, start + axis.steps, start + axis.cellSize, axis.steps, p};
}

bool IsOpen(const Band& b, int a, bool inside)
{
    if (inside)
        return b.p >= b.centre - a && b.p < b.centre + a;
    return b.p < b.start + a || b.p >= b.end - a;
}

// Where the piece that covers p takes its content, from the rules of the
// pieces: moved (Slide) or scaled from the whole half (Stretch).
int ToSource(const Band& b, int a, bool inside, bool stretch)
{
    const int half = b.Half();
    if (stretch) {
        const int low = inside ? (half == 0 ? b.centre - a : b.centre) : (half == 0 ? b.start : b.end - a);
        const int halfLow = half == 0 ? b.start : b.centre;
        return halfLow + std::min((b.p - low) * b.travel / a, b.travel - 1);
    }
    if (inside)
        return half == 0 ? b.p + a - b.travel : b.p + b.travel - a;
    return half == 0 ? b.p + b.travel - a : b.p + a - b.travel;
}

int FromSource(const Band& b, int a, bool inside, bool stretch)
{
    const int half = b.Half();
    const int width = b.travel - a;
    if (stretch) {
        const int low = inside ? (half == 0 ? b.start : b.centre + a) : (half == 0 ? b.start + a : b.centre);
        const int halfLow = half == 0 ? b.start : b.centre;
        return halfLow + std::min((b.p - low) * b.travel / width, b.travel - 1);
    }
    if (inside)
        return half == 0 ? b.p + a : b.p - a;
    return half == 0 ? b.p - a : b.p + a;
}

struct SplitCase
{
    Renderer renderer;
    int width;
    int height;
    unsigned duration;
    int bands;
};

uint32_t Expected(const SplitCase& c, int motion, int orientation, int style,
                  const CTransitionBand::CGrid& grid, int k, int x, int y)
{
    const bool inside = motion == 0;
    const bool movesX = orientation != 1;
    const bool movesY = orientation != 0;
    const Band bx = PlaceIn(x, grid.x);
    const Band by = PlaceIn(y, grid.y);
    const int ax = std::min((k + 1) * grid.x.step, grid.x.steps);
    const int ay = std::min((k + 1) * grid.y.step, grid.y.steps);
    const bool openX = !movesX || IsOpen(bx, ax, inside);
    const bool openY = !movesY || IsOpen(by, ay, inside);
    const bool closedX = !movesX || !IsOpen(bx, ax, inside);
    const bool closedY = !movesY || !IsOpen(by, ay, inside);
    const bool open = openX && openY;
    const bool closed = closedX && closedY;
    if (c.renderer == kShow) {
        const bool cross = movesX && movesY && style != 0;
        const bool shown = cross ? (IsOpen(bx, ax, inside) || IsOpen(by, ay, inside)) : open;
        return shown ? test::ToPixel(x, y) : test::FromPixel(x, y);
    }
    const bool stretch = c.renderer == kStretch;
    const int toX = movesX ? ToSource(bx, ax, inside, stretch) : x;
    const int toY = movesY ? ToSource(by, ay, inside, stretch) : y;
    const int fromX = movesX && closed ? FromSource(bx, ax, inside, stretch) : x;
    const int fromY = movesY && closed ? FromSource(by, ay, inside, stretch) : y;
    switch (style) {
    case 0:
        return open ? test::ToPixel(toX, toY) : test::FromPixel(x, y);
    case 1:
        return closed ? test::FromPixel(fromX, fromY) : test::ToPixel(x, y);
    default:
        if (open)
            return test::ToPixel(toX, toY);
        if (closed)
            return test::FromPixel(fromX, fromY);
        return test::BackgroundPixel();
    }
}

// The gradient's weight from the distance indexes, as the rules give it.
int OneAxis(int v)
{
    return v >= 100 ? 255 : v < 0 ? 0 : v * 255 / 100;
}

int GradientWeight(int vx, int vy, bool movesX, bool movesY, bool hide)
{
    if (!movesY)
        return OneAxis(vx);
    if (!movesX)
        return OneAxis(vy);
    const auto term = [](int v) {
        const float f = static_cast<float>(v);
        return f * f * 65025.0f / 10000.0f;
    };
    if (hide) {
        if (vx >= 100 || vy >= 100)
            return 255;
        if (vx < 0 && vy < 0)
            return 0;
        if (vx < 0 || vy < 0)
            return OneAxis(vx < 0 ? vy : vx);
        return std::min(255, static_cast<int>(std::floor(std::sqrt(term(vx) + term(vy)))));
    }
    if (vx < 0 || vy < 0)
        return 0;
    if (vx >= 100 && vy >= 100)
        return 255;
    if (vx >= 100 || vy >= 100)
        return OneAxis(vx >= 100 ? vy : vx);
    const int s = static_cast<int>(std::floor(std::sqrt(term(100 - vx) + term(100 - vy))));
    return s < 256 ? 255 - s : 0;
}

int DistanceIndex(const Band& b, bool inside)
{
    if (inside)
        return b.p < b.centre ? b.centre - b.p : b.p - b.centre + 1;
    return b.p < b.centre ? b.p - b.start + 1 : b.end - b.p;
}

void CheckFrames(const SplitCase& c)
{
    for (int motion = 0; motion < 2; ++motion) {
        for (int orientation = 0; orientation < 3; ++orientation) {
            for (int style = 0; style < 3; ++style) {
                SCOPED_TRACE(testing::Message()
                             << "renderer " << c.renderer << " " << c.width << "x" << c.height << " D "
                             << c.duration << " bands " << c.bands << " motion " << motion << " orientation "
                             << orientation << " style " << style);
                test::RendererRun run(c.width, c.height);
                ASSERT_TRUE(run.Run(
                    [&] { return MakeSplit(c.renderer, c.duration, c.bands, motion, orientation, style); }));
                CTransitionBand::CGrid grid;
                ASSERT_TRUE(CTransitionBand::ComputeBandGrid({c.width, c.height}, c.duration,
                                                             kDivisors[c.renderer], c.bands, {2, 2}, false,
                                                             false, grid));
                const bool movesX = orientation != 1;
                const bool movesY = orientation != 0;
                const bool gradient = c.renderer == kGradient;
                int frames = 1;
                unsigned divisor = 1;
                for (const auto& [moves, axis] : {std::pair{movesX, grid.x}, std::pair{movesY, grid.y}}) {
                    if (!moves)
                        continue;
                    const int reach =
                        gradient ? (axis.steps + 100 + axis.step - 1) / axis.step : axis.Frames();
                    frames = std::max(frames, reach);
                    divisor =
                        std::max(divisor, static_cast<unsigned>(gradient ? (axis.steps + 100) / axis.step
                                                                         : axis.Frames()));
                }
                ASSERT_EQ(run.waiter.frames.size(), static_cast<size_t>(frames));
                const std::vector<DWORD> waits = run.waiter.Waits();
                for (int k = 0; k < frames; ++k) {
                    EXPECT_EQ(waits[k], c.duration * static_cast<unsigned>(k + 1) / divisor) << "frame " << k;
                    const Frame& frame = run.waiter.frames[k];
                    int wrong = 0;
                    for (int y = 0; y < c.height; ++y) {
                        for (int x = 0; x < c.width; ++x) {
                            uint32_t expected = 0;
                            if (gradient) {
                                const int vx = DistanceIndex(PlaceIn(x, grid.x), motion == 0) - 1 + 100 -
                                               k * grid.x.step;
                                const int vy = DistanceIndex(PlaceIn(y, grid.y), motion == 0) - 1 + 100 -
                                               k * grid.y.step;
                                expected =
                                    test::BlendPixel(test::FromPixel(x, y), test::ToPixel(x, y),
                                                     GradientWeight(vx, vy, movesX, movesY, style == 0));
                            } else {
                                expected = Expected(c, motion, orientation, style, grid, k, x, y);
                            }
                            if (frame.At(x, y) != expected && wrong++ < 3)
                                ADD_FAILURE() << "frame " << k << " at " << x << "," << y << ": " << std::hex
                                              << frame.At(x, y) << " instead of " << expected;
                        }
                    }
                }
                EXPECT_EQ(run.view.finished.load(), 1);
            }
        }
    }
}

TEST(TransitionSplitTest, ShowOpensEveryBandInPlace)
{
    const SplitCase cases[] = {
        {kShow, 24, 12, 60, 1},
        {kShow, 48, 20, 500, 2},
        // Cells cut by the area edge change only inside it.
        {kShow, 101, 9, 500, 3},
    };
    for (const SplitCase& c : cases)
        CheckFrames(c);
}

TEST(TransitionSplitTest, SlideMovesThePiecesOfEveryBand)
{
    const SplitCase cases[] = {
        {kSlide, 80, 40, 500, 1},
        {kSlide, 48, 24, 200, 2},
    };
    for (const SplitCase& c : cases)
        CheckFrames(c);
}

TEST(TransitionSplitTest, StretchScalesTheHalvesOfEveryBand)
{
    const SplitCase cases[] = {
        {kStretch, 80, 40, 500, 1},
        {kStretch, 48, 24, 200, 2},
    };
    for (const SplitCase& c : cases)
        CheckFrames(c);
}

TEST(TransitionSplitTest, GradientOpensBehindASoftEdge)
{
    const SplitCase cases[] = {
        {kGradient, 80, 40, 500, 1},
        {kGradient, 40, 20, 300, 2},
    };
    for (const SplitCase& c : cases)
        CheckFrames(c);
}

TEST(TransitionSplitTest, ShowFromTheCentreWidensOneColumnEachSideAFrame)
{
    test::RendererRun run(24, 12);
    ASSERT_TRUE(run.Run([] { return MakeSplit(kShow, 60, 1, 0, 0, 0); }));
    ASSERT_EQ(run.waiter.frames.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        for (int x = 0; x < 24; ++x) {
            const bool open = x >= 11 - k && x <= 12 + k;
            EXPECT_EQ(run.waiter.frames[k].At(x, 4), open ? test::ToPixel(x, 4) : test::FromPixel(x, 4))
                << k << " " << x;
        }
    }
}

TEST(TransitionSplitTest, SlideRevealMovesTheOldHalvesOutward)
{
    test::RendererRun run(80, 10);
    ASSERT_TRUE(run.Run([] { return MakeSplit(kSlide, 500, 1, 0, 0, 1); }));
    ASSERT_EQ(run.waiter.frames.size(), 8u);
    for (int x = 0; x < 35; ++x)
        EXPECT_EQ(run.waiter.frames[0].At(x, 2), test::FromPixel(x + 5, 2)) << x;
}

TEST(TransitionSplitTest, GradientWeightsFollowTheRamp)
{
    test::RendererRun run(80, 40);
    ASSERT_TRUE(run.Run([] { return MakeSplit(kGradient, 500, 1, 0, 0, 0); }));
    ASSERT_EQ(run.waiter.frames.size(), 28u);
    const Frame& second = run.waiter.frames[1];
    const auto blend = [](int x, int weight) {
        return test::BlendPixel(test::FromPixel(x, 0), test::ToPixel(x, 0), weight);
    };
    EXPECT_EQ(second.At(39, 0), blend(39, 242));
    EXPECT_EQ(second.At(40, 0), blend(40, 242));
    EXPECT_EQ(second.At(35, 0), blend(35, 252));
    EXPECT_EQ(second.At(34, 0), test::FromPixel(34, 0));
    const Frame& last = run.waiter.frames[27];
    const int weights[] = {10, 7, 5, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(last.At(i, 0), blend(i, weights[i])) << i;
        EXPECT_EQ(last.At(79 - i, 0), blend(79 - i, weights[i])) << i;
    }
}

TEST(TransitionSplitTest, BandsWithoutTravelDrawNothingAndStillFinish)
{
    for (Renderer renderer : {kShow, kSlide, kStretch, kGradient}) {
        test::RendererRun run(30, 30);
        ASSERT_TRUE(run.Run([&] { return MakeSplit(renderer, 500, 20, 0, 2, 2); })) << renderer;
        EXPECT_TRUE(run.waiter.frames.empty()) << renderer;
        const Frame window = run.Window();
        // The window still shows the old picture.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(window.At(x, y), test::FromPixel(x, y)) << renderer;
        }
        EXPECT_EQ(run.view.finished.load(), 1);
    }
}

TEST(TransitionSplitTest, OutOfRangeParametersRunAsTheFirstValues)
{
    for (Renderer renderer : {kShow, kSlide, kStretch, kGradient}) {
        test::RendererRun plain(16, 8);
        ASSERT_TRUE(plain.Run([&] { return MakeSplit(renderer, 100, 1, 0, 0, 0); }));
        test::RendererRun odd(16, 8);
        ASSERT_TRUE(odd.Run([&] { return MakeSplit(renderer, 100, 1, -1, 3, -1); }));
        ASSERT_FALSE(plain.waiter.frames.empty());
        ASSERT_EQ(odd.waiter.frames.size(), plain.waiter.frames.size()) << renderer;
        for (size_t k = 0; k < plain.waiter.frames.size(); ++k)
            EXPECT_EQ(odd.waiter.frames[k].pixels, plain.waiter.frames[k].pixels) << renderer << " " << k;
    }
}

} // namespace
