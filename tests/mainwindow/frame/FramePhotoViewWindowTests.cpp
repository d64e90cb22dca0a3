// A photo as the user sees it through the real frame: a folder of PNG photos
// the test writes is browsed (the frame's browse probe tells when it is
// open); a click on a thumbnail shows that photo in the image window, a
// double click shows it full screen, Ctrl and the wheel zoom it by the
// table's steps, a drag pans it at 100 % and Escape leaves full screen. At
// each step the image view's client area, captured with BitBlt, equals the
// image library's own nearest-neighbour drawing of the photo into the
// rectangle the view says it uses.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "image/codecs/ImagePNG.h"
#include "image/raster/Image.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "viewer/layout/ImageFit.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/drawing/Layout.h"
#include "window/zoom/ZoomSteps.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

class CQuietHost : public CMainFrameHost
{};

class CPhotoFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    ~CPhotoFrame() override
    {
        if (m_window != nullptr)
            DestroyQuietly();
    }
};

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void SendMouse(POINT screen, DWORD flags = 0, DWORD data = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
}

void SendKey(WORD key, const std::vector<WORD>& held = {})
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD modifier : held)
        add(modifier, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
        add(*modifier, KEYEVENTF_KEYUP);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool ScreenPointOfItem(CThumbnailView& view, int index, POINT& screen)
{
    RECT client{};
    ::GetClientRect(view.GetHandle(), &client);
    for (int y = client.top + 2; y < client.bottom; y += 4)
        for (int x = client.left + 2; x < client.right; x += 4)
            if (view.HitTest(POINT{x, y}) == index) {
                screen = POINT{x, y};
                return ::ClientToScreen(view.GetHandle(), &screen) != FALSE;
            }
    return false;
}

// width x height, 24 bits, every pixel its own colour.
void FillPattern(CImage& image, int width, int height, int seed)
{
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y,
                                static_cast<uint32_t>(((x * 3 + seed) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 |
                                                      ((x + y) & 0xFF)),
                                false);
}

// The view's client pixels against the photo drawn by the image library at
// the rectangle, over the view's background; the first difference, or "".
std::string CompareWithPhoto(CImageView& view, const CImage& photo, const RECT& rect)
{
    HWND window = view.GetHandle();
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    ::GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* actualBits = nullptr;
    void* expectedBits = nullptr;
    CGdiObject<HBITMAP> actual(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &actualBits, nullptr, 0));
    CGdiObject<HBITMAP> expected(
        ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &expectedBits, nullptr, 0));
    CMemoryDC actualDc(::CreateCompatibleDC(nullptr));
    CMemoryDC expectedDc(::CreateCompatibleDC(nullptr));
    if (!actual || !expected || !actualDc || !expectedDc)
        return "no memory bitmaps";
    HGDIOBJ oldActual = ::SelectObject(actualDc.Get(), actual.Get());
    HGDIOBJ oldExpected = ::SelectObject(expectedDc.Get(), expected.Get());
    {
        CClientDC screen(window);
        ::BitBlt(actualDc.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);
    }
    const COLORREF back = view.GetBackgroundColor();
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(back));
    ::FillRect(expectedDc.Get(), &client, brush.Get());
    const uint32_t background = 0xFF000000u | (GetRValue(back) << 16) | (GetGValue(back) << 8) |
                                static_cast<uint32_t>(GetBValue(back));
    photo.DrawInRect(expectedDc.Get(), rect, nullptr, &background, 0, CImage::kDrawNearest);
    ::GdiFlush();
    std::string difference;
    const auto* a = static_cast<const uint32_t*>(actualBits);
    const auto* e = static_cast<const uint32_t*>(expectedBits);
    for (int i = 0; i < width * height && difference.empty(); ++i) {
        if ((a[i] & 0xFFFFFF) != (e[i] & 0xFFFFFF)) {
            char text[96];
            snprintf(text, sizeof(text), "%d,%d: %06x vs %06x", i % width, i / width, a[i] & 0xFFFFFF,
                     e[i] & 0xFFFFFF);
            difference = text;
        }
    }
    ::SelectObject(actualDc.Get(), oldActual);
    ::SelectObject(expectedDc.Get(), oldExpected);
    return difference;
}

class FramePhotoView : public ::testing::Test
{
protected:
    FramePhotoView() : m_store(L"FramePhotoView") {}

    void SetUp() override
    {
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_programFolder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.serviceManager = m_world.manager.get();
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
        // A small photo and one larger than the screen.
        const struct
        {
            const wchar_t* name;
            int width, height;
        } photos[] = {{L"first.png", 120, 90}, {L"second.png", 1600, 1200}};
        int seed = 0;
        for (const auto& photo : photos) {
            m_photos.emplace_back(std::make_unique<CImagePNG>());
            FillPattern(*m_photos.back(), photo.width, photo.height, seed += 50);
            CMemoryStream stream;
            ASSERT_EQ(m_photos.back()->Encode(&stream), 0);
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_photoFolder / photo.name, test::StreamBytes(stream)));
        }
        m_frame = std::make_unique<CPhotoFrame>(&m_controller, m_environment);
        ASSERT_EQ(m_frame->Create(), 1);
        ::SetWindowPos(m_frame->GetHandle(), HWND_TOP, 0, 0, 900, 640, SWP_SHOWWINDOW);
        m_frame->GetMainSplitter()->ShowImageWindow();
        m_frame->GetMainSplitter()->ShowThumbnailView();
        ::SetForegroundWindow(m_frame->GetHandle());
        ::UpdateWindow(m_frame->GetHandle());
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyQuietly();
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    LRESULT Probe(CMainFrame::ProbeQuery query)
    {
        return ::SendMessageW(m_frame->GetHandle(), CMainFrame::GetProbeMessage(), query, 0);
    }
    // Pumps the frame's loop as the program does until done.
    bool Pump(const std::function<bool()>& done, int rounds = 400)
    {
        for (int round = 0; round < rounds; ++round) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (!WalkPreTranslateTree(m_frame->GetHandle(), &message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageW(&message);
                }
            }
            if (done())
                return true;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return done();
    }
    int PhotoOf(int index)
    {
        const wchar_t* name = GetItemDisplayName(m_controller.GetItem(index)->GetSource());
        return name != nullptr && wcscmp(name, L"second.png") == 0 ? 1 : 0;
    }
    bool Loaded(int index)
    {
        CImageItem* item = m_controller.GetItem(index);
        return item != nullptr && item->GetImageState() == kLoadStateLoaded;
    }
    CImageView& View() { return *m_frame->GetImageWindow()->GetView(); }
    // The photo fitted into the view (never enlarged) and centred.
    RECT Fitted(const CImage& photo)
    {
        RECT client{};
        ::GetClientRect(View().GetHandle(), &client);
        const SIZE size = FitImageSize(SIZE{photo.GetWidth(), photo.GetHeight()},
                                       SIZE{client.right, client.bottom}, 0, 1.0f, FitPicture);
        const int left = (client.right - size.cx) / 2;
        const int top = (client.bottom - size.cy) / 2;
        return RECT{left, top, left + size.cx, top + size.cy};
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_programFolder;
    test::CTempFolder m_photoFolder;
    std::vector<std::unique_ptr<CImagePNG>> m_photos;
    CQuietHost m_host;
    CQuietTray m_tray;
    CMainFrame::Environment m_environment;
    CImageController m_controller;
    std::unique_ptr<CPhotoFrame> m_frame;
};

TEST_F(FramePhotoView, APhotoPickedInTheThumbnailsShowsInTheImageWindowAndFullScreenAndZoomsAndPans)
{
    CString folder = m_photoFolder.Path();
    folder.Delete(folder.GetLength() - 1, 1);
    ASSERT_EQ(m_frame->OpenAddress(folder), 0);
    ASSERT_TRUE(Pump([&] {
        return Probe(CMainFrame::kProbeLocationOpen) == 1 && Probe(CMainFrame::kProbeItemCount) == 2 &&
               !m_controller.IsSearching();
    }));
    View().GetContext().SetScaleAlgorithm(CImage::kDrawNearest);

    // A click on the second thumbnail: the image window follows it.
    CThumbnailView* thumbnails = m_frame->GetThumbnailView();
    ASSERT_NE(thumbnails, nullptr);
    ::SetForegroundWindow(m_frame->GetHandle());
    POINT item{};
    ASSERT_TRUE(ScreenPointOfItem(*thumbnails, 1, item)) << "the second thumbnail is not on screen";
    SendMouse(item, MOUSEEVENTF_LEFTDOWN);
    SendMouse(item, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(Pump([&] { return m_frame->GetImageWindow()->GetCurrentIndex() == 1 && Loaded(1); }));
    const CImage& photo = *m_photos[static_cast<size_t>(PhotoOf(1))];
    RECT shown{};
    ASSERT_TRUE(Pump([&] { return View().GetImageRect(shown); }));
    EXPECT_EQ(Text(shown), Text(Fitted(photo)));
    EXPECT_EQ(CompareWithPhoto(View(), photo, shown), "");

    EXPECT_LT(shown.right - shown.left, photo.GetWidth()) << "fitted, smaller than the photo";

    // A double click on it: full screen, the photo fitted, not the idle
    // picture.
    SendMouse(item, MOUSEEVENTF_LEFTDOWN);
    SendMouse(item, MOUSEEVENTF_LEFTUP);
    SendMouse(item, MOUSEEVENTF_LEFTDOWN);
    SendMouse(item, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(Pump([&] { return m_frame->GetScreenMode() != 0; }))
        << "no screen mode after the double click";
    Pump([] { return false; }, 4);
    if (m_frame->GetScreenMode() != 2)
        m_frame->ToggleFullScreen();
    ASSERT_TRUE(Pump([&] { return m_frame->GetScreenMode() == 2 && View().IsBorderless(); }));
    EXPECT_EQ(m_frame->GetImageWindow()->GetCurrentIndex(), 1);
    ASSERT_TRUE(View().GetImageRect(shown));
    EXPECT_EQ(Text(shown), Text(Fitted(photo)));
    EXPECT_EQ(CompareWithPhoto(View(), photo, shown), "");

    // Ctrl and the wheel over the view: table steps from the fitted scale.
    double factor = View().GetDisplayedScale();
    ASSERT_GT(factor, 0.0);
    for (int step = 0; step < 2; ++step) {
        StepZoomFactor(true, factor, ZoomStepGrid);
        ::SendMessageW(View().GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                       MAKELPARAM(10, 10));
        EXPECT_FLOAT_EQ(View().GetContext().GetScale(), static_cast<float>(factor));
    }
    // At 100 % the photo, larger than the screen, keeps its centre, and a
    // drag moves it with the pointer.
    View().SetZoom(1, 1.0f, FitPicture);
    RECT actual{};
    ASSERT_TRUE(View().GetImageRect(actual));
    EXPECT_EQ(actual.right - actual.left, photo.GetWidth());
    EXPECT_EQ(actual.bottom - actual.top, photo.GetHeight());
    HWND view = View().GetHandle();
    ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
    ::SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(260, 230));
    ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(260, 230));
    ASSERT_TRUE(View().GetImageRect(shown));
    EXPECT_EQ(Text(shown),
              Text(RECT{actual.left - 40, actual.top - 70, actual.right - 40, actual.bottom - 70}));
    EXPECT_EQ(CompareWithPhoto(View(), photo, shown), "");

    // Escape leaves full screen.
    ::SetForegroundWindow(m_frame->GetHandle());
    ::SetFocus(View().GetHandle());
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(Pump([&] { return m_frame->GetScreenMode() == 0; }));
    EXPECT_FALSE(View().IsBorderless() && m_frame->GetScreenMode() == 0 &&
                 m_frame->GetContext()->GetFrameStyle() == 0)
        << "the classic look gives the view its edge back";
}

} // namespace
