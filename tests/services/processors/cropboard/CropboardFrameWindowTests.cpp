// The crop board on a real desktop: the frame opened in the main window's
// place through a recording controller and a cloaking seam of the test's
// own, its view driven by mouse messages, commands and keys, crops compared
// with the image library's own, the presets menu, the customize dialog, the
// settings it keeps, the clipboard copies and every way of leaving it.
#include "base/core/Platform.h"

#include "base/text/String.h"
#include "image/raster/Image.h"
#include "services/processors/cropboard/CropboardCommands.h"
#include "services/processors/cropboard/CropboardFrame.h"
#include "services/processors/cropboard/DialogCustomizeCropSize.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/PumpMessages.h"
#include "support/RecordingControllers.h"
#include "support/SettingsStore.h"
#include "window/core/CmdUI.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/WindowCloaking.h"
#include "window/platform/DwmAPI.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every cloak change the crop board asks the window manager for, with where
// the window stood at that moment.
struct CloakCall
{
    HWND window;
    BOOL cloaked;
    RECT place;
};
std::vector<CloakCall> g_cloakCalls;

HRESULT WINAPI RecordCloak(HWND window, DWORD attribute, const void* value, DWORD size)
{
    if (attribute == 13 && size == sizeof(BOOL)) {
        RECT place{};
        GetWindowRect(window, &place);
        g_cloakCalls.push_back({window, *static_cast<const BOOL*>(value), place});
    }
    return S_OK;
}

class CFrameEnd : public CCropboardFrameObserver
{
public:
    int destroyed = 0;
    void OnCropboardFrameDestroyed() override { ++destroyed; }
};

// A picture with a different colour at every pixel, so any shifted crop
// shows: red follows x, green follows y, blue both.
void MakePattern(CImage& picture, int width, int height, int bits = 24)
{
    ASSERT_TRUE(picture.CreateZeroed(width, height, bits));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(
                x, height - 1 - y,
                0xFF000000u | ((x * 5) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 | ((x + y) & 0xFF), bits == 32);
}

bool SamePixels(const CImage& a, const CImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixelColor(x, y, true) != b.GetPixelColor(x, y, true))
                return false;
    return true;
}

class CropboardFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_cloakCalls.clear();
        MakePattern(m_picture, 200, 120);
        m_frame.SetSettings(&m_store.Settings());
        m_frame.SetController(m_controller.Editor());
        m_frame.SetObserver(&m_end);
        m_frame.SetCloaking(&m_cloaking);
    }
    void TearDown() override
    {
        if (m_frame.IsWindowAlive())
            m_frame.DestroyWindow();
        Pump();
    }
    void Open()
    {
        ASSERT_TRUE(m_frame.Open(nullptr, L"C:\\pictures\\pattern.png", &m_picture));
        Pump();
    }
    static void Pump()
    {
        MSG message;
        for (int guard = 0; guard < 2000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    CCropboardView& View() { return m_frame.GetView(); }
    // A crop coordinate as a client point of the view.
    POINT At(double x, double y)
    {
        const double scale = View().GetCropMode() == 1 ? 1.0 : View().GetZoom();
        POINT point{static_cast<LONG>(std::lround(x * scale)), static_cast<LONG>(std::lround(y * scale))};
        View().ZoomedImageToClient(point);
        return point;
    }
    void Mouse(UINT message, POINT point, WPARAM keys = 0)
    {
        PostMessageW(View().GetHandle(), message, keys, MAKELPARAM(point.x, point.y));
        Pump();
    }
    void Drag(POINT from, POINT to, WPARAM keys = 0)
    {
        Mouse(WM_LBUTTONDOWN, from, keys | MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, to, keys | MK_LBUTTON);
        Mouse(WM_LBUTTONUP, to, keys);
    }
    void Command(UINT id)
    {
        SendMessageW(m_frame.GetHandle(), WM_COMMAND, id, 0);
        Pump();
    }
    RECT CropRect()
    {
        RECT rect{};
        View().GetHandler().GetRect(rect);
        return rect;
    }
    // The enabled and checked states the frame gives a menu item.
    std::pair<bool, bool> State(UINT id)
    {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, id, L"item");
        CCmdUI record;
        record.m_menu = menu;
        record.m_id = id;
        record.m_index = 0;
        record.m_count = 1;
        record.DoUpdate(static_cast<CPopupMenuHandler*>(&m_frame));
        const UINT state = GetMenuState(menu, 0, MF_BYPOSITION);
        DestroyMenu(menu);
        return {(state & (MF_GRAYED | MF_DISABLED)) == 0, (state & MF_CHECKED) != 0};
    }
    bool Enabled(UINT id) { return State(id).first; }
    bool Checked(UINT id) { return State(id).second; }
    int StoredInt(const wchar_t* name, int fallback = -1)
    {
        int value = fallback;
        m_store.Settings().ReadServiceInt(CString(L"Basic"), CString(name), &value);
        return value;
    }

    test::CSettingsStore m_store{L"CropboardFrame"};
    CImage m_picture;
    test::CRecordingWindowController m_controller;
    CFrameEnd m_end;
    CDwmAPI m_dwm{CDwmAPI::Table{&RecordCloak}};
    CWindowCloaking m_cloaking{m_dwm, kOsWindows10};
    CCropboardFrame m_frame{&m_store.Settings()};
};

TEST_F(CropboardFrame, OpenRefusesWithoutAControllerOrAPicture)
{
    CCropboardFrame frame(&m_store.Settings());
    EXPECT_FALSE(frame.Open(nullptr, L"name", &m_picture));
    frame.SetController(m_controller.Editor());
    CImage empty;
    EXPECT_FALSE(frame.Open(nullptr, L"name", nullptr));
    EXPECT_FALSE(frame.Open(nullptr, L"name", &empty));
    EXPECT_EQ(frame.IsWindowAlive(), 0);
    EXPECT_EQ(m_controller.hidden, 0);
}

TEST_F(CropboardFrame, TakesTheMainWindowsPlaceCloakedAndHandsItsOwnBack)
{
    Open();
    ASSERT_EQ(m_frame.IsWindowAlive(), 1);
    CString caption;
    m_frame.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Pixavon Cropboard");
    EXPECT_EQ(m_controller.hidden, 1);
    // Cloaked before it moved, uncloaked in its new place.
    ASSERT_EQ(g_cloakCalls.size(), 2u);
    EXPECT_EQ(g_cloakCalls[0].window, m_frame.GetHandle());
    EXPECT_TRUE(g_cloakCalls[0].cloaked);
    EXPECT_FALSE(g_cloakCalls[1].cloaked);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ASSERT_TRUE(GetWindowPlacement(m_frame.GetHandle(), &placement));
    EXPECT_TRUE(EqualRect(&placement.rcNormalPosition, &m_controller.place));
    EXPECT_TRUE(IsWindowVisible(m_frame.GetHandle()));
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(0), L"C:\\pictures\\pattern.png");

    // The user moves the crop board; closing gives that place to the main
    // window.
    MoveWindow(m_frame.GetHandle(), 100, 90, 500, 400, TRUE);
    SendMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(m_frame.IsWindowAlive(), 0);
    EXPECT_EQ(m_end.destroyed, 1);
    EXPECT_EQ(m_controller.shown, 1);
    EXPECT_EQ(m_controller.given.rcNormalPosition.left, 100);
    EXPECT_EQ(m_controller.given.rcNormalPosition.bottom, 490);
    EXPECT_EQ(m_frame.GetResult(), CCropboardFrame::kResultNone);
}

TEST_F(CropboardFrame, CropsLikeTheImageLibraryAndOkEndsWithTheResult)
{
    Open();
    // The first rectangle is the middle half.
    RECT rect = CropRect();
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right, 150);
    EXPECT_EQ(rect.bottom, 90);
    EXPECT_TRUE(Enabled(kCropCommandOk));
    EXPECT_FALSE(Enabled(kCropCommandUndoAll));

    Command(kCropCommandCrop);
    CImage expected;
    ASSERT_TRUE(m_picture.Crop(RECT{50, 30, 150, 90}, &expected));
    EXPECT_TRUE(SamePixels(View().GetCurrentImage(), expected));
    EXPECT_EQ(View().GetCropCount(), 1);
    // The rectangle now covers the whole result: a crop changes nothing more.
    EXPECT_FALSE(Enabled(kCropCommandCrop));
    EXPECT_TRUE(Enabled(kCropCommandOk));
    EXPECT_TRUE(Enabled(kCropCommandUndoAll));
    // A press inside a rectangle over the whole image starts a new one.
    Drag(At(10, 10), At(30, 25));
    rect = CropRect();
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 25);

    Command(kCropCommandOkAndSave);
    EXPECT_EQ(m_frame.IsWindowAlive(), 0);
    EXPECT_EQ(m_frame.GetResult(), CCropboardFrame::kResultOkAndSave);
    CImage twice;
    ASSERT_TRUE(expected.Crop(RECT{10, 10, 30, 25}, &twice));
    ASSERT_NE(m_frame.GetCroppedImage(), nullptr);
    EXPECT_TRUE(SamePixels(*m_frame.GetCroppedImage(), twice));
    EXPECT_EQ(m_controller.shown, 1);
}

TEST_F(CropboardFrame, ARectangleOverTheWholeImageLeavesOkDisabled)
{
    Open();
    View().SetCropRect(CCropRectF{0, 0, 200, 120});
    EXPECT_FALSE(Enabled(kCropCommandCrop));
    EXPECT_FALSE(Enabled(kCropCommandOk));
    Command(kCropCommandOk);
    EXPECT_EQ(m_frame.IsWindowAlive(), 1);
    EXPECT_EQ(View().GetCropCount(), 0);
    // Once the rectangle changes, OK can crop.
    Command(kCropCommandLeftEdgeRight);
    EXPECT_EQ(CropRect().left, 1);
    EXPECT_TRUE(Enabled(kCropCommandOk));
}

TEST_F(CropboardFrame, TheMouseDrawsMovesAndResizesTheRectangle)
{
    Open();
    // Outside the rectangle a drag draws a new one, whichever way it goes.
    Drag(At(120, 100), At(20, 10));
    RECT rect = CropRect();
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right, 120);
    EXPECT_EQ(rect.bottom, 100);
    EXPECT_EQ(View().GetDragState(), CCropboardView::kDragNone);

    // Inside it moves, kept inside the picture.
    Drag(At(60, 50), At(200, 50));
    rect = CropRect();
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 200);
    EXPECT_EQ(rect.top, 10);

    // Ctrl held while a corner is dragged makes a square (pressed with
    // Ctrl, a new rectangle would start).
    View().SetCropRect(CCropRectF{10, 10, 60, 40});
    Mouse(WM_LBUTTONDOWN, At(60, 40), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, At(110, 60), MK_LBUTTON | MK_CONTROL);
    Mouse(WM_LBUTTONUP, At(110, 60), MK_CONTROL);
    rect = CropRect();
    EXPECT_EQ(rect.right - rect.left, rect.bottom - rect.top);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);

    // Shift keeps the ratio the rectangle had (2 : 1).
    View().SetCropRect(CCropRectF{10, 10, 50, 30});
    Drag(At(50, 30), At(90, 100), MK_SHIFT);
    rect = CropRect();
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right - rect.left, 2 * (rect.bottom - rect.top));

    // The edge handles follow the pointer, clamped into the picture.
    View().SetCropRect(CCropRectF{10, 10, 50, 30});
    Drag(At(50, 20), At(400, 20));
    EXPECT_EQ(CropRect().right, 200);
}

TEST_F(CropboardFrame, KeysMoveTheRectangleOrOneOfItsEdges)
{
    Open();
    const struct
    {
        UINT command;
        RECT expected;
    } cases[] = {
        {kCropCommandMoveLeft, {49, 30, 149, 90}},      {kCropCommandMoveRight, {51, 30, 151, 90}},
        {kCropCommandMoveUp, {50, 29, 150, 89}},        {kCropCommandMoveDown, {50, 31, 150, 91}},
        {kCropCommandRightEdgeLeft, {50, 30, 149, 90}}, {kCropCommandRightEdgeRight, {50, 30, 151, 90}},
        {kCropCommandBottomEdgeUp, {50, 30, 150, 89}},  {kCropCommandBottomEdgeDown, {50, 30, 150, 91}},
        {kCropCommandLeftEdgeLeft, {49, 30, 150, 90}},  {kCropCommandLeftEdgeRight, {51, 30, 150, 90}},
        {kCropCommandTopEdgeUp, {50, 29, 150, 90}},     {kCropCommandTopEdgeDown, {50, 31, 150, 90}},
    };
    for (const auto& c : cases) {
        View().SetCropRect(CCropRectF{50, 30, 150, 90});
        Command(c.command);
        const RECT rect = CropRect();
        EXPECT_TRUE(EqualRect(&rect, &c.expected)) << c.command;
    }
    // At the edge of the picture nothing moves further.
    View().SetCropRect(CCropRectF{0, 0, 200, 120});
    Command(kCropCommandLeftEdgeLeft);
    Command(kCropCommandMoveUp);
    RECT rect = CropRect();
    const RECT whole{0, 0, 200, 120};
    EXPECT_TRUE(EqualRect(&rect, &whole));

    // A real key press goes through the accelerators.
    View().SetCropRect(CCropRectF{50, 30, 150, 90});
    SetFocus(View().GetHandle());
    PostMessageW(View().GetHandle(), WM_KEYDOWN, VK_RIGHT, 0);
    CMessageDispatcher loop;
    loop.SetMainWindow(&m_frame);
    MSG waiting;
    for (int round = 0;
         round < 50 && CropRect().left == 50 && PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++round)
        if (!loop.PumpMessage())
            break;
    loop.SetMainWindow(nullptr);
    EXPECT_EQ(CropRect().left, 51);
}

// The picture as loaded is kept apart only from the first crop on: Undo
// All gives it back after one or more crops, as often as it is asked for.
TEST_F(CropboardFrame, UndoAllGivesTheLoadedPictureBackAfterEveryRoundOfCrops)
{
    Open();
    EXPECT_FALSE(View().UndoAll());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        View().SetCropRect(CCropRectF{20, 10, 180, 110});
        Command(kCropCommandCrop);
        View().SetCropRect(CCropRectF{5, 5, 60, 40});
        Command(kCropCommandCrop);
        CImage expected;
        ASSERT_TRUE(m_picture.Crop(RECT{25, 15, 80, 50}, &expected));
        EXPECT_TRUE(SamePixels(View().GetCurrentImage(), expected));
        EXPECT_EQ(View().GetCropCount(), 2);
        Command(kCropCommandUndoAll);
        EXPECT_TRUE(SamePixels(View().GetCurrentImage(), m_picture));
        EXPECT_EQ(View().GetCropCount(), 0);
    }
}

TEST_F(CropboardFrame, OpenTakingShowsThePictureHandedOverAndLeavesItEmpty)
{
    CImage empty;
    EXPECT_FALSE(m_frame.OpenTaking(nullptr, L"name", empty));
    EXPECT_EQ(m_frame.IsWindowAlive(), 0);

    CImage handed(m_picture, true, true);
    ASSERT_TRUE(m_frame.OpenTaking(nullptr, L"C:\\pictures\\pattern.png", handed));
    Pump();
    EXPECT_FALSE(handed.IsValid());
    EXPECT_TRUE(SamePixels(View().GetCurrentImage(), m_picture));
    // A second picture is refused while the window is open, and kept.
    CImage second(m_picture, true, true);
    EXPECT_FALSE(m_frame.OpenTaking(nullptr, L"name", second));
    EXPECT_TRUE(second.IsValid());

    Command(kCropCommandCrop);
    Command(kCropCommandUndoAll);
    EXPECT_TRUE(SamePixels(View().GetCurrentImage(), m_picture));
}

TEST_F(CropboardFrame, ZoomImageModeCropsTheDisplayedSize)
{
    Open();
    Command(kCropCommandZoomImage);
    EXPECT_EQ(View().GetCropMode(), 1);
    EXPECT_EQ(StoredInt(L"CropMode"), 1);
    EXPECT_TRUE(Checked(kCropCommandZoomImage));
    View().Zoom(2.0);
    const SIZE bounds = View().GetBounds();
    EXPECT_EQ(bounds.cx, 400);
    EXPECT_EQ(bounds.cy, 240);
    View().SetCropRect(CCropRectF{20, 40, 120, 90});
    EXPECT_TRUE(Enabled(kCropCommandCrop));
    Command(kCropCommandCrop);
    // 100 x 50 displayed pixels made from 50 x 25 of the picture.
    const CImage& result = View().GetCurrentImage();
    EXPECT_EQ(result.GetWidth(), 100);
    EXPECT_EQ(result.GetHeight(), 50);
    EXPECT_DOUBLE_EQ(View().GetZoom(), 1.0);
    CImage source;
    ASSERT_TRUE(m_picture.Crop(RECT{10, 20, 60, 45}, &source));
    // The middle of the result shows the middle of that part.
    const int shown = static_cast<int>(result.GetPixelColor(50, 25, false) >> 16 & 0xFF);
    const int picked = static_cast<int>(source.GetPixelColor(25, 12, false) >> 16 & 0xFF);
    EXPECT_NEAR(shown, picked, 6);

    // Undo All brings the picture, the zoom and the rectangle back.
    Command(kCropCommandUndoAll);
    EXPECT_EQ(View().GetCurrentImage().GetWidth(), 200);
    EXPECT_DOUBLE_EQ(View().GetZoom(), 2.0);
    const RECT rect = CropRect();
    const RECT saved{20, 40, 120, 90};
    EXPECT_TRUE(EqualRect(&rect, &saved));
    EXPECT_EQ(View().GetCropCount(), 0);

    // Back in mode 0 the rectangle is in picture pixels again.
    Command(kCropCommandZoomView);
    const RECT back = CropRect();
    const RECT halved{10, 20, 60, 45};
    EXPECT_TRUE(EqualRect(&back, &halved));
}

TEST_F(CropboardFrame, TheCropSizesMenuIsRebuiltEveryTimeItOpens)
{
    Open();
    HMENU popup = m_frame.GetMainBar().FindSubMenu(kCropCommandCustomize);
    ASSERT_NE(popup, nullptr);
    for (int opening = 0; opening < 3; ++opening) {
        SendMessageW(m_frame.GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 1);
        ASSERT_EQ(GetMenuItemCount(popup), 16) << opening;
        for (int index = 0; index < CCropboardFrame::kPresetCount; ++index)
            EXPECT_EQ(GetMenuItemID(popup, index), kCropCommandFirstPreset + static_cast<UINT>(index));
        EXPECT_NE(GetMenuState(popup, 13, MF_BYPOSITION) & MF_SEPARATOR, 0u);
        EXPECT_EQ(GetMenuItemID(popup, 14), kCropCommandCustomize);
        EXPECT_EQ(GetMenuItemID(popup, 15), kCropCommandSwap);
    }
    wchar_t text[32] = {};
    GetMenuStringW(popup, 4, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"640 * 480");

    // A preset is stored packed, applied without centring and checked.
    View().SetCropRect(CCropRectF{10, 10, 20, 20});
    Command(kCropCommandFirstPreset + 1);
    EXPECT_EQ(static_cast<uint32_t>(StoredInt(L"CropSize")), 240u * 65536u + 320u);
    RECT rect = CropRect();
    // Cut to the picture and moved back inside it.
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 120);
    EXPECT_TRUE(Checked(kCropCommandFirstPreset + 1));
    EXPECT_FALSE(Checked(kCropCommandFirstPreset));

    // Swap exchanges width and height.
    View().SetCropRect(CCropRectF{10, 10, 60, 30});
    Command(kCropCommandSwap);
    rect = CropRect();
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right - rect.left, 20);
    EXPECT_EQ(rect.bottom - rect.top, 50);
}

TEST_F(CropboardFrame, AStoredCropSizeIsAppliedCentredOnlyWithBothSides)
{
    const wchar_t* section = L"Services\\Basic";
    ASSERT_TRUE(m_store.SetInt(L"CropSize", 300u * 65536u + 0u, section));
    Open();
    RECT rect = CropRect();
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 150);
    m_frame.DestroyWindow();

    ASSERT_TRUE(m_store.SetInt(L"CropSize", 40u * 65536u + 60u, section));
    CCropboardFrame frame(&m_store.Settings());
    frame.SetController(m_controller.Editor());
    frame.SetCloaking(&m_cloaking);
    ASSERT_TRUE(frame.Open(nullptr, L"name", &m_picture));
    frame.GetView().GetHandler().GetRect(rect);
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 130);
    EXPECT_EQ(rect.bottom, 80);
    frame.DestroyWindow();
}

TEST_F(CropboardFrame, TheCustomizeDialogTakesOnlySidesOfOneTo65535)
{
    Open();
    std::vector<std::wstring> seen;
    int step = 0;
    CDialogAutoCloser closer([&](HWND dialog) {
        wchar_t text[16] = {};
        GetDlgItemTextW(dialog, CDialogCustomizeCropSize::kWidthId, text, 16);
        seen.push_back(text);
        // Five digits fit the edit but not the stored size: it stays
        // open, as it does for a zero.
        SetDlgItemTextW(dialog, CDialogCustomizeCropSize::kWidthId, L"99999");
        SetDlgItemTextW(dialog, CDialogCustomizeCropSize::kHeightId, L"100");
        CDialogAutoCloser::Press(dialog, IDOK);
        if (IsWindow(dialog)) {
            ++step;
            SetDlgItemTextW(dialog, CDialogCustomizeCropSize::kWidthId, L"0");
            CDialogAutoCloser::Press(dialog, IDOK);
        }
        if (IsWindow(dialog)) {
            ++step;
            SetDlgItemTextW(dialog, CDialogCustomizeCropSize::kWidthId, L"65535");
            SetDlgItemTextW(dialog, CDialogCustomizeCropSize::kHeightId, L"40");
            CDialogAutoCloser::Press(dialog, IDOK);
        }
    });
    Command(kCropCommandCustomize);
    ASSERT_TRUE(closer.Ran());
    EXPECT_EQ(step, 2);
    // Nothing stored yet: the edit starts empty.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], L"");
    EXPECT_EQ(static_cast<uint32_t>(StoredInt(L"CropSize")), 40u * 65536u + 65535u);
    EXPECT_EQ(m_frame.GetContext().GetCropWidth(), 65535);
    const RECT rect = CropRect();
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    // Sides the store cannot hold never reach it.
    EXPECT_FALSE(m_frame.ApplyCropSize(70000, 10));
    EXPECT_EQ(m_frame.GetContext().GetCropWidth(), 65535);
}

TEST_F(CropboardFrame, TogglesAreWrittenAtOnceAndTheLayoutFollows)
{
    Open();
    EXPECT_TRUE(IsWindowVisible(m_frame.GetRuler(false).GetHandle()));
    RECT view{};
    GetWindowRect(View().GetHandle(), &view);
    RECT ruler{};
    GetWindowRect(m_frame.GetRuler(false).GetHandle(), &ruler);
    EXPECT_EQ(ruler.bottom, view.top);
    EXPECT_EQ(ruler.bottom - ruler.top, m_frame.GetRulerThickness());

    const struct
    {
        UINT command;
        const wchar_t* name;
    } toggles[] = {{kCropCommandRulers, L"ShowRuler"},
                   {kCropCommandStatus, L"ShowStatus"},
                   {kCropCommandToolBar, L"ShowToolBar"},
                   {kCropCommandMenu, L"ShowMenu"}};
    for (const auto& t : toggles) {
        EXPECT_TRUE(Checked(t.command)) << t.command;
        Command(t.command);
        EXPECT_EQ(StoredInt(t.name), 0) << t.command;
        EXPECT_FALSE(Checked(t.command)) << t.command;
    }
    EXPECT_FALSE(IsWindowVisible(m_frame.GetRuler(false).GetHandle()));
    EXPECT_FALSE(IsWindowVisible(m_frame.GetStatusBar().GetHandle()));
    // The view takes the whole client area.
    RECT client{};
    GetClientRect(m_frame.GetHandle(), &client);
    GetWindowRect(View().GetHandle(), &view);
    EXPECT_EQ(view.right - view.left, client.right);
    EXPECT_EQ(view.bottom - view.top, client.bottom);

    Command(kCropCommandSmallGrid);
    EXPECT_EQ(StoredInt(L"ShowGrid"), 2);
    EXPECT_TRUE(Checked(kCropCommandSmallGrid));
    EXPECT_EQ(View().GetGrid(), 2);
    Command(kCropCommandShowPosition);
    EXPECT_TRUE(View().GetShowPosition());
    Command(kCropCommandExit);
    EXPECT_EQ(m_frame.IsWindowAlive(), 0);
    EXPECT_EQ(m_frame.GetResult(), CCropboardFrame::kResultNone);
    // Kept when the frame goes.
    EXPECT_EQ(StoredInt(L"ShowPosition"), 1);
}

TEST_F(CropboardFrame, TheStatusBarAndRulersShowTheRectangle)
{
    Open();
    View().SetCropRect(CCropRectF{10, 20, 110, 70});
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(1),
                 L"Selection: 10, 20, 110, 70 Width: 100 Height: 50 Ratio: 2.00");
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(2), L"");
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(3), L"200 * 120");
    Command(kCropCommandLargeGrid);
    CString grid;
    grid.Format(L"Grid: %d Pixels", View().GetCurrentGridSpacing());
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(2), grid);
    // An empty rectangle has no ratio to divide by.
    View().SetCropRect(CCropRectF{10, 20, 10, 70});
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(1),
                 L"Selection: 10, 20, 10, 70 Width: 0 Height: 50 Ratio: 0.00");
    CRulerWindow& horizontal = m_frame.GetRuler(false);
    EXPECT_FALSE(horizontal.IsSelectionShown());
    View().SetCropRect(CCropRectF{10, 20, 110, 70});
    EXPECT_TRUE(horizontal.IsSelectionShown());
    EXPECT_FLOAT_EQ(horizontal.GetSelectionStart(), 10.0f);
    EXPECT_FLOAT_EQ(horizontal.GetSelectionLength(), 100.0f);
    EXPECT_DOUBLE_EQ(horizontal.GetScale(), View().GetZoom());
    EXPECT_FLOAT_EQ(m_frame.GetRuler(true).GetSelectionLength(), 50.0f);
    CString zoom;
    zoom.Format(L"%d%%", static_cast<int>(std::floor(View().GetZoom() * 100 + 0.5)));
    EXPECT_STREQ(m_frame.GetStatusBar().GetPaneText(4), zoom);
}

TEST_F(CropboardFrame, ToolTipsAreCutToTheirBufferAndEnded)
{
    NMTTDISPINFOW info{};
    std::wmemset(info.szText, L'#', 80);
    const std::wstring longText(120, L'x');
    CCropboardFrame::FillToolTip(reinterpret_cast<tagNMTTDISPINFOW*>(&info), longText.c_str());
    EXPECT_EQ(std::wstring(info.szText), std::wstring(79, L'x'));
    EXPECT_EQ(info.lpszText, info.szText);
    CCropboardFrame::FillToolTip(reinterpret_cast<tagNMTTDISPINFOW*>(&info), L"OK");
    EXPECT_STREQ(info.szText, L"OK");

    Open();
    CString tip;
    ASSERT_TRUE(m_frame.GetToolTipText(kCropCommandOkAndSave, tip));
    EXPECT_STREQ(tip, L"OK & Save");
    ASSERT_TRUE(m_frame.GetToolTipText(kCropCommandCropSize, tip));
    EXPECT_STREQ(tip, L"Crop Size");
    EXPECT_FALSE(m_frame.GetToolTipText(kCropCommandUndoAll, tip));
    // The tool bar has its twelve places, the two drop-downs among them.
    CToolBarEx& tools = m_frame.GetMainBar().GetToolBar();
    EXPECT_EQ(SendMessageW(tools, TB_BUTTONCOUNT, 0, 0), 12);
    TBBUTTONINFOW button{};
    button.cbSize = sizeof(button);
    button.dwMask = TBIF_STYLE;
    ASSERT_GE(SendMessageW(tools, TB_GETBUTTONINFOW, kCropCommandCropSize, reinterpret_cast<LPARAM>(&button)),
              0);
    EXPECT_NE(button.fsStyle & BTNS_WHOLEDROPDOWN, 0);
}

// The clipboard is shared by every program of the display: these run under
// the "clipboard" lock.
TEST_F(CropboardFrame, CopyPutsTheMarkedPixelsOnTheClipboardUnlessCopyingIsWithheld)
{
    MakePattern(m_picture, 60, 40, 32);
    for (int x = 0; x < 60; ++x)
        m_picture.SetPixelColor(x, 39, 0x80FF0000u, true);
    Open();
    View().SetCropRect(CCropRectF{5, 0, 25, 10});
    for (const bool keepAlpha : {true, false}) {
        SCOPED_TRACE(keepAlpha);
        Command(keepAlpha ? kCropCommandCopy : kCropCommandCopyFlat);
        ASSERT_TRUE(test::PumpMessagesUntil([] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; }, 40));
        ASSERT_TRUE(OpenClipboard(nullptr));
        HANDLE data = GetClipboardData(CF_DIB);
        ASSERT_NE(data, nullptr);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biWidth, 20);
        EXPECT_EQ(std::abs(header->biHeight), 10);
        EXPECT_EQ(header->biBitCount, keepAlpha ? 32 : 24);
        // The top row of the part is the half-transparent red line.
        const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
        const int bytes = header->biBitCount / 8;
        const int stride = ((header->biWidth * header->biBitCount + 31) / 32) * 4;
        const BYTE* top =
            bits + static_cast<size_t>(header->biHeight > 0 ? header->biHeight - 1 : 0) * stride;
        if (keepAlpha) {
            EXPECT_EQ(top[3], 0x80);
            EXPECT_GE(top[2], 0x80);
            EXPECT_EQ(top[0], 0);
        } else {
            // Flattened over white.
            EXPECT_EQ(top[2], 0xFF);
            EXPECT_GT(top[1], 0x70);
        }
        (void)bytes;
        GlobalUnlock(data);
        EmptyClipboard();
        CloseClipboard();
    }

    View().SetCopyAllowed(false);
    EXPECT_FALSE(Enabled(kCropCommandCopy));
    EXPECT_FALSE(Enabled(kCropCommandCopyFlat));
    Command(kCropCommandCopy);
    Pump();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    // An empty rectangle has nothing to copy either.
    View().SetCopyAllowed(true);
    View().SetCropRect(CCropRectF{5, 5, 5, 20});
    EXPECT_FALSE(Enabled(kCropCommandCopy));
}

TEST_F(CropboardFrame, TheWheelGrowsAndShrinksTheRectangleWithBothModifiers)
{
    Open();
    View().SetCropRect(CCropRectF{50, 30, 150, 90});
    POINT screen = At(100, 60);
    ClientToScreen(View().GetHandle(), &screen);
    SendMessageW(View().GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL | MK_SHIFT, WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
    RECT rect = CropRect();
    const RECT grown{49, 29, 151, 91};
    EXPECT_TRUE(EqualRect(&rect, &grown));
    SendMessageW(View().GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL | MK_SHIFT, -WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
    SendMessageW(View().GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL | MK_SHIFT, -WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
    rect = CropRect();
    const RECT shrunk{51, 31, 149, 89};
    EXPECT_TRUE(EqualRect(&rect, &shrunk));
    // Ctrl alone zooms.
    const double before = View().GetZoom();
    SendMessageW(View().GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
    EXPECT_GT(View().GetZoom(), before);
    // Zoom factors outside (0, 100] are refused.
    EXPECT_EQ(View().SetZoom(0.0), 0);
    EXPECT_EQ(View().SetZoom(101.0), 0);
}

} // namespace
