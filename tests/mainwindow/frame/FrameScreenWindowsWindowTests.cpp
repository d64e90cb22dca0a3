// The modern style through the real frame on a folder of photos: the top
// screen window shows its navigation bar, the address and the status panes
// and its help bar, the bottom one its four tool bars and the carousel of
// the folder's thumbnails, each with ink of its own inside its band; the
// main menu is one drop-down away, a right click on either band opens the
// "Show" menu whose commands reach the frame, and the style switch of the
// tool window goes to the classic style and the command back.
#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselBar.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandsFixture.h"
#include "mainwindow/screenbars/EditToolBar.h"
#include "mainwindow/screenbars/HelpToolBar.h"
#include "mainwindow/screenbars/NavigationToolBar.h"
#include "mainwindow/screenbars/OperationToolBar.h"
#include "mainwindow/screenbars/SwitchToolBar.h"
#include "mainwindow/screenbars/ViewToolBar.h"
#include "support/MenuKeys.h"
#include "viewer/windows/ImageWindow.h"

#include <set>

namespace {

constexpr int kPhotos = 3;

// The distinct colours of rect in the window's own pixels, painted now.
size_t Colours(HWND window, const RECT& rect)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CClientDC dc(window);
    std::set<COLORREF> colours;
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            colours.insert(::GetPixel(dc, x, y));
    return colours.size();
}

RECT Client(HWND window)
{
    RECT rect{};
    ::GetClientRect(window, &rect);
    return rect;
}

RECT ScreenRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A bar of the band: a visible, non-empty window inside it, with more than
// one colour in its pixels.
void ExpectInkedBar(CCoolBar* bar, HWND band, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetHandle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(bar->GetHandle()));
    EXPECT_GT(bar->GetButtonCount(), 0);
    const RECT rect = ScreenRect(bar->GetHandle());
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GT(rect.bottom - rect.top, 0);
    EXPECT_TRUE(Inside(rect, ScreenRect(band)));
    EXPECT_GT(Colours(bar->GetHandle(), Client(bar->GetHandle())), 1u);
    // Every button with a picture shows ink at its centre, where the bar's
    // background alone would show the colour of its corner.
    ::RedrawWindow(bar->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CClientDC dc(bar->GetHandle());
    const COLORREF corner = ::GetPixel(dc, 0, 0);
    int pictures = 0;
    int inked = 0;
    for (int index = 0; index < bar->GetButtonCount(); ++index) {
        RECT button{};
        if (bar->GetButton(index)->m_image < 0 || !bar->GetItemRect(index, &button))
            continue;
        ++pictures;
        if (::GetPixel(dc, (button.left + button.right) / 2, (button.top + button.bottom) / 2) != corner)
            ++inked;
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(inked, pictures);
}

// The pointer pressed and released over a button of the bar.
void Click(CCoolBar& bar, UINT id)
{
    const int index = bar.FindButton(id);
    ASSERT_GE(index, 0);
    RECT button{};
    ASSERT_TRUE(bar.GetItemRect(index, &button));
    const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, at);
}

class FrameScreenWindows : public frame_test::CFrameCommandsTest<CMainFrame>
{
protected:
    FrameScreenWindows() : CFrameCommandsTest(L"FrameScreenWindows") {}

    CMainFrame& Browsing()
    {
        CMainFrame& frame = Created();
        ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 1280, 800, SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(frame.GetHandle(), SW_SHOWNA);
        EXPECT_EQ(frame.OpenAddress(m_photos.Path(), nullptr, 1, 0), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.GetCount() == kPhotos; }, 5000));
        if (CImageWindow* window = frame.GetImageWindow(); window != nullptr && window->GetCurrentIndex() < 0)
            window->SetCurrentIndex(0);
        return frame;
    }

    void ExpectModernBands(CMainFrame& frame)
    {
        CScreenStatusWindow* status = frame.GetScreenStatusWindow();
        CScreenToolWindow* tools = frame.GetScreenToolWindow();
        ASSERT_NE(status, nullptr);
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(status->IsShown());
        ASSERT_TRUE(tools->IsShown());
        ExpectInkedBar(status->GetNavigationBar(), *status, "navigation");
        ExpectInkedBar(status->GetHelpBar(), *status, "help");
        ExpectInkedBar(tools->GetOperationBar(), *tools, "operation");
        ExpectInkedBar(tools->GetEditBar(), *tools, "edit");
        ExpectInkedBar(tools->GetViewBar(), *tools, "view");
        ExpectInkedBar(tools->GetSwitchBar(), *tools, "switch");
    }

    test::CPhotoFolder m_photos{kPhotos};
};

} // namespace

TEST_F(FrameScreenWindows, TheModernBandsShowTheirBarsAddressAndPanesWithInk)
{
    CMainFrame& frame = Browsing();
    ASSERT_EQ(frame.GetContext()->GetFrameStyle(), 1);
    ExpectModernBands(frame);

    CScreenStatusWindow& status = *frame.GetScreenStatusWindow();
    frame.UpdateScreenStatusWindow();
    // The address strip shows the location the frame opened, as the main
    // bar does.
    CString opened;
    frame.GetMainBar().GetAddressText(opened);
    EXPECT_FALSE(status.GetAddressText().IsEmpty());
    EXPECT_EQ(status.GetAddressText(), opened);
    EXPECT_FALSE(status.GetFieldText(0).IsEmpty());
    // The file name's pane lies between the bars and carries its text.
    const RECT name = status.GetPaneRect(0);
    const RECT navigation = ScreenRect(status.GetNavigationBar()->GetHandle());
    POINT nameLeft{name.left, name.top};
    ::ClientToScreen(status, &nameLeft);
    EXPECT_GE(nameLeft.x, navigation.right);
    ASSERT_GT(name.right - name.left, 10);
    EXPECT_GT(Colours(status, name), 1u);
    // The address is drawn between the navigation bar and the panes.
    status.SetAddress(m_photos.Path());
    const RECT address = status.GetAddressRect();
    ASSERT_GT(address.right - address.left, 10);
    EXPECT_LE(address.right, name.left);
    EXPECT_GT(Colours(status, address), 1u);

    // The bars paint the band's own background where they have no button:
    // the pixel at a bar's corner is the band's at the same place.
    CScreenToolWindow& tools = *frame.GetScreenToolWindow();
    for (CCoolBar* bar :
         {static_cast<CCoolBar*>(tools.GetOperationBar()), static_cast<CCoolBar*>(status.GetHelpBar())}) {
        HWND band = ::GetParent(bar->GetHandle());
        CScreenBar* painter = band == tools.GetHandle() ? static_cast<CScreenBar*>(&tools) : &status;
        const RECT client = Client(band);
        CClientDC screen(nullptr);
        CMemoryDC memory(::CreateCompatibleDC(screen));
        CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, client.right, client.bottom));
        CSelectedObject selected(memory.Get(), bitmap.Get());
        painter->PaintBackground(memory.Get(), client);
        POINT corner{0, 0};
        ::MapWindowPoints(bar->GetHandle(), band, &corner, 1);
        ::RedrawWindow(bar->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CClientDC dc(bar->GetHandle());
        EXPECT_EQ(::GetPixel(dc, 0, 0), ::GetPixel(memory.Get(), corner.x, corner.y));
    }

    // The start button opens every top-level menu of the main menu.
    HMENU menu = status.GetNavigationBar()->LoadBarMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_GE(::GetMenuItemCount(menu), 2);
    ::DestroyMenu(menu);
    EXPECT_GE(status.GetNavigationBar()->FindButton(CNavigationToolBar::kStartMenu), 0);

    // The bands frame the splitter: nothing of the client area lies idle.
    RECT client = Client(frame.GetHandle());
    ::MapWindowPoints(frame.GetHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(ScreenRect(status).top, client.top);
    EXPECT_EQ(ScreenRect(*frame.GetScreenToolWindow()).bottom, client.bottom);
    EXPECT_EQ(ScreenRect(frame.GetMainSplitter()->GetHandle()).top, ScreenRect(status).bottom);
}

TEST_F(FrameScreenWindows, TheSwitchButtonGoesToTheClassicStyleAndTheCommandComesBack)
{
    CMainFrame& frame = Browsing();
    ASSERT_EQ(frame.GetContext()->GetFrameStyle(), 1);
    CSwitchToolBar* toolSwitch = frame.GetScreenToolWindow()->GetSwitchBar();
    ASSERT_NE(toolSwitch, nullptr);
    Click(*toolSwitch, 30451);
    EXPECT_TRUE(test::PumpWhileNot([&] { return frame.GetContext()->GetFrameStyle() == 0; }, 5000));
    EXPECT_FALSE(frame.GetScreenStatusWindow()->IsShown());
    EXPECT_FALSE(frame.GetScreenToolWindow()->IsShown());
    EXPECT_TRUE(::IsWindowVisible(frame.GetStatusBar().GetHandle()));

    // Back from the classic style's menu command: the bands come again.
    Send(30451);
    EXPECT_EQ(frame.GetContext()->GetFrameStyle(), 1);
    ExpectModernBands(frame);
}

TEST_F(FrameScreenWindows, TheCarouselShowsTheFoldersThumbnailsBetweenTheEditAndViewBars)
{
    CMainFrame& frame = Browsing();
    CScreenToolWindow& tools = *frame.GetScreenToolWindow();
    CCarouselBar* carousel = tools.GetCarousel();
    ASSERT_NE(carousel, nullptr);
    CCarouselPicker& picker = carousel->GetPicker();
    ASSERT_TRUE(::IsWindowVisible(picker.GetHandle()));
    EXPECT_EQ(picker.GetItemCount(), kPhotos);
    const RECT strip = ScreenRect(carousel->GetHandle());
    EXPECT_TRUE(Inside(strip, ScreenRect(tools)));
    EXPECT_GE(strip.left, ScreenRect(tools.GetEditBar()->GetHandle()).right);
    EXPECT_LE(strip.right, ScreenRect(tools.GetViewBar()->GetHandle()).left);

    // The cells show the photos' pictures: their red, green and blue
    // quadrants appear in the strip once the thumbnails are in.
    ::RedrawWindow(picker.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(test::PumpWhileNot([&] { return picker.GetCache().GetCount() > 0; }, 5000));
    auto quadrants = [&] {
        ::RedrawWindow(picker.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const RECT client = Client(picker.GetHandle());
        CClientDC dc(picker.GetHandle());
        int found = 0;
        for (LONG y = client.top; y < client.bottom; ++y) {
            for (LONG x = client.left; x < client.right; ++x) {
                const COLORREF pixel = ::GetPixel(dc, x, y);
                const int channels[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
                for (int c = 0; c < 3; ++c)
                    if (channels[c] > 200 && channels[(c + 1) % 3] < 60 && channels[(c + 2) % 3] < 60)
                        found |= 1 << c;
            }
        }
        return found == 7;
    };
    EXPECT_TRUE(test::PumpWhileNot(quadrants, 5000));
}

TEST_F(FrameScreenWindows, ARightClickOnEitherBandOpensTheShowMenuWhoseCommandsReachTheFrame)
{
    CMainFrame& frame = Browsing();
    CScreenStatusWindow& status = *frame.GetScreenStatusWindow();
    CScreenToolWindow& tools = *frame.GetScreenToolWindow();
    const CMainFrameContext& context = *frame.GetContext();
    ASSERT_EQ(context.GetFrameStyle(), 1);

    // On a tool bar of the bottom band: the next to last item of the menu
    // is "Tool Buttons".
    const int toolButtons = context.GetToolShrinked();
    bool heldOpen = false;
    {
        test::CMenuKeys keys(frame.GetHandle(), {VK_UP, VK_UP, VK_RETURN},
                             [&] { heldOpen = tools.IsMenuTracking(); });
        HWND bar = tools.GetOperationBar()->GetHandle();
        ::SendMessageW(bar, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
        ::SendMessageW(bar, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        EXPECT_TRUE(keys.Pressed());
    }
    EXPECT_TRUE(heldOpen);
    EXPECT_FALSE(tools.IsMenuTracking());
    EXPECT_TRUE(test::PumpWhileNot([&] { return context.GetToolShrinked() != toolButtons; }, 5000));

    // On the top band's panes: the last item is "Thumbnail Bar".
    const int thumbnails = context.GetCarouselShrinked();
    {
        test::CMenuKeys keys(frame.GetHandle(), {VK_UP, VK_RETURN});
        const RECT pane = status.GetPaneRect(0);
        const LPARAM at = MAKELPARAM((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        ::SendMessageW(status, WM_RBUTTONDOWN, MK_RBUTTON, at);
        ::SendMessageW(status, WM_RBUTTONUP, 0, at);
        EXPECT_TRUE(keys.Pressed());
    }
    EXPECT_TRUE(test::PumpWhileNot([&] { return context.GetCarouselShrinked() != thumbnails; }, 5000));

    // The carousel's strip and the address strip pass a right click on to
    // their band: the same menu, closed again here.
    CCarouselBar* carousel = tools.GetCarousel();
    ASSERT_NE(carousel, nullptr);
    for (HWND child : {carousel->GetPicker().GetHandle(), status.GetAddressBar().GetHandle()}) {
        ASSERT_NE(child, nullptr);
        SCOPED_TRACE(child == status.GetAddressBar().GetHandle() ? "address" : "carousel");
        test::CMenuKeys keys(frame.GetHandle(), {VK_ESCAPE});
        ::SendMessageW(child, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
        ::SendMessageW(child, WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
        EXPECT_TRUE(keys.Pressed());
    }
}
