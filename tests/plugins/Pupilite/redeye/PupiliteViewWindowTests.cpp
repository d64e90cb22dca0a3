// The red-eye view as a real child window: the initial zoom, the status
// panes, the mouse states driven by sent mouse messages, the wheel with its
// modifiers, the root-level checkerboard setting, and the eye rectangle read
// back from the window's pixels.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/redeye/PupiliteDocument.h"
#include "plugins/Pupilite/redeye/PupiliteView.h"
#include "plugins/Pupilite/redeye/PupiliteViewSite.h"
#include "support/FakeSettings.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pupilite_view_window_tests {

using pupilite::CPupiliteDocument;
using pupilite::CPupiliteView;
using pupilite::CRedEyeHandler;

// The frame's status bar as the view sees it: the last text of each pane.
class CRecordingViewSite : public pupilite::CPupiliteViewSite
{
public:
    void SetStatusText(int pane, const wchar_t* text) override
    {
        panes[pane] = text != nullptr ? text : L"?";
    }
    std::map<int, std::wstring> panes;
};

bool MakePlainPicture(CImage& image, int width, int height, uint32_t colour)
{
    if (!image.Create(width, height, 24))
        return false;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, row, colour, false);
    return true;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring FromResource(UINT id)
{
    CString text;
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !application->LoadString(id, text))
        return std::wstring();
    return text.GetText();
}

// The view's client area as painting draws it, through PrintWindow into a
// memory bitmap.
class CClientPixels
{
public:
    explicit CClientPixels(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        CClientDC screen(nullptr);
        m_dc.Attach(CreateCompatibleDC(screen));
        m_bitmap.Attach(CreateCompatibleBitmap(screen, m_width, m_height));
        if (m_dc && m_bitmap) {
            m_selected = SelectObject(m_dc.Get(), m_bitmap.Get());
            m_printed = PrintWindow(window, m_dc.Get(), PW_CLIENTONLY) != FALSE;
        }
    }
    ~CClientPixels()
    {
        if (m_selected != nullptr)
            SelectObject(m_dc.Get(), m_selected);
    }
    bool IsPrinted() const { return m_printed; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc.Get(), x, y) & 0xFFFFFF; }

private:
    int m_width = 0;
    int m_height = 0;
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    HGDIOBJ m_selected = nullptr;
    bool m_printed = false;
};

class PupiliteViewWindow : public testing::Test
{
protected:
    static constexpr int kClientWidth = 420;
    static constexpr int kClientHeight = 240;

    void SetUp() override
    {
        kit::CPluginSettings::GetInstance()->SetStore(&m_settings);
        ASSERT_TRUE(m_parent.Create(L"pupilite view test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_view.GetHandle() != nullptr)
            m_view.DestroyWindow();
        kit::CPluginSettings::GetInstance()->SetStore(nullptr);
    }
    // The view with a client area of width x height, showing a picture of
    // pictureWidth x pictureHeight.
    void Open(int pictureWidth = 100, int pictureHeight = 50, int width = kClientWidth,
              int height = kClientHeight, uint32_t colour = 0xFFFFFFFFu)
    {
        m_view.SetSite(&m_site);
        ASSERT_TRUE(m_view.Create(m_parent.GetHandle()));
        Resize(width, height);
        CImage picture;
        ASSERT_TRUE(MakePlainPicture(picture, pictureWidth, pictureHeight, colour));
        ASSERT_EQ(m_document.OpenWithImage(L"C:\\pictures\\face.png", picture), 1);
        ASSERT_EQ(m_view.SetDocument(&m_document), 1);
    }
    void Resize(int width, int height)
    {
        // The window's size for that client area without scroll bars: the
        // bars come and go with the layout.
        const HWND view = m_view.GetHandle();
        RECT frame{0, 0, width, height};
        const DWORD style = static_cast<DWORD>(GetWindowLongW(view, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL);
        AdjustWindowRectEx(&frame, style, FALSE, static_cast<DWORD>(GetWindowLongW(view, GWL_EXSTYLE)));
        SetWindowPos(view, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        CSize client(0, 0), bars(0, 0);
        m_view.GetTrueClientSize(client, bars);
        ASSERT_EQ(client.cx, width);
        ASSERT_EQ(client.cy, height);
    }
    // The client point over image pixel (x, y).
    POINT At(int x, int y) const
    {
        POINT point{x, y};
        m_view.ImageToClient(point);
        return point;
    }
    void Mouse(UINT message, POINT point, WPARAM keys = 0)
    {
        SendMessageW(m_view.GetHandle(), message, keys, MAKELPARAM(point.x, point.y));
    }
    void Press(POINT point, WPARAM keys = 0) { Mouse(WM_LBUTTONDOWN, point, keys | MK_LBUTTON); }
    void Move(POINT point, WPARAM keys = 0) { Mouse(WM_MOUSEMOVE, point, keys | MK_LBUTTON); }
    void Release(POINT point, WPARAM keys = 0) { Mouse(WM_LBUTTONUP, point, keys); }
    void Click(POINT point)
    {
        Press(point);
        Release(point);
    }
    void Drag(POINT from, POINT to, WPARAM keys = 0)
    {
        Press(from, keys);
        Move(to, keys);
        Release(to, keys);
    }
    void Wheel(WPARAM keys, short delta)
    {
        RECT window{};
        GetWindowRect(m_view.GetHandle(), &window);
        SendMessageW(m_view.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                     MAKELPARAM(window.left + 50, window.top + 50));
    }
    RECT EyeRect() const
    {
        RECT rect{};
        m_view.GetHandler().GetRect(rect);
        return rect;
    }
    void SetEye(const RECT& rect) { m_view.GetHandler().SetRectFrom(rect); }
    std::wstring Pane(int pane) { return m_site.panes.count(pane) != 0 ? m_site.panes[pane] : L"<unset>"; }
    std::wstring ExpectedRectPane(int l, int t, int r, int b)
    {
        const std::wstring format = FromResource(IDS_PUPILITE_RED_EYE_STATUS);
        CString text;
        text.Format(format.c_str(), l, t, r, b, r - l, b - t);
        return text.GetText();
    }

    test::CFakeSettings m_settings;
    CTestWindow m_parent;
    CRecordingViewSite m_site;
    CPupiliteDocument m_document;
    CPupiliteView m_view;
};

// ---- Window, zoom and panes ----

TEST_F(PupiliteViewWindow, IsAVisibleChildWithItsIdAndAClientEdge)
{
    Open();
    const HWND view = m_view.GetHandle();
    EXPECT_EQ(GetParent(view), m_parent.GetHandle());
    EXPECT_EQ(GetDlgCtrlID(view), static_cast<int>(CPupiliteView::kControlId));
    EXPECT_NE(GetWindowLongW(view, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_NE(GetWindowLongW(view, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_NE(GetWindowLongW(view, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(m_view.GetDocument(), &m_document);
    EXPECT_EQ(m_view.GetImage(), m_document.GetWorkingImage());
}

struct SZoomCase
{
    const char* name;
    int pictureWidth;
    int pictureHeight;
    int clientWidth;
    int clientHeight;
    // 0: fitted to the window (below 1).
    double zoom;
};

const SZoomCase kZoomCases[] = {
    // min(200 / 50, 380 / 100).
    {"whole factor that fits", 100, 50, 420, 240, 3.0},
    {"exactly the room", 380, 200, 420, 240, 1.0},
    // min(200 / 1, 380 / 1) is past the largest zoom the view takes.
    {"a single pixel stops at the largest zoom", 1, 1, 420, 240, 100.0},
    {"wider than the room is fitted", 500, 50, 420, 240, 0.0},
    {"higher than the room is fitted", 50, 300, 420, 240, 0.0},
};

TEST_F(PupiliteViewWindow, InitialZoomIsTheLargestWholeFactorThatFits)
{
    for (const SZoomCase& c : kZoomCases) {
        SCOPED_TRACE(c.name);
        if (m_view.GetHandle() != nullptr)
            m_view.DestroyWindow();
        Open(c.pictureWidth, c.pictureHeight, c.clientWidth, c.clientHeight);
        if (c.zoom > 0) {
            EXPECT_DOUBLE_EQ(m_view.GetZoom(), c.zoom);
            EXPECT_FALSE(m_view.IsFitToWindow());
        } else {
            EXPECT_TRUE(m_view.IsFitToWindow());
            EXPECT_LT(m_view.GetZoom(), 1.0);
        }
    }
}

TEST_F(PupiliteViewWindow, StatusPanesWithAndWithoutADocument)
{
    m_view.SetSite(&m_site);
    ASSERT_TRUE(m_view.Create(m_parent.GetHandle()));
    const std::wstring pressF1 = FromResource(IDS_PUPILITE_PRESS_F1);
    EXPECT_FALSE(pressF1.empty());
    EXPECT_EQ(Pane(CPupiliteView::kPathPane), pressF1);
    EXPECT_EQ(Pane(CPupiliteView::kRectPane), L"");
    EXPECT_EQ(Pane(CPupiliteView::kSizePane), L"");
    EXPECT_EQ(Pane(CPupiliteView::kZoomPane), L"");

    Resize(kClientWidth, kClientHeight);
    CImage picture;
    ASSERT_TRUE(MakePlainPicture(picture, 100, 50, 0xFFFFFFFFu));
    ASSERT_EQ(m_document.OpenWithImage(L"C:\\pictures\\face.png", picture), 1);
    ASSERT_EQ(m_view.SetDocument(&m_document), 1);
    EXPECT_EQ(Pane(CPupiliteView::kPathPane), L"C:\\pictures\\face.png");
    EXPECT_FALSE(FromResource(IDS_PUPILITE_RED_EYE_STATUS).empty());
    EXPECT_EQ(Pane(CPupiliteView::kRectPane), ExpectedRectPane(0, 0, 0, 0));
    EXPECT_EQ(Pane(CPupiliteView::kSizePane), L"100 * 50");
    EXPECT_EQ(Pane(CPupiliteView::kZoomPane), L"300%");

    // The rectangle's pane follows every change of it, the zoom's every
    // layout.
    Click(At(50, 25));
    EXPECT_EQ(Pane(CPupiliteView::kRectPane), ExpectedRectPane(38, 13, 63, 38));
    SendMessageW(m_view.GetHandle(), WM_COMMAND, ID_PUPILITE_ACTUAL_SIZE, 0);
    EXPECT_EQ(Pane(CPupiliteView::kZoomPane), L"100%");

    m_view.SetDocument(nullptr);
    EXPECT_EQ(Pane(CPupiliteView::kPathPane), pressF1);
    EXPECT_EQ(Pane(CPupiliteView::kSizePane), L"");
}

TEST_F(PupiliteViewWindow, ZoomCommandsStepFitAndReset)
{
    Open();
    const HWND view = m_view.GetHandle();
    SendMessageW(view, WM_COMMAND, ID_PUPILITE_ZOOM_IN, 0);
    const double in = m_view.GetZoom();
    EXPECT_GT(in, 3.0);
    SendMessageW(view, WM_COMMAND, ID_PUPILITE_ZOOM_OUT, 0);
    SendMessageW(view, WM_COMMAND, ID_PUPILITE_ZOOM_OUT, 0);
    EXPECT_LT(m_view.GetZoom(), 3.0);
    SendMessageW(view, WM_COMMAND, ID_PUPILITE_ACTUAL_SIZE, 0);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 1.0);
    SendMessageW(view, WM_COMMAND, ID_PUPILITE_FIT_PICTURE, 0);
    EXPECT_TRUE(m_view.IsFitToWindow());
}

TEST_F(PupiliteViewWindow, CheckerboardComesFromTheProgramsRootSetting)
{
    struct SCheckerCase
    {
        const char* name;
        bool atRoot;
        bool inSection;
        int expected;
    };
    const SCheckerCase cases[] = {
        {"none stored", false, false, 0},
        {"stored at the root", true, false, 1},
        {"the plug-in's own section does not count", false, true, 0},
    };
    for (const SCheckerCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.ints.clear();
        m_settings.sections.clear();
        if (c.atRoot)
            m_settings.ints[L"ShowCheckBoard"] = 1;
        if (c.inSection)
            m_settings.sections[kit::GetSettingsSection()].ints[L"ShowCheckBoard"] = 1;
        CPupiliteView view;
        view.SetColorManagement(1);
        ASSERT_TRUE(view.Create(m_parent.GetHandle()));
        EXPECT_EQ(view.GetCheckerBoard(), c.expected);
        const uint32_t expectedFlags =
            CImage::kDrawColorManaged | (c.expected != 0 ? static_cast<uint32_t>(CImage::kDrawChecker) : 0u);
        EXPECT_EQ(view.GetImageDrawFlags(), expectedFlags);
    }
}

// ---- Mouse ----

TEST_F(PupiliteViewWindow, AClickMarksAnEyeOfTwentyFivePixelsAroundIt)
{
    Open();
    Press(At(50, 25));
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMousePending);
    EXPECT_EQ(GetCapture(), m_view.GetHandle());
    Release(At(50, 25));
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
    EXPECT_NE(GetCapture(), m_view.GetHandle());
    EXPECT_TRUE(SameRect(EyeRect(), RECT{38, 13, 63, 38}));

    // A second click elsewhere re-centres it at its size.
    SetEye(RECT{10, 10, 31, 20});
    Click(At(70, 30));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{60, 25, 81, 35}));
}

TEST_F(PupiliteViewWindow, AClickNearTheBorderOrOnASmallImageStaysInside)
{
    Open();
    Click(At(2, 2));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 25, 25}));
    m_view.SetDocument(nullptr);
    m_view.DestroyWindow();

    Open(10, 8);
    Click(At(5, 4));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 10, 8}));
}

TEST_F(PupiliteViewWindow, APressInTheMarginRemovesTheRectangle)
{
    Open();
    SetEye(RECT{10, 10, 30, 20});
    Click(POINT{5, 5});
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 0, 0}));
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
}

TEST_F(PupiliteViewWindow, APressInsideAWholeImageRectangleDoesNothing)
{
    Open();
    SetEye(RECT{0, 0, 100, 50});
    Press(At(50, 25));
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
    Move(At(60, 30));
    Release(At(60, 30));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 100, 50}));
}

struct SDrawCase
{
    const char* name;
    POINT from;
    POINT to;
    RECT expected;
};

const SDrawCase kDrawCases[] = {
    {"down and right", {10, 10}, {30, 20}, {10, 10, 30, 20}},
    {"up and left", {30, 20}, {10, 5}, {10, 5, 30, 20}},
    {"up and right", {10, 20}, {30, 5}, {10, 5, 30, 20}},
    {"down and left", {30, 5}, {10, 20}, {10, 5, 30, 20}},
    // The mouse past the border: the rectangle still starts at the press.
    {"past the right and bottom", {90, 40}, {150, 90}, {90, 40, 100, 50}},
};

TEST_F(PupiliteViewWindow, DraggingOnTheImageDrawsANewRectangle)
{
    Open();
    for (const SDrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        SetEye(RECT{0, 0, 0, 0});
        Press(At(c.from.x, c.from.y));
        Move(At(c.to.x, c.to.y));
        EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseResize);
        Release(At(c.to.x, c.to.y));
        EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
        EXPECT_TRUE(SameRect(EyeRect(), c.expected));
    }
}

TEST_F(PupiliteViewWindow, DraggingInsideMovesTheRectangleAndStopsAtTheBorder)
{
    Open();
    SetEye(RECT{10, 10, 30, 20});
    Press(At(20, 15));
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseMove);
    Move(At(80, 40));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{70, 35, 90, 45}));
    // Past the corner: touching both borders at its size.
    Move(At(99, 49));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{80, 40, 100, 50}));
    Move(POINT{-50, -50});
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 20, 10}));
    Release(POINT{-50, -50});
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
}

TEST_F(PupiliteViewWindow, DraggingACornerResizesAndNormalisesOnRelease)
{
    Open();
    SetEye(RECT{10, 10, 30, 20});
    Press(At(30, 20));
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseResize);
    EXPECT_EQ(m_view.GetDragCode(), CRedEyeHandler::kBottomRight);
    Move(At(40, 30));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{10, 10, 40, 30}));
    // Inside out while dragging, in order once released.
    Move(At(5, 30));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{10, 10, 5, 30}));
    Release(At(5, 30));
    EXPECT_TRUE(SameRect(EyeRect(), RECT{5, 10, 10, 30}));
    EXPECT_EQ(m_view.GetDragCode(), 0);

    // The top-left corner, dragged past the image, stops on its border.
    Press(At(5, 10));
    EXPECT_EQ(m_view.GetDragCode(), CRedEyeHandler::kTopLeft);
    Move(POINT{0, 0});
    Release(POINT{0, 0});
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 10, 30}));
}

TEST_F(PupiliteViewWindow, CtrlDragPansTheImage)
{
    Open();
    m_view.ZoomKeepingCentre(10.0);
    ASSERT_GT(m_view.GetScrollLimit(SB_HORZ), 0);
    m_view.SetHorzPos(100);
    const int before = m_view.GetScrollPos(SB_HORZ);
    SetEye(RECT{10, 10, 30, 20});
    const POINT from{200, 100};
    Press(from, MK_CONTROL);
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMousePan);
    Move(POINT{150, 100}, MK_CONTROL);
    EXPECT_EQ(m_view.GetScrollPos(SB_HORZ), before + 50);
    Release(POINT{150, 100}, MK_CONTROL);
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
    EXPECT_NE(GetCapture(), m_view.GetHandle());
    EXPECT_TRUE(SameRect(EyeRect(), RECT{10, 10, 30, 20}));
}

TEST_F(PupiliteViewWindow, LosingTheCaptureEndsADrag)
{
    Open();
    SetEye(RECT{10, 10, 30, 20});
    Press(At(30, 20));
    Move(At(5, 30));
    ReleaseCapture();
    EXPECT_EQ(m_view.GetMouseState(), CPupiliteView::kMouseIdle);
    EXPECT_TRUE(SameRect(EyeRect(), RECT{5, 10, 10, 30}));
}

// ---- Wheel ----

struct SWheelCase
{
    const char* name;
    RECT before;
    short delta;
    RECT after;
};

const SWheelCase kWheelCases[] = {
    {"up grows by a pixel each side", {10, 10, 30, 20}, WHEEL_DELTA, {9, 9, 31, 21}},
    {"down shrinks by a pixel each side", {10, 10, 30, 20}, -WHEEL_DELTA, {11, 11, 29, 19}},
    {"down on an empty rectangle changes nothing", {0, 0, 0, 0}, -WHEEL_DELTA, {0, 0, 0, 0}},
    {"down on a one-pixel rectangle empties it", {10, 10, 11, 11}, -WHEEL_DELTA, {11, 11, 11, 11}},
    {"up at the border stays inside", {0, 0, 100, 50}, WHEEL_DELTA, {0, 0, 100, 50}},
};

TEST_F(PupiliteViewWindow, CtrlShiftWheelGrowsAndShrinksTheRectangle)
{
    Open();
    for (const SWheelCase& c : kWheelCases) {
        SCOPED_TRACE(c.name);
        SetEye(c.before);
        const double zoom = m_view.GetZoom();
        Wheel(MK_CONTROL | MK_SHIFT, c.delta);
        EXPECT_TRUE(SameRect(EyeRect(), c.after));
        EXPECT_DOUBLE_EQ(m_view.GetZoom(), zoom);
    }
}

TEST_F(PupiliteViewWindow, CtrlWheelStepsTheZoomAndShiftWheelByOnePercent)
{
    struct SZoomWheelCase
    {
        const char* name;
        WPARAM keys;
        short delta;
        double low;
        double high;
    };
    // From 3: the step table moves by more than one percent, Shift by one.
    const SZoomWheelCase cases[] = {
        {"ctrl up", MK_CONTROL, WHEEL_DELTA, 3.05, 100.0},
        {"ctrl down", MK_CONTROL, -WHEEL_DELTA, 0.0, 2.95},
        {"shift up", MK_SHIFT, WHEEL_DELTA, 3.005, 3.015},
        {"shift down", MK_SHIFT, -WHEEL_DELTA, 2.985, 2.995},
    };
    Open();
    for (const SZoomWheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.ZoomKeepingCentre(3.0);
        SetEye(RECT{10, 10, 30, 20});
        Wheel(c.keys, c.delta);
        EXPECT_GT(m_view.GetZoom(), c.low);
        EXPECT_LT(m_view.GetZoom(), c.high);
        EXPECT_TRUE(SameRect(EyeRect(), RECT{10, 10, 30, 20}));
    }
}

TEST_F(PupiliteViewWindow, APlainWheelScrolls)
{
    Open();
    m_view.ZoomKeepingCentre(10.0);
    m_view.SetVertPos(0);
    ASSERT_GT(m_view.GetScrollLimit(SB_VERT), 0);
    Wheel(0, -WHEEL_DELTA);
    EXPECT_GT(m_view.GetScrollPos(SB_VERT), 0);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 10.0);
}

// ---- Keys and commands through the window ----

TEST_F(PupiliteViewWindow, ArrowCommandsReachTheViewThroughItsWindow)
{
    Open();
    SetEye(RECT{10, 10, 30, 20});
    SendMessageW(m_view.GetHandle(), WM_COMMAND, ID_PUPILITE_MOVE_RIGHT, 0);
    SendMessageW(m_view.GetHandle(), WM_COMMAND, ID_PUPILITE_LEFT_EDGE_LEFT, 0);
    EXPECT_TRUE(SameRect(EyeRect(), RECT{10, 10, 31, 20}));
    EXPECT_EQ(Pane(CPupiliteView::kRectPane), ExpectedRectPane(10, 10, 31, 20));
}

TEST_F(PupiliteViewWindow, RemoveRedEyeAndUndoAllThroughCommands)
{
    Open(100, 50, kClientWidth, kClientHeight, 0xFFC83C46u);
    std::vector<uint32_t> before;
    const CImage& working = *m_document.GetWorkingImage();
    for (int row = 0; row < 50; ++row)
        for (int x = 0; x < 100; ++x)
            before.push_back(working.GetPixelColor(x, row, false));
    auto same = [&] {
        size_t index = 0;
        for (int row = 0; row < 50; ++row)
            for (int x = 0; x < 100; ++x)
                if (m_document.GetWorkingImage()->GetPixelColor(x, row, false) != before[index++])
                    return false;
        return true;
    };
    Drag(At(40, 15), At(60, 35));
    SendMessageW(m_view.GetHandle(), WM_COMMAND, ID_PUPILITE_REMOVE_RED_EYE, 0);
    EXPECT_EQ(m_document.IsModified(), 1);
    EXPECT_FALSE(same());
    EXPECT_TRUE(SameRect(EyeRect(), RECT{40, 15, 60, 35}));

    SendMessageW(m_view.GetHandle(), WM_COMMAND, ID_PUPILITE_UNDO_ALL, 0);
    EXPECT_EQ(m_document.IsModified(), 0);
    EXPECT_TRUE(same());
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 0, 0}));
    EXPECT_EQ(Pane(CPupiliteView::kRectPane), ExpectedRectPane(0, 0, 0, 0));
}

// ---- Pixels ----

TEST_F(PupiliteViewWindow, TheRectangleIsDrawnInvertedOverTheImage)
{
    Open();
    m_view.SetShowLabels(0);
    SetEye(RECT{10, 10, 30, 20});
    // At zoom 3 the rectangle covers client (90, 75) to (150, 105).
    const RECT client = m_view.GetEyeClientRect();
    ASSERT_TRUE(SameRect(client, RECT{90, 75, 150, 105}));
    CClientPixels pixels(m_view.GetHandle());
    ASSERT_TRUE(pixels.IsPrinted());
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    // White under the not-XOR mix of the black pen turns black.
    EXPECT_EQ(pixels.At(90, 90), black);  // the ellipse's left end
    EXPECT_EQ(pixels.At(120, 75), black); // its top
    // The cross's lines meet at (120, 90), where the second inverts the
    // first back.
    EXPECT_EQ(pixels.At(118, 90), black); // the centre cross
    EXPECT_EQ(pixels.At(120, 90), white);
    EXPECT_EQ(pixels.At(90, 75), black);  // the top-left handle
    EXPECT_EQ(pixels.At(105, 90), white); // inside, off the cross
    EXPECT_EQ(pixels.At(100, 50), white); // the image outside the eye
    // The margin around the image is the workspace colour.
    EXPECT_EQ(pixels.At(5, 5), GetSysColor(COLOR_APPWORKSPACE) & 0xFFFFFF);
}

TEST_F(PupiliteViewWindow, RedrawingTheRectangleTwiceLeavesTheWindowAsItWas)
{
    Open();
    m_view.SetShowLabels(0);
    SetEye(RECT{10, 10, 30, 20});
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(m_parent.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(m_view.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    auto pixel = [&](int x, int y) {
        CClientDC dc(m_view.GetHandle());
        return GetPixel(dc, x, y) & 0xFFFFFF;
    };
    const COLORREF drawn = pixel(118, 90);
    ASSERT_EQ(drawn, RGB(0, 0, 0));
    m_view.RedrawEyeRect();
    EXPECT_EQ(pixel(118, 90), RGB(255, 255, 255));
    EXPECT_EQ(pixel(90, 90), RGB(255, 255, 255));
    m_view.RedrawEyeRect();
    EXPECT_EQ(pixel(118, 90), drawn);
    EXPECT_EQ(pixel(90, 90), RGB(0, 0, 0));
    m_parent.ShowWindow(SW_HIDE);
}

TEST_F(PupiliteViewWindow, ARectangleFarBeyondWhatGdiDrawsIsLeftOut)
{
    // At the largest zoom a large rectangle's client rectangle runs past the
    // range the view hands GDI: painting leaves it out instead of asking the
    // system for an ellipse hundreds of thousands of pixels wide. A smaller
    // one at the same zoom is still drawn.
    struct SFarCase
    {
        const char* name;
        RECT eye;
        bool drawn;
    };
    const SFarCase cases[] = {
        {"inside the range", {0, 450, 200, 550}, true},
        {"past the range", {0, 0, 2000, 1000}, false},
    };
    Open(2000, 1000, kClientWidth, kClientHeight);
    m_view.SetShowLabels(0);
    m_view.ZoomKeepingCentre(100.0);
    ASSERT_DOUBLE_EQ(m_view.GetZoom(), 100.0);
    for (const SFarCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetEye(c.eye);
        // The ellipse's left end (its middle row) brought into the window.
        m_view.SetHorzPos(0);
        m_view.SetVertPos(0);
        RECT client = m_view.GetEyeClientRect();
        m_view.SetVertPos((client.top + client.bottom) / 2 - kClientHeight / 2);
        client = m_view.GetEyeClientRect();
        const POINT end{client.left, (client.top + client.bottom) / 2};
        ASSERT_GE(end.x, 0);
        ASSERT_LT(end.x, kClientWidth);
        ASSERT_GE(end.y, 0);
        ASSERT_LT(end.y, kClientHeight);
        EXPECT_EQ(client.bottom - client.top > CPupiliteView::kDrawLimit, !c.drawn);
        CClientPixels pixels(m_view.GetHandle());
        ASSERT_TRUE(pixels.IsPrinted());
        EXPECT_EQ(pixels.At(end.x, end.y), c.drawn ? RGB(0, 0, 0) : RGB(255, 255, 255));
        m_view.RedrawEyeRect();
    }
}

} // namespace pupilite_view_window_tests
