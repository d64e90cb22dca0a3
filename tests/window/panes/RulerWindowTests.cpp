// The ruler: tick spacing and the three minor levels read pixel by pixel in
// both orientations, labels (turned for a vertical ruler), the selection band
// with its fractional start, the marker's repaint bands, refused scales and
// the painted window.
#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "base/graphics/GdiOwners.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "image/raster/Image.h"
#include "window/drawing/GuiText.h"
#include "window/panes/RulerWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <vector>

namespace {

uint32_t Sys(int index)
{
    const COLORREF color = GetSysColor(index);
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// A ruler drawn on a canvas; along runs with the units, across from the edge
// the ticks start at.
class Drawn
{
public:
    Drawn(CRulerWindow& ruler, int length, int thickness)
        : m_vertical(ruler.IsVertical()),
          m_canvas(m_vertical ? thickness : length, m_vertical ? length : thickness), m_length(length),
          m_thickness(thickness)
    {
        const RECT rect{0, 0, m_canvas.Width(), m_canvas.Height()};
        ruler.DrawRuler(m_canvas.Dc(), rect);
    }
    uint32_t At(int along, int across) const
    {
        return m_vertical ? m_canvas.At(across, along) : m_canvas.At(along, across);
    }
    // How far the tick at along reaches from the edge in the colour.
    int Run(int along, uint32_t color) const
    {
        int run = 0;
        while (run < m_thickness && At(along, run) == color)
            ++run;
        return run;
    }
    int Length() const { return m_length; }
    int Thickness() const { return m_thickness; }
    const test::Canvas& Canvas() const { return m_canvas; }

private:
    bool m_vertical;
    test::Canvas m_canvas;
    int m_length;
    int m_thickness;
};

// Tick lengths on a ruler 100 pixels thick: each level half the one above
// plus half a pixel, the line's end pixel excluded.
constexpr int kMajor = 100;
constexpr int kLevel1 = 51; // 50.5
constexpr int kLevel2 = 26; // 25.75
constexpr int kLevel3 = 13; // 13.375

struct TickCase
{
    const char* name;
    double scale;
    float origin;
    std::function<int(int)> run;
};

int EightPixelsPerUnit(int p)
{
    // Majors every 10 units (80 px), then 5, 2 within each 5, and 1.
    const int r = p % 40;
    if (p % 80 == 0)
        return kMajor;
    if (r == 0)
        return kLevel1;
    if (r == 16 || r == 32)
        return kLevel2;
    return r % 8 == 0 ? kLevel3 : 0;
}

int HalfPixelPerUnit(int p)
{
    // Majors every 200 units (100 px), then 100, 50 and 20 within each 50.
    const int r = p % 25;
    if (p % 100 == 0)
        return kMajor;
    if (p % 50 == 0)
        return kLevel1;
    if (r == 0)
        return kLevel2;
    return r == 10 || r == 20 ? kLevel3 : 0;
}

int SixtyPixelsPerUnit(int p)
{
    return p % 60 == 0 ? kMajor : 0;
}

std::vector<TickCase> TickCases()
{
    return {
        {"scale 8", 8.0, 0.0f, &EightPixelsPerUnit},
        {"scale 8 from 3.5", 8.0, 3.5f, [](int p) { return EightPixelsPerUnit(p + 28); }},
        {"scale 0.5", 0.5, 0.0f, &HalfPixelPerUnit},
        {"scale 60", 60.0, 0.0f, &SixtyPixelsPerUnit},
    };
}

TEST(Ruler, TicksFollowTheScaleWithAtMostThreeMinorLevels)
{
    for (bool vertical : {false, true}) {
        for (const TickCase& test : TickCases()) {
            CRulerWindow ruler(vertical);
            ASSERT_TRUE(ruler.SetScale(test.scale));
            ruler.SetOrigin(test.origin);
            ruler.SetMarker(-1000.0f);
            const Drawn drawn(ruler, 400, 100);
            for (int p = 0; p < drawn.Length(); ++p)
                ASSERT_EQ(drawn.Run(p, Sys(COLOR_WINDOWTEXT)), test.run(p))
                    << test.name << (vertical ? " vertical" : " horizontal") << " at " << p;
        }
    }
}

// Pixels of the label colour that belong to no tick.
std::vector<POINT> LabelPixels(const Drawn& drawn, const std::function<int(int)>& run, RECT area)
{
    std::vector<POINT> found;
    for (int along = area.left; along < area.right; ++along)
        for (int across = area.top; across < area.bottom; ++across)
            if (across >= run(along) && drawn.At(along, across) == Sys(COLOR_WINDOWTEXT))
                found.push_back(POINT{along, across});
    return found;
}

RECT BoundsOf(const std::vector<POINT>& points)
{
    RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const POINT& point : points) {
        bounds.left = std::min<int>(bounds.left, point.x);
        bounds.top = std::min<int>(bounds.top, point.y);
        bounds.right = std::max<int>(bounds.right, point.x + 1);
        bounds.bottom = std::max<int>(bounds.bottom, point.y + 1);
    }
    return bounds;
}

// Text pixels per column of the text written flat, left to right.
std::vector<int> FlatProfile(const wchar_t* text)
{
    SIZE extent{};
    GetGuiTextExtent(extent, text);
    test::Canvas canvas(extent.cx + 4, extent.cy + 4, 32, 0xFFFFFF);
    RECT box{2, 2, extent.cx + 2, extent.cy + 2};
    DrawTextDefaultFont(canvas.Dc(), text, box, RGB(0, 0, 0), DT_SINGLELINE | DT_LEFT | DT_TOP);
    std::vector<int> profile;
    for (int x = 0; x < canvas.Width(); ++x) {
        int count = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            count += canvas.At(x, y) == 0 ? 1 : 0;
        if (count != 0 || !profile.empty())
            profile.push_back(count);
    }
    while (!profile.empty() && profile.back() == 0)
        profile.pop_back();
    return profile;
}

TEST(Ruler, LabelsStandBesideTheirTickAndTurnOnAVerticalRuler)
{
    // 0.06 pixels per unit: majors every 1000 units, 60 pixels apart; minor
    // ticks every 500 units, 200 within each 500, and 100.
    const auto run = [](int p) {
        const int r = p % 60;
        if (r == 0)
            return kMajor;
        if (r == 30)
            return kLevel1;
        if (r == 12 || r == 24 || r == 42 || r == 54)
            return kLevel2;
        return r % 6 == 0 ? kLevel3 : 0;
    };
    // The flat label measures as DrawText measures it; the turned one is the
    // text image, a quarter turn round.
    SIZE flat{};
    GetGuiTextExtent(flat, L"1000");
    CImage image;
    ASSERT_TRUE(
        image.CreateFromText(L"1000", DT_CENTER | DT_SINGLELINE, 0, 0xFF000000, GetDefaultGuiFont(), 0));
    const SIZE turned{image.GetWidth(), image.GetHeight()};
    for (bool vertical : {false, true}) {
        const SIZE text = vertical ? turned : flat;
        CRulerWindow ruler(vertical);
        ASSERT_TRUE(ruler.SetScale(0.06));
        ruler.SetMarker(-1e6f);
        const Drawn drawn(ruler, 400, 100);
        const std::vector<POINT> label = LabelPixels(drawn, run, RECT{61, 0, 120, 100});
        ASSERT_FALSE(label.empty()) << vertical;
        const RECT bounds = BoundsOf(label);
        // Along the ruler the text starts 2 pixels past its tick and takes
        // the text's width; across it is centred on a horizontal ruler and at
        // the far edge of a vertical one, a line high.
        EXPECT_GE(bounds.left, 62) << vertical;
        EXPECT_LE(bounds.right, 62 + text.cx) << vertical;
        EXPECT_GT(bounds.right - bounds.left, text.cx / 2) << vertical;
        if (vertical) {
            EXPECT_GE(bounds.top, 100 - text.cy);
        } else {
            EXPECT_GE(bounds.top, (100 - text.cy) / 2);
            EXPECT_LE(bounds.bottom, (100 - text.cy) / 2 + text.cy);
        }
        EXPECT_LT(bounds.bottom - bounds.top, text.cy + 1) << vertical;

        if (!vertical)
            continue;
        // A vertical label is turned counter-clockwise: it reads from the
        // bottom up, so its lines from the bottom are the columns of flat
        // text. (Only the vertical ruler's ticks stay clear of its label.)
        std::vector<int> profile;
        for (int along = bounds.right - 1; along >= bounds.left; --along) {
            int count = 0;
            for (const POINT& point : label)
                count += point.x == along ? 1 : 0;
            profile.push_back(count);
        }
        EXPECT_EQ(profile, FlatProfile(L"1000"));
    }
}

TEST(Ruler, TheSelectionBandCarriesItsFractionalStartToItsEnd)
{
    for (bool vertical : {false, true}) {
        // Scale 2: majors every 50 units (100 px), minor ticks every 20, 10
        // and 5 units; the far edge holds only the majors.
        CRulerWindow ruler(vertical);
        ASSERT_TRUE(ruler.SetScale(2.0));
        ruler.SetMarker(-100.0f);
        // 21.5 to 42 pixels: the half pixel of the start is taken off the
        // end, so the band keeps its 20 pixels.
        ruler.SetSelection(10.75f, 10.25f);
        EXPECT_EQ(ruler.GetSelectionRect(RECT{0, 0, 100, 40}),
                  vertical ? CRect(0, 21, 100, 41) : CRect(21, 0, 41, 40));
        {
            const Drawn drawn(ruler, 100, 40);
            const int farEdge = 39;
            EXPECT_EQ(drawn.At(0, farEdge), Sys(COLOR_WINDOWTEXT)) << vertical;
            EXPECT_EQ(drawn.At(20, farEdge), Sys(COLOR_WINDOW)) << vertical;
            for (int p = 21; p <= 40; ++p)
                EXPECT_EQ(drawn.At(p, farEdge), Sys(COLOR_HIGHLIGHT)) << vertical << " " << p;
            EXPECT_EQ(drawn.At(41, farEdge), Sys(COLOR_WINDOW)) << vertical;
            // Ticks inside the band in the highlight's text colour.
            EXPECT_EQ(drawn.Run(40, Sys(COLOR_HIGHLIGHTTEXT)), 21) << vertical;
            EXPECT_EQ(drawn.Run(30, Sys(COLOR_HIGHLIGHTTEXT)), 6) << vertical;
            EXPECT_EQ(drawn.Run(20, Sys(COLOR_WINDOWTEXT)), 11) << vertical;
        }

        // The marker stays visible across the band.
        ruler.SetMarker(15.0f);
        {
            const Drawn drawn(ruler, 100, 40);
            EXPECT_EQ(drawn.At(30, 39), Sys(COLOR_WINDOW) ^ Sys(COLOR_HIGHLIGHT)) << vertical;
            EXPECT_EQ(drawn.At(29, 39), Sys(COLOR_HIGHLIGHT)) << vertical;
        }

        ruler.ShowSelection(false);
        EXPECT_TRUE(ruler.GetSelectionRect(RECT{0, 0, 100, 40}).IsRectEmpty());
        {
            const Drawn drawn(ruler, 100, 40);
            EXPECT_EQ(drawn.At(25, 39), Sys(COLOR_WINDOW)) << vertical;
            EXPECT_EQ(drawn.At(30, 39), Sys(COLOR_WINDOW) ^ Sys(COLOR_HIGHLIGHT)) << vertical;
        }
    }
}

TEST(Ruler, AnEmptyOrBackwardSelectionDrawsNoBand)
{
    CRulerWindow ruler(false);
    ASSERT_TRUE(ruler.SetScale(2.0));
    for (float length : {0.0f, -5.0f, 0.25f}) {
        ruler.SetSelection(10.0f, length);
        EXPECT_TRUE(ruler.GetSelectionRect(RECT{0, 0, 100, 40}).IsRectEmpty()) << length;
    }
}

// A scale of 0 or below would keep the major step from ever reaching 60
// pixels, and the tick loop would never end.
TEST(Ruler, AScaleOfZeroOrBelowIsRefusedAndTheOldOneKept)
{
    CRulerWindow ruler(false);
    ASSERT_TRUE(ruler.SetScale(8.0));
    ruler.SetMarker(-100.0f);
    const Drawn before(ruler, 200, 40);
    for (double scale : {0.0, -0.0, -1.0, -1e-300, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(ruler.SetScale(scale)) << scale;
        EXPECT_EQ(ruler.GetScale(), 8.0);
    }
    const Drawn after(ruler, 200, 40);
    EXPECT_EQ(after.Canvas().Pixels(), before.Canvas().Pixels());
    EXPECT_TRUE(ruler.SetScale(1e-6));
    EXPECT_EQ(ruler.GetScale(), 1e-6);
}

class RulerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 0, 0, 500, 500, nullptr, nullptr, nullptr));
        // Hidden windows collect no update regions.
        ShowWindow(m_parent, SW_SHOWNA);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    bool Make(CRulerWindow& ruler, int width, int height)
    {
        if (!ruler.CreateRuler(&m_parent))
            return false;
        MoveWindow(ruler, 0, 0, width, height, FALSE);
        ValidateRect(ruler, nullptr);
        return true;
    }
    static std::vector<CRect> UpdateRects(HWND window)
    {
        CGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(window, region, FALSE);
        std::vector<CRect> rects;
        const DWORD size = GetRegionData(region, 0, nullptr);
        if (size == 0)
            return rects;
        std::vector<BYTE> data(size);
        auto* header = reinterpret_cast<RGNDATA*>(data.data());
        GetRegionData(region, size, header);
        const RECT* first = reinterpret_cast<const RECT*>(header->Buffer);
        rects.assign(first, first + header->rdh.nCount);
        return rects;
    }

    CTestWindow m_parent;
};

TEST_F(RulerWindow, IsAVisibleChildWithoutAnId)
{
    CRulerWindow ruler(false);
    ASSERT_TRUE(ruler.CreateRuler(&m_parent));
    EXPECT_EQ(GetParent(ruler), m_parent.GetHandle());
    const DWORD style = ruler.GetStyle();
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    EXPECT_EQ(GetDlgCtrlID(ruler), 0);
    ruler.DestroyWindow();
}

TEST_F(RulerWindow, MovingTheMarkerRepaintsOnlyItsOldAndNewBands)
{
    for (bool vertical : {false, true}) {
        CRulerWindow ruler(vertical);
        ASSERT_TRUE(ruler.SetScale(8.0));
        ASSERT_TRUE(Make(ruler, vertical ? 30 : 400, vertical ? 400 : 30));
        ruler.SetMarker(10.0f);
        // Units 0 and 10 lie at pixels 0 and 80; each band runs from a pixel
        // before the unit to a pixel after the next one.
        const std::vector<CRect> expected = vertical ? std::vector<CRect>{{0, 0, 30, 9}, {0, 79, 30, 89}}
                                                     : std::vector<CRect>{{0, 0, 9, 30}, {79, 0, 89, 30}};
        EXPECT_EQ(UpdateRects(ruler), expected) << vertical;

        ValidateRect(ruler, nullptr);
        ruler.SetMarker(10.0f);
        EXPECT_TRUE(UpdateRects(ruler).empty()) << vertical;
        ruler.DestroyWindow();
    }
}

TEST_F(RulerWindow, EveryOtherChangeRepaintsTheWholeRulerOnlyWhenSomethingChanged)
{
    CRulerWindow ruler(false);
    ASSERT_TRUE(Make(ruler, 300, 30));
    const std::vector<CRect> whole = {{0, 0, 300, 30}};
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool repaints;
    } cases[] = {
        {"scale", [&] { ruler.SetScale(4.0); }, true},
        {"same scale", [&] { ruler.SetScale(4.0); }, false},
        {"refused scale", [&] { ruler.SetScale(0.0); }, false},
        {"origin", [&] { ruler.SetOrigin(2.5f); }, true},
        {"same origin", [&] { ruler.SetOrigin(2.5f); }, false},
        {"selection", [&] { ruler.SetSelection(3.0f, 4.0f); }, true},
        {"selection length", [&] { ruler.SetSelection(3.0f, 5.0f); }, true},
        {"same selection", [&] { ruler.SetSelection(3.0f, 5.0f); }, false},
        {"hidden selection", [&] { ruler.ShowSelection(false); }, true},
        {"still hidden", [&] { ruler.ShowSelection(false); }, false},
    };
    for (const auto& test : cases) {
        ValidateRect(ruler, nullptr);
        test.change();
        EXPECT_EQ(UpdateRects(ruler), test.repaints ? whole : std::vector<CRect>{}) << test.name;
    }
    ruler.DestroyWindow();
}

TEST_F(RulerWindow, PaintsWhatDrawRulerDraws)
{
    for (bool vertical : {false, true}) {
        CRulerWindow ruler(vertical);
        ASSERT_TRUE(ruler.SetScale(3.0));
        ruler.SetOrigin(1.5f);
        ruler.SetSelection(20.0f, 30.0f);
        ruler.SetMarker(40.0f);
        const int width = vertical ? 40 : 300;
        const int height = vertical ? 300 : 40;
        ASSERT_TRUE(Make(ruler, width, height));
        InvalidateRect(ruler, nullptr, TRUE);
        UpdateWindow(ruler);

        test::Canvas painted(width, height);
        HDC window = GetDC(ruler);
        BitBlt(painted.Dc(), 0, 0, width, height, window, 0, 0, SRCCOPY);
        ReleaseDC(ruler, window);
        test::Canvas expected(width, height);
        ruler.DrawRuler(expected.Dc(), RECT{0, 0, width, height});
        EXPECT_EQ(painted.Pixels(), expected.Pixels()) << vertical;
        ruler.DestroyWindow();
    }
}

} // namespace
