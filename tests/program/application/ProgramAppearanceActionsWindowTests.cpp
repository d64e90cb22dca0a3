// The appearance sheet's changes reach the running main window at once: the
// image window's title follows the stored format, the updater is woken to
// take the background picture again, and the tool bar's buttons are drawn
// anew from the skin file stored for the program's folder.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ControllerTestSupport.h"
#include "dialogs/appearance/DialogAppearanceSetting.h"
#include "mainwindow/bars/ToolBarImages.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "program/application/ProgramFrameOperations.h"
#include "support/ByteWriter.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "viewer/windows/ImageWindow.h"
#include "window/images/MenuImageMgr.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CAppearanceQuietHost : public CMainFrameHost
{
    // The host's answers as they stand: nothing running, everything confirmed.
};

class CAppearanceQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// Counts the wake-ups; there is never an update.
class CAppearanceRecordingUpdates final : public IFrameUpdates
{
public:
    int FetchUpdate(std::unique_ptr<IFrameUpdateOffer>&) override { return -1; }
    void WakeUpdater() override { ++wakes; }
    int wakes = 0;
};

int WINAPI AppearanceAnswerBox(HWND, LPCWSTR, LPCWSTR, UINT)
{
    return IDOK;
}

// A 24-bit bottom-up bitmap file of one colour (never black, the mask).
std::vector<uint8_t> AppearanceSkinFile(int width, int height, COLORREF color)
{
    return test::BmpFile24(width, height, [&](int, int, uint8_t* pixel) {
        pixel[0] = GetBValue(color);
        pixel[1] = GetGValue(color);
        pixel[2] = GetRValue(color);
    });
}

// The centre pixel of the main bar's first button picture, drawn on white.
COLORREF AppearanceFirstButtonCentre(CMainFrame& frame)
{
    CMenuImageMgr* images = frame.GetMainBar().GetCurrentImageMgr();
    if (images == nullptr)
        return CLR_INVALID;
    HIMAGELIST list = images->GetImageList(CToolBarImageMgr::Normal);
    int width = 0;
    int height = 0;
    if (list == nullptr || !ImageList_GetIconSize(list, &width, &height))
        return CLR_INVALID;
    CGdiObject<HBITMAP> bitmap;
    {
        CClientDC screen(nullptr);
        bitmap.Attach(::CreateCompatibleBitmap(screen.Get(), width, height));
    }
    CMemoryDC dc(::CreateCompatibleDC(nullptr));
    if (!bitmap || !dc)
        return CLR_INVALID;
    CSelectedObject selected(dc.Get(), bitmap.Get());
    const RECT all = {0, 0, width, height};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(list, 0, dc.Get(), 0, 0, ILD_NORMAL);
    return ::GetPixel(dc.Get(), width / 2, height / 2);
}

class ProgramAppearanceActions : public ::testing::Test
{
protected:
    ProgramAppearanceActions() : m_store(L"ProgramAppearanceActions") {}

    void SetUp() override
    {
        MessageBoxSystem system;
        system.messageBox = &AppearanceAnswerBox;
        m_previousBoxes = SetMessageBoxSystem(system);
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_folder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.updates = &m_updates;
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
        m_frame = std::make_unique<CMainFrame>(&m_controller, m_environment);
        ASSERT_EQ(m_frame->Create(), 1);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->GetHandle() != nullptr)
            m_frame->DestroyWindow();
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        SetMessageBoxSystem(m_previousBoxes);
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_folder;
    CAppearanceQuietHost m_host;
    CAppearanceQuietTray m_tray;
    CAppearanceRecordingUpdates m_updates;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
    MessageBoxSystem m_previousBoxes;
};

} // namespace

TEST_F(ProgramAppearanceActions, TheTitleFollowsEachFormatTheSheetStores)
{
    const CAppearanceActions actions = CProgramFrameOperations::MakeAppearanceActions(m_frame.get());
    ASSERT_TRUE(actions.setTitleFormat);
    m_frame->SetImageTitle(L"photo.jpg", nullptr);
    m_frame->SetZoomText(50.0);
    struct Case
    {
        int format;
        bool name;
        bool scale;
    };
    const Case cases[] = {{3, true, true}, {2, false, true}, {0, false, false}, {1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        actions.setTitleFormat(c.format);
        EXPECT_EQ(m_frame->GetImageWindow()->GetTitleFormat(), c.format);
        const std::wstring strip = m_frame->GetImageWindow()->GetStripText().GetText();
        EXPECT_EQ(strip.find(L"photo.jpg") != std::wstring::npos, c.name) << strip;
        EXPECT_EQ(strip.find(L"[50%]") != std::wstring::npos, c.scale) << strip;
    }

    // No frame (the sheet opened before the window exists): nothing to call.
    const CAppearanceActions none = CProgramFrameOperations::MakeAppearanceActions(nullptr);
    EXPECT_FALSE(none.setTitleFormat);
    EXPECT_FALSE(none.refreshBackgroundImage);
    EXPECT_FALSE(none.reloadToolBarSkin);
}

TEST_F(ProgramAppearanceActions, TheToolBarIsDrawnFromTheStoredSkinOnceReloaded)
{
    const COLORREF skinColor = RGB(30, 144, 255);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / L"blue.bmp",
                                              AppearanceSkinFile(kSkinImageCount * 16, 16, skinColor)));
    const COLORREF before = AppearanceFirstButtonCentre(*m_frame);
    ASSERT_NE(before, CLR_INVALID);
    ASSERT_NE(before, skinColor);
    ASSERT_GT(m_store.Settings().WriteString(nullptr, L"SkinFile", L"blue.bmp"), 0);
    // Stored alone, the skin waits for the reload.
    EXPECT_EQ(AppearanceFirstButtonCentre(*m_frame), before);

    const CAppearanceActions actions = CProgramFrameOperations::MakeAppearanceActions(m_frame.get());
    ASSERT_TRUE(actions.reloadToolBarSkin);
    actions.reloadToolBarSkin();
    EXPECT_EQ(AppearanceFirstButtonCentre(*m_frame), skinColor);
}

TEST_F(ProgramAppearanceActions, AChangedBackgroundWakesTheUpdaterOncePerChange)
{
    const CAppearanceActions actions = CProgramFrameOperations::MakeAppearanceActions(m_frame.get());
    ASSERT_TRUE(actions.refreshBackgroundImage);
    EXPECT_EQ(m_updates.wakes, 0);
    actions.refreshBackgroundImage();
    EXPECT_EQ(m_updates.wakes, 1);
    actions.refreshBackgroundImage();
    EXPECT_EQ(m_updates.wakes, 2);
}
