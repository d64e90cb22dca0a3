#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "base/graphics/RotatedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

namespace {

constexpr int kCanvas = 400;

// A memory device context over a white, top-down 32-bit DIB section, with a
// TrueType font (raster fonts neither rotate nor make paths).
class RotatedTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(m_dc, nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kCanvas;
        info.bmiHeader.biHeight = -kCanvas;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(m_bitmap, nullptr);
        m_pixels = static_cast<uint32_t*>(bits);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        SetTextColor(m_dc, RGB(0, 0, 0));
        SetBkMode(m_dc, TRANSPARENT);
        Clear();
        m_family = FindFamily();
        ASSERT_NE(m_family, nullptr) << "no TrueType font found";
    }

    void TearDown() override
    {
        for (HFONT font : m_fonts)
            DeleteObject(font);
        if (m_dc != nullptr) {
            SelectObject(m_dc, m_oldBitmap);
            DeleteDC(m_dc);
        }
        if (m_bitmap != nullptr)
            DeleteObject(m_bitmap);
    }

    // Wine links its own fonts into the prefix; the host's DejaVu is the
    // fallback.
    const wchar_t* FindFamily()
    {
        for (const wchar_t* family : {L"Tahoma", L"DejaVu Sans"}) {
            HFONT font = MakeFont(0, family);
            HGDIOBJ old = SelectObject(m_dc, font);
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(m_dc, LF_FACESIZE, face);
            TEXTMETRICW metrics = {};
            GetTextMetricsW(m_dc, &metrics);
            SelectObject(m_dc, old);
            if (wcscmp(face, family) == 0 && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0)
                return family;
        }
        return nullptr;
    }

    HFONT MakeFont(int angle, const wchar_t* family = nullptr)
    {
        HFONT font =
            CreateFontW(-24, 0, angle * 10, angle * 10, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                        family != nullptr ? family : m_family);
        m_fonts.push_back(font);
        return font;
    }

    void Clear() { std::fill(m_pixels, m_pixels + kCanvas * kCanvas, 0x00FFFFFFu); }

    bool IsInk(int x, int y) const { return (m_pixels[y * kCanvas + x] & 0xFF) < 128; }

    // The box of every inked pixel inside the area, empty when there is none.
    CRect InkBox(const CRect& area = CRect(0, 0, kCanvas, kCanvas)) const
    {
        GdiFlush();
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (!IsInk(x, y))
                    continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
        CRect box(left, top, right, bottom);
        if (box.IsRectEmpty())
            box.SetRectEmpty();
        return box;
    }

    int InkCount(const CRect& area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += IsInk(x, y) ? 1 : 0;
        return count;
    }

    CRect Measure(const wchar_t* text, int angle, UINT flags = 0)
    {
        CRect rect(20, 30, 20, 30);
        EXPECT_TRUE(DrawRotatedText(m_dc, text, rect, flags | DT_CALCRECT, angle, MakeFont(angle)));
        return rect;
    }

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    uint32_t* m_pixels = nullptr;
    const wchar_t* m_family = nullptr;
    std::vector<HFONT> m_fonts;
};

TEST_F(RotatedTextTest, PathBoundsFollowTheOrigin)
{
    SelectObject(m_dc, MakeFont(0));
    RECT at0 = {};
    ASSERT_TRUE(GetTextPathBounds(m_dc, 0, 0, L"Hello", 5, &at0));
    EXPECT_GT(at0.right - at0.left, 20);
    EXPECT_GT(at0.bottom - at0.top, 10);
    EXPECT_GE(at0.top, 0); // below the top-left origin

    RECT moved = {};
    ASSERT_TRUE(GetTextPathBounds(m_dc, 15, 40, L"Hello", -1, &moved)); // -1: up to the terminator
    EXPECT_EQ(CRect(moved), CRect(at0) + CPoint(15, 40));

    RECT empty = {1, 2, 3, 4};
    EXPECT_TRUE(GetTextPathBounds(m_dc, 5, 5, L"", 0, &empty));
    EXPECT_TRUE(CRect(empty).IsRectNull());
    empty = RECT{1, 2, 3, 4};
    EXPECT_TRUE(GetTextPathBounds(m_dc, 5, 5, L"   ", 3, &empty)); // spaces leave no ink
    EXPECT_TRUE(CRect(empty).IsRectNull());

    // Drawing the same text puts the ink inside the measured box.
    TextOutW(m_dc, 50, 60, L"Hello", 5);
    const CRect ink = InkBox();
    const CRect path = CRect(at0) + CPoint(50, 60);
    EXPECT_NEAR(ink.left, path.left, 1);
    EXPECT_NEAR(ink.top, path.top, 1);
    EXPECT_NEAR(ink.right, path.right, 1);
    EXPECT_NEAR(ink.bottom, path.bottom, 1);

    // No path is left behind for the caller.
    EXPECT_EQ(GetPath(m_dc, nullptr, nullptr, 0), -1);
}

TEST_F(RotatedTextTest, DrawingLandsInsideTheMeasuredRectangle)
{
    const wchar_t* text = L"Wide line\nW";
    for (int angle : {0, 90, 180, 270, 30}) {
        SCOPED_TRACE(angle);
        const CRect measured = Measure(text, angle);
        EXPECT_EQ(measured.TopLeft(), CPoint(20, 30));

        Clear();
        CRect rect = measured;
        ASSERT_TRUE(DrawRotatedText(m_dc, text, rect, 0, angle, MakeFont(angle)));
        EXPECT_EQ(rect, measured); // drawing leaves the rectangle alone
        const CRect ink = InkBox();
        ASSERT_FALSE(ink.IsRectEmpty());
        // The ink starts two pixels inside and leaves two pixels at the far
        // sides, give or take the rasteriser's rounding.
        EXPECT_NEAR(ink.left, measured.left + 2, 2);
        EXPECT_NEAR(ink.top, measured.top + 2, 2);
        EXPECT_NEAR(ink.right, measured.right - 2, 2);
        EXPECT_NEAR(ink.bottom, measured.bottom - 2, 2);
    }
}

TEST_F(RotatedTextTest, TheBlockTurnsWithTheAngle)
{
    // A long line under a short one: the upright block has no ink in its
    // top-right quarter. Turned counter-clockwise by 90 degrees that quarter
    // is the top-left one, turned by 180 degrees the bottom-left one.
    const wchar_t* text = L"W\nWWWWWW";
    struct Case
    {
        int angle;
        bool emptyLeft;
        bool emptyTop;
    } cases[] = {{0, false, true}, {90, true, true}, {180, true, false}, {270, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Clear();
        CRect rect(50, 50, 50, 50);
        ASSERT_TRUE(DrawRotatedText(m_dc, text, rect, 0, c.angle, MakeFont(c.angle)));
        const CRect ink = InkBox();
        ASSERT_FALSE(ink.IsRectEmpty());
        const CPoint center = ink.CenterPoint();
        const CRect quarters[2][2] = {
            {CRect(ink.left, ink.top, center.x, center.y), CRect(center.x, ink.top, ink.right, center.y)},
            {CRect(ink.left, center.y, center.x, ink.bottom),
             CRect(center.x, center.y, ink.right, ink.bottom)},
        };
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                const bool expectEmpty = (row == 0) == c.emptyTop && (column == 0) == c.emptyLeft;
                SCOPED_TRACE(row * 2 + column);
                if (expectEmpty)
                    EXPECT_EQ(InkCount(quarters[row][column]), 0);
                else
                    EXPECT_GT(InkCount(quarters[row][column]), 20);
            }
        }
    }
}

TEST_F(RotatedTextTest, QuarterTurnsSwapTheExtent)
{
    const wchar_t* text = L"Pixavon\ntext";
    const CRect upright = Measure(text, 0);
    const CRect turned = Measure(text, 90);
    const CRect upsideDown = Measure(text, 180);
    EXPECT_NEAR(turned.Width(), upright.Height(), 1);
    EXPECT_NEAR(turned.Height(), upright.Width(), 1);
    EXPECT_NEAR(upsideDown.Width(), upright.Width(), 1);
    EXPECT_NEAR(upsideDown.Height(), upright.Height(), 1);
    EXPECT_GT(upright.Width(), upright.Height());
}

TEST_F(RotatedTextTest, LinesAndLineFeeds)
{
    SelectObject(m_dc, MakeFont(0));
    TEXTMETRICW metrics = {};
    ASSERT_TRUE(GetTextMetricsW(m_dc, &metrics));

    const CRect one = Measure(L"W", 0);
    EXPECT_EQ(Measure(L"W\n", 0), one); // a final line feed adds no line
    const CRect two = Measure(L"W\nW", 0);
    EXPECT_EQ(two.Height(), one.Height() + metrics.tmHeight);
    // An empty line between them keeps its place.
    EXPECT_EQ(Measure(L"W\n\nW", 0).Height(), one.Height() + 2 * metrics.tmHeight);
    EXPECT_EQ(two.Width(), one.Width());

    // Empty text: true, and a measure of just the margins.
    const CRect empty = Measure(L"", 0);
    EXPECT_EQ(empty, CRect(20, 30, 24, 34));
    EXPECT_EQ(Measure(nullptr, 45), CRect(20, 30, 24, 34));
    CRect rect(5, 5, 50, 50);
    EXPECT_TRUE(DrawRotatedText(m_dc, L"", rect, 0, 0, MakeFont(0)));
    EXPECT_TRUE(InkBox().IsRectEmpty());
}

TEST_F(RotatedTextTest, AlignmentWithinTheBlock)
{
    // Line bands: line i's ink lies between i and i + 1 line heights.
    SelectObject(m_dc, MakeFont(0));
    TEXTMETRICW metrics = {};
    ASSERT_TRUE(GetTextMetricsW(m_dc, &metrics));
    const wchar_t* text = L"HHHHHH\nH\nHHH";

    struct Case
    {
        const char* name;
        UINT flags;
    } cases[] = {{"left", 0}, {"center", DT_CENTER}, {"right", DT_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        CRect rect(10, 10, 10, 10);
        ASSERT_TRUE(DrawRotatedText(m_dc, text, rect, c.flags, 0, MakeFont(0)));
        const CRect block = InkBox();
        CRect lines[3];
        for (int i = 0; i < 3; ++i) {
            // The ink of line i, found from the block's top edge.
            const int top = block.top + i * metrics.tmHeight - 2;
            lines[i] = InkBox(CRect(0, std::max(0, top), kCanvas, top + static_cast<int>(metrics.tmHeight)));
            ASSERT_FALSE(lines[i].IsRectEmpty()) << i;
        }
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (c.flags == 0)
                EXPECT_NEAR(lines[i].left, lines[0].left, 1);
            else if (c.flags == DT_CENTER)
                EXPECT_NEAR(lines[i].left + lines[i].right, lines[0].left + lines[0].right, 2);
            else
                EXPECT_NEAR(lines[i].right, lines[0].right, 1);
        }
        EXPECT_EQ(lines[0].Width(), block.Width()); // the widest line makes the block
    }
}

TEST_F(RotatedTextTest, RestoresTheDeviceContext)
{
    HFONT selected = MakeFont(0);
    SelectObject(m_dc, selected);
    SetTextAlign(m_dc, TA_BASELINE | TA_CENTER);
    SetGraphicsMode(m_dc, GM_COMPATIBLE);

    CRect rect(10, 10, 10, 10);
    ASSERT_TRUE(DrawRotatedText(m_dc, L"Turned", rect, 0, 60, MakeFont(60)));
    EXPECT_EQ(GetCurrentObject(m_dc, OBJ_FONT), selected);
    EXPECT_EQ(GetTextAlign(m_dc), static_cast<UINT>(TA_BASELINE | TA_CENTER));
    EXPECT_EQ(GetGraphicsMode(m_dc), GM_COMPATIBLE);
    EXPECT_FALSE(InkBox().IsRectEmpty());
}

TEST_F(RotatedTextTest, FailsWithoutAFont)
{
    CRect rect(1, 2, 3, 4);
    EXPECT_FALSE(DrawRotatedText(m_dc, L"text", rect, DT_CALCRECT, 0, nullptr));
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    EXPECT_FALSE(DrawRotatedText(m_dc, L"text", nullptr, DT_CALCRECT, 0, MakeFont(0)));
    EXPECT_TRUE(InkBox().IsRectEmpty());
}

} // namespace
