#include "base/core/Platform.h"

#include "program/application/AppPrintPreviewFrame.h"

#include "base/core/KnownPtr.h"
#include "image/interface/ImageImpl.h"
#include "operations/options/PrintOption.h"
#include "operations/print/PrintPreviewSupport.h"
#include "program/application/ProgramFrameOperations.h"
#include "support/TestWindows.h"
#include "window/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The main window the preview stands in for, shown at a known place, and
// the loop whose main window it is.
class AppPrintPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateHidden());
        SetWindowPos(m_owner, nullptr, 40, 30, 520, 410, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(m_owner, SW_SHOWNOACTIVATE);
        m_dispatcher.SetMainWindow(&m_owner);
        m_sample = MakeSolidImage(60, 40, 0x408020);
    }
    void TearDown() override
    {
        if (CWindow* main = m_dispatcher.GetMainWindow(); main != nullptr && main != &m_owner)
            main->DestroyWindow();
        m_dispatcher.SetMainWindow(nullptr);
        m_owner.DestroyWindow();
    }

    CAppPrintPreviewSetup MakeSetup()
    {
        CAppPrintPreviewSetup setup;
        setup.option = &m_option;
        setup.dispatcher = &m_dispatcher;
        return setup;
    }
    // The open preview: the loop's main window while it is open.
    HWND Preview() const
    {
        CWindow* main = m_dispatcher.GetMainWindow();
        return main != nullptr && main != &m_owner ? main->GetHandle() : nullptr;
    }
    static RECT WindowRect(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }

    CPreviewPrinter m_printer;
    CTestWindow m_owner;
    CMessageDispatcher m_dispatcher;
    CPrintOption m_option;
    std::unique_ptr<CImage> m_sample;
};

TEST_F(AppPrintPreviewTest, ThePreviewTakesTheMainWindowsPlaceAndGivesItBackWhenClosed)
{
    struct Case
    {
        const char* how;
        UINT message;
        WPARAM command;
    } cases[] = {
        {"Close", WM_COMMAND, CPrintPreviewFrame::kCmdClose},
        {"Escape", WM_COMMAND, CAppPrintPreviewFrame::kCmdEscape},
        {"the close box", WM_CLOSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const RECT before = WindowRect(m_owner);
        ASSERT_TRUE(ShowPrintPreview(m_owner, m_sample.get(), L"Lake.png", MakeSetup()));
        HWND preview = Preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(IsWindowVisible(preview));
        EXPECT_FALSE(IsWindowVisible(m_owner));
        const RECT taken = WindowRect(preview);
        EXPECT_TRUE(EqualRect(&before, &taken));

        // Moved while open: the main window comes back where the preview was.
        SetWindowPos(preview, nullptr, 70, 50, 480, 360, SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT moved = WindowRect(preview);
        SendMessageW(preview, c.message, c.command, 0);
        EXPECT_FALSE(IsWindow(preview));
        EXPECT_EQ(m_dispatcher.GetMainWindow(), &m_owner);
        EXPECT_TRUE(IsWindowVisible(m_owner));
        const RECT back = WindowRect(m_owner);
        EXPECT_TRUE(EqualRect(&moved, &back));
    }
}

TEST_F(AppPrintPreviewTest, AViewsPaneAsOwnerStandsForItsMainWindow)
{
    CTestWindow pane;
    ASSERT_TRUE(pane.CreateHidden(m_owner));
    ShowWindow(pane, SW_SHOWNOACTIVATE);
    const RECT before = WindowRect(m_owner);
    ASSERT_TRUE(ShowPrintPreview(pane, m_sample.get(), L"Lake.png", MakeSetup()));
    HWND preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(IsWindowVisible(m_owner));
    EXPECT_TRUE(GetWindowLongW(pane, GWL_STYLE) & WS_VISIBLE) << "the pane itself stays as it was";
    const RECT taken = WindowRect(preview);
    EXPECT_TRUE(EqualRect(&before, &taken));
    SendMessageW(preview, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(m_owner));
    EXPECT_EQ(m_dispatcher.GetMainWindow(), &m_owner);
}

TEST_F(AppPrintPreviewTest, TheRestorerGetsThePlacementAndADestroyedPreviewStillGivesTheLoopBack)
{
    int restored = 0;
    CAppPrintPreviewSetup setup = MakeSetup();
    setup.restorer = [&](HWND owner, const WINDOWPLACEMENT& placement) {
        ++restored;
        EXPECT_EQ(owner, m_owner.GetHandle());
        CAppPrintPreviewFrame::DefaultRestorePlacement(owner, placement);
    };
    ASSERT_TRUE(ShowPrintPreview(m_owner, m_sample.get(), L"Lake.png", setup));
    SendMessageW(Preview(), WM_CLOSE, 0, 0);
    EXPECT_EQ(restored, 1);

    // Destroyed without being closed (its owner going, say): the loop must
    // not keep a frame that deletes itself.
    ASSERT_TRUE(ShowPrintPreview(m_owner, m_sample.get(), L"Lake.png", setup));
    HWND preview = Preview();
    ASSERT_NE(preview, nullptr);
    DestroyWindow(preview);
    EXPECT_EQ(m_dispatcher.GetMainWindow(), &m_owner);
    EXPECT_TRUE(IsWindowVisible(m_owner));
    EXPECT_EQ(restored, 1);
}

TEST_F(AppPrintPreviewTest, NothingOpensAndTheMainWindowStaysWithoutAPrinterOrAPicture)
{
    {
        CPreviewPrinter none(false);
        EXPECT_FALSE(ShowPrintPreview(m_owner, m_sample.get(), L"Lake.png", MakeSetup()));
    }
    CImage empty;
    EXPECT_FALSE(ShowPrintPreview(m_owner, &empty, L"Empty", MakeSetup()));
    EXPECT_FALSE(ShowPrintPreview(m_owner, nullptr, L"None", MakeSetup()));
    EXPECT_EQ(m_dispatcher.GetMainWindow(), &m_owner);
    EXPECT_TRUE(IsWindowVisible(m_owner));
    EXPECT_EQ(FindWindowW(nullptr, L"Print Preview"), nullptr);
}

TEST_F(AppPrintPreviewTest, WithoutAnOwnerItIsThePlainFrame)
{
    ASSERT_TRUE(ShowPrintPreview(nullptr, m_sample.get(), L"Lake.png", MakeSetup()));
    HWND preview = FindWindowW(nullptr, L"Print Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(IsWindowVisible(preview));
    EXPECT_TRUE(IsWindowVisible(m_owner));
    EXPECT_EQ(m_dispatcher.GetMainWindow(), &m_owner);
    SendMessageW(preview, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(preview));
}

TEST_F(AppPrintPreviewTest, TheProgramsFrameOperationsOpenThePreviewOfTheImage)
{
    auto* raster = new CImage(30, 20, 24);
    raster->FillRect(0, 0, 30, 20, 0x102030);
    auto* picture = new CImageImpl;
    picture->SetImage(raster);
    CKnownPtr<IImage> image(picture);

    CProgramFrameOperations operations(nullptr);
    EXPECT_FALSE(operations.ShowPrintPreview(m_owner, nullptr, L"None"));
    ASSERT_TRUE(operations.ShowPrintPreview(m_owner, image.Get(), L"Dune.bmp"));
    HWND preview = FindWindowW(nullptr, L"Print Preview");
    ASSERT_NE(preview, nullptr);
    auto* frame = dynamic_cast<CAppPrintPreviewFrame*>(CWindow::FromHandlePermanent(preview));
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetView().GetTitle().GetText(), L"Dune.bmp");
    EXPECT_EQ(frame->GetView().GetImage().GetWidth(), 30);
    EXPECT_FALSE(IsWindowVisible(m_owner));
    SendMessageW(preview, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(m_owner));
}

} // namespace
