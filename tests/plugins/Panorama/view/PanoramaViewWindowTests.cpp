#include "base/core/Platform.h"

#include "plugins/Panorama/view/PanoramaView.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Kit/Application.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/view/PanoramaViewSite.h"
#include "support/ClientPixels.h"
#include "support/MenuKeys.h"
#include "support/TestWindows.h"
#include "window/core/CmdUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace panorama_view_window_tests {

using panorama::CPanoramaView;

// Every column of the generated pictures has a colour of its own (blue in the
// low byte), the same in every row.
uint32_t ColumnColor(int x)
{
    return (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(20 + 90 * (x >> 8)) << 8) | 0xC8u;
}

bool MakeColumnPicture(CImage& picture, int width, int height)
{
    if (!picture.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, row, ColumnColor(x), false);
    }
    return true;
}

// The same with rows counted from the top instead of columns, for portrait
// pictures (the image stores its rows bottom-up).
bool MakeRowPicture(CImage& picture, int width, int height)
{
    if (!picture.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, height - 1 - row, ColumnColor(row), false);
    }
    return true;
}

bool MakePlainPicture(CImage& picture, int width, int height, uint32_t color)
{
    if (!picture.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24))
        return false;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, row, color, false);
    }
    return true;
}

class RecordingPanoramaSite : public panorama::CPanoramaViewSite
{
public:
    void SetStatusText(int pane, const wchar_t* text) override { m_texts.emplace_back(pane, text); }

    std::vector<std::pair<int, std::wstring>> m_texts;
};

class RecordingPanoramaCmdUI : public CCmdUI
{
public:
    void Enable(bool enable) override { m_enabled = enable ? 1 : 0; }

    int m_enabled = -1;
};

class PanoramaViewWindowTest : public testing::Test
{
protected:
    void SetUp() override { CScrollView::SetWheelScrollLines(3); }
    void TearDown() override { CScrollView::SetWheelScrollLines(-2); }

    // The view in a hidden frame, with its client area width x height.
    bool Open(CImage& picture, int width, int height)
    {
        m_frame.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            if (message == WM_CLOSE || message == WM_COMMAND) {
                m_frameMessages.emplace_back(message, message == WM_COMMAND ? LOWORD(wParam) : 0);
                result = 0;
                return true;
            }
            return false;
        };
        if (!m_frame.Create(L"panorama", WS_POPUP, 0, 0, width + 20, height + 20, nullptr, nullptr, nullptr))
            return false;
        m_view.SetSite(&m_site);
        if (!m_view.SetImage(picture) || !m_view.Create(m_frame, CPanoramaView::kControlId))
            return false;
        return MoveWindow(m_view, 0, 0, width, height, FALSE) != FALSE;
    }
    void Tick() { SendMessageW(m_view, WM_TIMER, CPanoramaView::kPlayTimer, 0); }
    void Wheel(short delta)
    {
        SendMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(5, 5));
    }
    int X() const { return m_view.GetViewWindow().left; }
    // The window shows the picture from column x on, the beginning after the
    // end.
    void ExpectPictureFrom(int x, int pictureWidth)
    {
        test::CClientPixels pixels;
        ASSERT_TRUE(pixels.Read(m_view));
        for (int column = 0; column < pixels.Width(); ++column) {
            const uint32_t wanted = ColumnColor((x + column) % pictureWidth);
            if (pixels.At(column, 5) != wanted) {
                ADD_FAILURE() << "column " << column << " shows " << std::hex << pixels.At(column, 5)
                              << ", not " << wanted << " (picture column " << std::dec
                              << (x + column) % pictureWidth << ")";
                return;
            }
        }
    }

    CTestWindow m_frame;
    CPanoramaView m_view;
    RecordingPanoramaSite m_site;
    std::vector<std::pair<UINT, UINT>> m_frameMessages;
};

TEST_F(PanoramaViewWindowTest, LaysOutAndStartsPlayingForward)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 2000, 500));
    ASSERT_TRUE(Open(picture, 800, 400));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();
    EXPECT_EQ(context.GetWrap(), 1);
    EXPECT_EQ(context.GetVertical(), 0);
    EXPECT_EQ(context.GetPlaying(), 1);
    EXPECT_EQ(context.GetDirection(), 1);
    EXPECT_FLOAT_EQ(context.GetZoom(), 0.8f);
    EXPECT_EQ(m_view.GetScaledSize().cx, 1600);
    EXPECT_EQ(m_view.GetScaledSize().cy, 400);
    EXPECT_EQ(m_view.GetContentSize().cx, 1600);
    EXPECT_EQ(m_view.GetContentSize().cy, 400);
    const RECT window = m_view.GetViewWindow();
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.right, 800);
    EXPECT_EQ(window.bottom, 400);
    // The cache holds the content, 24 bits top-down.
    EXPECT_EQ(m_view.GetPictureCache().GetUsedWidth(), 1600);
    EXPECT_EQ(m_view.GetPictureCache().GetUsedHeight(), 400);
    EXPECT_EQ(m_view.GetPictureCache().GetHeader().biBitCount, 24);
    EXPECT_LT(m_view.GetPictureCache().GetHeader().biHeight, 0);
    EXPECT_FALSE(m_view.GetPictureCache().IsColorManaged());
    ASSERT_FALSE(m_site.m_texts.empty());
    EXPECT_EQ(m_site.m_texts.back().first, CPanoramaView::kZoomPane);
    EXPECT_EQ(m_site.m_texts.back().second, L"80%");
    // Timer 1 runs exactly while playing.
    EXPECT_NE(KillTimer(m_view, CPanoramaView::kPlayTimer), FALSE);
}

TEST_F(PanoramaViewWindowTest, ColourManagementReachesTheCache)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    m_view.SetFlags(CPanoramaView::kFlagColorManaged);
    ASSERT_TRUE(Open(picture, 200, 50));
    EXPECT_TRUE(m_view.GetPictureCache().IsColorManaged());
}

TEST_F(PanoramaViewWindowTest, BandsBesideANarrowPictureTakeTheBackgroundRule)
{
    const struct
    {
        const char* name;
        uint32_t background;
        int fullScreen;
        uint32_t band;
    } cases[] = {
        {"colour", 0xFF0000FFu, 0, 0xFF0000u},
        {"no top byte", 0x000000FFu, 0, 0x000000u},
        {"full screen", 0xFF0000FFu, 1, 0x000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestWindow frame;
        ASSERT_TRUE(frame.Create(L"panorama", WS_POPUP, 0, 0, 820, 420, nullptr, nullptr, nullptr));
        CPanoramaView view;
        CImage picture;
        ASSERT_TRUE(MakePlainPicture(picture, 300, 200, 0x00C000u));
        view.SetBackgroundColor(c.background);
        view.SetFullScreen(c.fullScreen);
        ASSERT_EQ(view.SetImage(picture), 1);
        ASSERT_TRUE(view.Create(frame, CPanoramaView::kControlId));
        ASSERT_TRUE(MoveWindow(view, 0, 0, 800, 400, FALSE));
        view.Stop();
        EXPECT_EQ(view.GetContentSize().cx, 800);
        EXPECT_EQ(view.GetScaledSize().cx, 600);
        test::CClientPixels pixels;
        ASSERT_TRUE(pixels.Read(view));
        // A 100-pixel band on each side of the picture.
        for (int x : {0, 99, 700, 799})
            EXPECT_EQ(pixels.At(x, 200), c.band) << "column " << x;
        for (int x : {100, 400, 699})
            EXPECT_EQ(pixels.At(x, 200), 0x00C000u) << "column " << x;
        // It still moves and wraps: the right band follows the left one.
        ASSERT_EQ(view.ScrollContent(SIZE{-50, 0}, 1), 1);
        EXPECT_EQ(view.GetViewWindow().left, 750);
        ASSERT_TRUE(pixels.Read(view));
        EXPECT_EQ(pixels.At(0, 200), c.band);
        EXPECT_EQ(pixels.At(149, 200), c.band);
        EXPECT_EQ(pixels.At(150, 200), 0x00C000u);
    }
}

TEST_F(PanoramaViewWindowTest, TicksStepByTheLevelAndWrapPastTheEnd)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();
    ASSERT_FLOAT_EQ(context.GetZoom(), 1.0f);
    ASSERT_EQ(m_view.GetContentSize().cx, 300);

    const struct
    {
        int level;
        int period;
        int step;
    } cases[] = {{1, 60, 1}, {6, 10, 1}, {8, 7, 3}, {11, 2, 6}};
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        m_view.SetSpeedLevel(c.level);
        EXPECT_EQ(context.GetTimerPeriod(), c.period);
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            x += c.step;
            EXPECT_EQ(X(), x);
        }
    }
    // Forward past the end: the end of the picture, then its beginning.
    while (X() + 6 < 300)
        Tick();
    const int before = X();
    Tick();
    EXPECT_EQ(X(), before + 6 - 300);
    while (X() < 290)
        m_view.ScrollContent(SIZE{290 - X(), 0}, 1);
    ASSERT_EQ(X(), 290);
    ExpectPictureFrom(290, 300);

    // Backward from the beginning shows the end before it.
    m_view.PlayBackward();
    m_view.ScrollContent(SIZE{10, 0}, 1);
    ASSERT_EQ(X(), 0);
    Tick();
    EXPECT_EQ(X(), 294);
    ExpectPictureFrom(294, 300);
}

TEST_F(PanoramaViewWindowTest, PortraitPicturesMoveDownAndWrap)
{
    CImage picture;
    ASSERT_TRUE(MakeRowPicture(picture, 50, 300));
    ASSERT_TRUE(Open(picture, 50, 200));
    EXPECT_EQ(m_view.GetContext().GetVertical(), 1);
    EXPECT_EQ(m_view.GetContentSize().cy, 300);
    m_view.SetSpeedLevel(11);
    Tick();
    EXPECT_EQ(m_view.GetViewWindow().top, 6);
    EXPECT_EQ(X(), 0);
    m_view.ScrollContent(SIZE{0, 200}, 1);
    m_view.ScrollContent(SIZE{0, 84}, 1);
    EXPECT_EQ(m_view.GetViewWindow().top, 290);
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(m_view));
    for (int row : {0, 9, 10, 199})
        EXPECT_EQ(pixels.At(25, row), ColumnColor((290 + row) % 300)) << "row " << row;
}

TEST_F(PanoramaViewWindowTest, HugeWheelAndPanOffsetsStayInsideThePicture)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    m_view.Stop();
    // Each event moves at most 200 pixels; positions stay in [0, 300).
    int x = 0;
    for (int turn = 0; turn < 5; ++turn) {
        Wheel(32767);
        x = (x + 300 - 200) % 300;
        ASSERT_EQ(X(), x);
    }
    ExpectPictureFrom(x, 300);

    CScrollView::SetWheelScrollLines(150);
    Wheel(-32768);
    x = (x + 200) % 300;
    EXPECT_EQ(X(), x);

    EXPECT_EQ(m_view.OnScrollBy(SIZE{-1000000, 0}, 1), 1);
    x = (x + 300 - 200) % 300;
    EXPECT_EQ(X(), x);
    EXPECT_EQ(m_view.OnScrollBy(SIZE{1000000, 0}, 1), 1);
    x = (x + 200) % 300;
    EXPECT_EQ(X(), x);
    ExpectPictureFrom(x, 300);
    // Only the scrolling axis counts, and a trial moves nothing.
    EXPECT_EQ(m_view.OnScrollBy(SIZE{0, 5000}, 1), 0);
    EXPECT_EQ(m_view.OnScrollBy(SIZE{40, 0}, 0), 1);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(m_view.GetViewWindow().right - X(), 200);
}

TEST_F(PanoramaViewWindowTest, WheelAndPanWhilePlayingTurnTheDirection)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();

    m_view.PlayBackward();
    Wheel(-120); // a positive offset
    EXPECT_EQ(context.GetDirection(), 1);
    EXPECT_EQ(context.GetPlaying(), 1);
    EXPECT_EQ(X(), 60);
    Wheel(120);
    EXPECT_EQ(context.GetDirection(), -1);
    EXPECT_EQ(X(), 0);
    m_view.OnScrollBy(SIZE{30, 0}, 1);
    EXPECT_EQ(context.GetDirection(), 1);

    // Stopped, the direction stays.
    m_view.PlayBackward();
    m_view.Stop();
    Wheel(-120);
    EXPECT_EQ(context.GetDirection(), -1);
    EXPECT_EQ(context.GetPlaying(), 0);
}

TEST_F(PanoramaViewWindowTest, PressingPausesAndReleasingResumesOnlyWhatPlayed)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();
    for (int playing : {1, 0}) {
        SCOPED_TRACE(playing);
        if (playing)
            m_view.PlayForward();
        else
            m_view.Stop();
        SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
        EXPECT_EQ(context.GetPlaying(), 0);
        EXPECT_TRUE(m_view.IsPressed());
        EXPECT_TRUE(m_view.IsDragging());
        EXPECT_EQ(GetCapture(), m_view.GetHandle());
        SendMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
        EXPECT_EQ(context.GetPlaying(), playing);
        EXPECT_FALSE(m_view.IsPressed());
        EXPECT_FALSE(m_view.IsDragging());
        EXPECT_NE(GetCapture(), m_view.GetHandle());
        EXPECT_EQ(KillTimer(m_view, CPanoramaView::kPlayTimer) != FALSE, playing != 0);
    }
}

TEST_F(PanoramaViewWindowTest, DraggingMovesWithoutTurningTheDirection)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();
    m_view.PlayBackward();
    SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
    SendMessageW(m_view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 10));
    EXPECT_EQ(X(), 40);
    SendMessageW(m_view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(170, 30));
    EXPECT_EQ(X(), 280);
    SendMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(170, 30));
    EXPECT_EQ(context.GetDirection(), -1);
    EXPECT_EQ(context.GetPlaying(), 1);
    // Without the button the mouse moves nothing.
    SendMessageW(m_view, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(X(), 280);
}

TEST_F(PanoramaViewWindowTest, LosingTheCaptureEndsTheDragAndResumes)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
    ASSERT_EQ(m_view.GetContext().GetPlaying(), 0);
    SetCapture(m_frame);
    EXPECT_FALSE(m_view.IsDragging());
    EXPECT_FALSE(m_view.IsPressed());
    EXPECT_EQ(m_view.GetContext().GetPlaying(), 1);
    ReleaseCapture();
}

TEST_F(PanoramaViewWindowTest, SpeedStaysWithinItsLevels)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();
    const struct
    {
        int start;
        bool faster;
        int level;
    } cases[] = {{11, true, 11}, {1, false, 1}, {10, true, 11}, {2, false, 1}, {6, true, 7}, {6, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.faster ? " faster" : " slower"));
        m_view.SetSpeedLevel(c.start);
        SendMessageW(m_view, WM_COMMAND, c.faster ? ID_PANORAMA_FASTER : ID_PANORAMA_SLOWER, 0);
        EXPECT_EQ(context.GetSpeedLevel(), c.level);
        EXPECT_EQ(context.GetTimerPeriod(), panorama::CPanoramaViewContext::GetTimerPeriod(c.level));
    }
    EXPECT_EQ(m_view.SetSpeedLevel(context.GetSpeedLevel()), 0);
    EXPECT_EQ(m_view.SetSpeedLevel(40), 1);
    EXPECT_EQ(context.GetSpeedLevel(), 6);
}

TEST_F(PanoramaViewWindowTest, PlayCommandsComeThroughTheFrame)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    const panorama::CPanoramaViewContext& context = m_view.GetContext();
    const struct
    {
        UINT id;
        int playing;
        int direction;
        int stopEnabled;
    } cases[] = {
        {ID_PANORAMA_STOP, 0, 1, 0},
        {ID_PANORAMA_PLAY_BACKWARD, 1, -1, 1},
        {ID_PANORAMA_STOP, 0, -1, 0},
        {ID_PANORAMA_PLAY_FORWARD, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_view.OnCommand(c.id, 0), 0);
        EXPECT_EQ(context.GetPlaying(), c.playing);
        EXPECT_EQ(context.GetDirection(), c.direction);
        RecordingPanoramaCmdUI stop;
        stop.m_id = ID_PANORAMA_STOP;
        EXPECT_TRUE(m_view.UpdateCommand(&stop));
        EXPECT_EQ(stop.m_enabled, c.stopEnabled);
    }
    for (UINT id :
         {ID_PANORAMA_PLAY_FORWARD, ID_PANORAMA_PLAY_BACKWARD, ID_PANORAMA_FASTER, ID_PANORAMA_SLOWER}) {
        RecordingPanoramaCmdUI command;
        command.m_id = id;
        EXPECT_TRUE(m_view.UpdateCommand(&command));
        EXPECT_EQ(command.m_enabled, 1);
    }
    // Commands of the frame are not the view's.
    RecordingPanoramaCmdUI other;
    other.m_id = ID_PANORAMA_FULL_SCREEN;
    EXPECT_FALSE(m_view.UpdateCommand(&other));
    EXPECT_EQ(m_view.OnCommand(ID_PANORAMA_FULL_SCREEN, 0), 1);
}

TEST_F(PanoramaViewWindowTest, DoubleClickClosesTheFrame)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    SendMessageW(m_view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 20));
    ASSERT_EQ(m_frameMessages.size(), 1u);
    EXPECT_EQ(m_frameMessages[0].first, static_cast<UINT>(WM_CLOSE));
}

TEST_F(PanoramaViewWindowTest, ContextMenuOffersTheOtherScreenMode)
{
    const kit::CApplication* application = kit::GetApplication();
    ASSERT_NE(application, nullptr);
    const struct
    {
        int fullScreen;
        UINT command;
        UINT text;
    } cases[] = {
        {0, ID_PANORAMA_FULL_SCREEN, IDS_PANORAMA_FULL_SCREEN},
        {1, ID_PANORAMA_NORMAL_WINDOW, IDS_PANORAMA_NORMAL_WINDOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fullScreen);
        CPanoramaView view;
        view.SetFullScreen(c.fullScreen);
        HMENU raw = view.BuildContextMenu();
        ASSERT_NE(raw, nullptr);
        CMenuOwner menu(raw);
        ASSERT_EQ(GetMenuItemCount(menu.Get()), 2);
        EXPECT_EQ(GetMenuItemID(menu.Get(), 0), static_cast<UINT>(ID_PANORAMA_EXIT));
        EXPECT_EQ(GetMenuItemID(menu.Get(), 1), c.command);
        CString wanted;
        ASSERT_TRUE(application->LoadString(c.text, wanted));
        wchar_t text[64] = L"";
        GetMenuStringW(menu.Get(), 1, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, wanted.GetText());
    }
}

TEST_F(PanoramaViewWindowTest, ContextMenuSendsTheChosenCommandToTheFrame)
{
    CImage picture;
    ASSERT_TRUE(MakeColumnPicture(picture, 300, 50));
    ASSERT_TRUE(Open(picture, 200, 50));
    m_view.Stop();
    {
        test::CMenuKeys keys(m_view, {VK_DOWN, VK_DOWN, VK_RETURN});
        SendMessageW(m_view, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
        EXPECT_TRUE(keys.Pressed());
    }
    ASSERT_EQ(m_frameMessages.size(), 1u);
    EXPECT_EQ(m_frameMessages[0].first, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(m_frameMessages[0].second, static_cast<UINT>(ID_PANORAMA_FULL_SCREEN));
}

} // namespace panorama_view_window_tests
