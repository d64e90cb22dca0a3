// The image window's commands as the real frame hosts them: the frame's one
// permission gate decides per run mode and package permission what the
// window enables and runs, an editor never gets the picture of a package
// that withholds copying, Upward with Shift hands the parent folder to a
// new instance through the shell as one quoted address (the shell's start
// recorded, not made), the view's Print goes down the program's print road
// (recorded) to a stand-in printer, and Close Image takes the items out of
// the browse one by one and leaves their files.
#include "base/core/Platform.h"

#include "appcore/startup/StartupOption.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListOperations.h"
#include "mainwindow/frame/FrameCommandsFixture.h"
#include "mainwindow/frame/FrameImageWindowHost.h"
#include "mainwindow/frame/LaunchRecorder.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/splitter/MainSplitter.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/PumpMessages.h"
#include "support/QuietEditor.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/CmdUI.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

class CHostStateProbe final : public CCmdUI
{
public:
    explicit CHostStateProbe(UINT id) { m_id = id; }
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    int enabled = -1;
};

// An editor that counts the sessions asked of it and gives none.
class CCountingEditor final : public test::CQuietEditor
{
public:
    CCountingEditor() : CQuietEditor(L"editor", 1) {}

    int sessions = 0;

    int CreateService(IEditorService**) override
    {
        ++sessions;
        return 0;
    }
};

// Shift held for the thread while it lives, as GetKeyState reads it.
class CShiftHeld
{
public:
    CShiftHeld()
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        std::copy(std::begin(m_saved), std::end(m_saved), keys);
        keys[VK_SHIFT] = 0x80;
        keys[VK_LSHIFT] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~CShiftHeld() { ::SetKeyboardState(m_saved); }
    CShiftHeld(const CShiftHeld&) = delete;
    CShiftHeld& operator=(const CShiftHeld&) = delete;

private:
    BYTE m_saved[256]{};
};

// The program's item operations as far as printing goes: the options the
// dialog would ask for are answered, and each page is painted with page
// number 1 in its red channel, where the stand-in printer reads it.
class CRecordingPrintRoad final : public IImageListOperations
{
public:
    bool answer = true;
    std::vector<std::wstring> titles;
    int pages = 0;

    bool RunPrintOptions(HWND, IImage* image, const wchar_t* documentName) override
    {
        titles.emplace_back(documentName != nullptr ? documentName : L"");
        return image != nullptr && answer;
    }
    void PrintPage(HDC dc, IImage* image) override
    {
        if (image == nullptr)
            return;
        ++pages;
        const RECT page{0, 0, CStandInPrinter::kPage.cx, CStandInPrinter::kPage.cy};
        ::SetDCBrushColor(dc, RGB(1, 0, 0));
        ::FillRect(dc, &page, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    }
};

// Whether the view, painted now, shows its background colour at its centre
// and around it, where a fitted picture would lie.
bool ShowsOnlyItsBackground(CImageView& view)
{
    HWND window = view.GetHandle();
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client{};
    ::GetClientRect(window, &client);
    const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    const COLORREF background = view.GetBackgroundColor() & 0x00FFFFFF;
    CClientDC dc(window);
    for (const POINT offset : {POINT{0, 0}, POINT{-20, -20}, POINT{20, -20}, POINT{-20, 20}, POINT{20, 20}})
        if (::GetPixel(dc, centre.x + offset.x, centre.y + offset.y) != background)
            return false;
    return true;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

class FrameImageWindowHost : public frame_test::CFrameCommandsTest<CMainFrame>
{
protected:
    FrameImageWindowHost() : CFrameCommandsTest(L"FrameImageWindowHost") {}

    CMainFrame& Browsing()
    {
        CMainFrame& frame = Created();
        EXPECT_EQ(frame.OpenAddress(m_photos.Path(), nullptr, 1, 0), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.GetCount() == kPhotos; }, 5000));
        CImageWindow* window = frame.GetImageWindow();
        EXPECT_NE(window, nullptr);
        if (window != nullptr && window->GetCurrentIndex() < 0)
            window->SetCurrentIndex(0);
        return frame;
    }
    void Package(int copy, int print, int wallpaper)
    {
        m_startup.SetRunMode(CStartupOption::kImagePackage);
        COutputControlSetting& control = m_startup.GetOutputControl();
        control.SetAllowCopy(copy);
        control.SetAllowPrint(print);
        control.SetAllowSetWallpaper(wallpaper);
        control.SetAllowSave(1);
    }
    // The item's picture decoded and no task of the item under way: the
    // commands on it are enabled.
    bool Settled(int index)
    {
        return test::PumpWhileNot(
            [&] {
                CImageItem* item = m_controller.GetItem(index);
                return item != nullptr && m_controller.GetImage(index) != nullptr && !item->IsBusy();
            },
            5000);
    }
    int StateOf(UINT id)
    {
        CHostStateProbe probe(id);
        m_frame->GetImageWindow()->OnUpdateCommand(&probe, id, 0);
        return probe.enabled;
    }

    static constexpr int kPhotos = 2;
    test::CPhotoFolder m_photos{kPhotos};
};

TEST_F(FrameImageWindowHost, TheFramesGateDecidesWhatTheWindowMayDoPerRunModeAndPermission)
{
    Browsing();
    CImageWindow& window = *m_frame->GetImageWindow();
    CFrameImageWindowHost host(*m_frame);
    const struct
    {
        const char* name;
        int runMode;
        int copy, print, wallpaper;
        UINT id;
        bool permitted;
    } cases[] = {
        {"the program copies", 0, 0, 0, 0, CImageWindow::kCmdCopy, true},
        {"the program copies to a folder", 0, 0, 0, 0, CImageWindow::kCmdCopyTo, true},
        {"the program lists for the slider", 0, 0, 0, 0, 30203, true},
        {"a package with copying copies", 1, 1, 0, 0, CImageWindow::kCmdCopy, true},
        {"and copies the pixels", 1, 1, 0, 0, CImageWindow::kCmdCopyBitmap, true},
        {"a package without copying does not copy", 1, 0, 1, 1, CImageWindow::kCmdCopy, false},
        {"nor copy the pixels", 1, 0, 1, 1, CImageWindow::kCmdCopyBitmap, false},
        {"a package with printing previews", 1, 0, 1, 0, CImageWindow::kCmdPrintPreview, true},
        {"a package without printing does not", 1, 1, 0, 1, CImageWindow::kCmdPrintPreview, false},
        {"a package with the wallpaper tiles", 1, 0, 0, 1, CImageWindow::kCmdWallpaperTile, true},
        {"a package without it does not", 1, 1, 1, 0, CImageWindow::kCmdWallpaperTile, false},
        {"a package never moves out", 1, 1, 1, 1, CImageWindow::kCmdMoveTo, false},
        {"nor copies to a folder", 1, 1, 1, 1, CImageWindow::kCmdCopyTo, false},
        {"nor lists for the slider", 1, 1, 1, 1, 30203, false},
        {"nor selects in the explorer pane", 1, 1, 1, 1, CImageWindow::kCmdLocateInFolderView, false},
        {"a package renames its own", 1, 0, 0, 0, CImageWindow::kCmdRename, true},
        {"the screen saver does nothing", 2, 1, 1, 1, CImageWindow::kCmdRename, false},
        {"nor copies", 2, 1, 1, 1, CImageWindow::kCmdCopy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Package(c.copy, c.print, c.wallpaper);
        m_startup.SetRunMode(c.runMode);
        EXPECT_EQ(host.IsCommandAllowed(c.id), c.permitted);
        EXPECT_EQ(window.IsCommandPermitted(c.id), c.permitted);
        if (!c.permitted) {
            EXPECT_EQ(StateOf(c.id), 0);
        }
        EXPECT_EQ(host.IsCopyOutAllowed(), c.runMode != 1 || c.copy != 0);
    }
}

TEST_F(FrameImageWindowHost, APackageRefusesCopiesOutOfItButNotTheNormalProgram)
{
    Browsing();
    CImageWindow& window = *m_frame->GetImageWindow();
    ASSERT_GE(window.GetCurrentIndex(), 0);
    Package(0, 1, 1);
    EXPECT_EQ(window.CopyOrMoveTo(L"C:\\out", false), kResultAccessDenied);
    EXPECT_EQ(window.CopyOrMoveTo(L"C:\\out", true), kResultAccessDenied);
    // Allowed to copy, a package still never copies or moves into a folder.
    Package(1, 1, 1);
    EXPECT_EQ(window.CopyOrMoveTo(L"C:\\out", false), kResultAccessDenied);
    // The normal program gets past the gate (the test lends no item
    // operations, so nothing is copied).
    m_startup.SetRunMode(CStartupOption::kNormalProgram);
    EXPECT_NE(window.CopyOrMoveTo(L"C:\\out", false), kResultAccessDenied);
}

TEST_F(FrameImageWindowHost, AnEditorGetsNoPictureFromAPackageThatWithholdsCopying)
{
    Browsing();
    CCountingEditor editor;
    Package(0, 1, 1);
    EXPECT_EQ(m_frame->RunEditor(&editor), 0);
    EXPECT_EQ(m_frame->GetImageWindow()->RunEditor(&editor), 0);
    EXPECT_EQ(editor.sessions, 0);
    Package(1, 1, 1);
    m_frame->RunEditor(&editor);
    EXPECT_EQ(editor.sessions, 1);
    m_startup.SetRunMode(CStartupOption::kNormalProgram);
    m_frame->RunEditor(&editor);
    EXPECT_EQ(editor.sessions, 2);
}

TEST_F(FrameImageWindowHost, UpwardWithShiftHandsTheFolderToANewInstanceAsOneAddress)
{
    Browsing();
    CImageWindow& window = *m_frame->GetImageWindow();
    ASSERT_GE(window.GetCurrentIndex(), 0);
    test::CLaunchRecorder launches;
    {
        CShiftHeld shift;
        EXPECT_EQ(window.OnCommand(CImageWindow::kCmdUpward, CImageWindow::kCmdUpward, 0), 0);
    }
    ASSERT_EQ(launches.launches.size(), 1u);
    bool anySwitch = true;
    const std::vector<std::wstring> addresses =
        test::CLaunchRecorder::ReadAddresses(launches.launches[0], anySwitch);
    EXPECT_FALSE(anySwitch);
    ASSERT_EQ(addresses.size(), 1u);
    std::wstring folder = addresses[0];
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    EXPECT_EQ(::CompareStringOrdinal(folder.c_str(), -1, m_photos.Path(), -1, TRUE), CSTR_EQUAL);

    // An address shaped like a switch never reaches a new instance.
    CFrameImageWindowHost host(*m_frame);
    for (const wchar_t* address : {L"/u", L"-w", L"C:\\a\nb"})
        EXPECT_FALSE(host.OpenInNewInstance(address)) << static_cast<int>(address[0]);
    EXPECT_EQ(launches.launches.size(), 1u);
}

TEST_F(FrameImageWindowHost, PrintInTheImageViewGoesDownTheProgramsPrintRoadWhereThePackageAllowsIt)
{
    CMainFrame& frame = Browsing();
    CRecordingPrintRoad road;
    frame.SetListViewServices(&road, nullptr);
    CImageWindow& window = *frame.GetImageWindow();
    const int index = window.GetCurrentIndex();
    ASSERT_GE(index, 0);
    ASSERT_TRUE(Settled(index));
    frame.SetActiveView(frame.GetImageView());
    const std::wstring name = m_controller.GetItem(index)->GetSource()->GetName();
    const std::vector<std::string> printed{"doc " + Narrow(name), "page 1", "enddoc"};
    const struct
    {
        const char* name;
        int runMode;
        int print;
        bool answer;
        size_t asked;
        std::vector<std::string> log;
    } cases[] = {
        {"the program prints", CStartupOption::kNormalProgram, 0, true, 1, printed},
        {"the options cancelled print nothing", CStartupOption::kNormalProgram, 0, false, 1, {}},
        {"a package that lets its pictures print", CStartupOption::kImagePackage, 1, true, 1, printed},
        {"a package that withholds printing", CStartupOption::kImagePackage, 0, true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Package(1, c.print, 1);
        m_startup.SetRunMode(c.runMode);
        road.answer = c.answer;
        road.titles.clear();
        road.pages = 0;
        CStandInPrinter printer;
        CStandInPrinter::Answer ok;
        ok.ok = true;
        printer.m_answers.push_back(ok);
        Send(CImageWindow::kCmdPrint);
        ASSERT_EQ(road.titles.size(), c.asked);
        if (c.asked != 0) {
            EXPECT_EQ(road.titles[0], name) << "the options are titled with the item's name";
        }
        EXPECT_EQ(printer.m_log, c.log);
        EXPECT_EQ(road.pages, c.log.empty() ? 0 : 1);
    }
    // A refusing host never hands the road a picture, whoever asks.
    EXPECT_EQ(window.RunPrintOptions(nullptr, m_controller.GetImage(index), L"asked"), 0);
    EXPECT_TRUE(road.titles.empty());
}

TEST_F(FrameImageWindowHost, WithoutTheProgramsItemOperationsPrintShowsNothingAndPrintsNothing)
{
    CMainFrame& frame = Browsing();
    const int index = frame.GetImageWindow()->GetCurrentIndex();
    ASSERT_GE(index, 0);
    ASSERT_TRUE(Settled(index));
    frame.SetActiveView(frame.GetImageView());
    CStandInPrinter printer;
    CStandInPrinter::Answer ok;
    ok.ok = true;
    printer.m_answers.push_back(ok);
    Send(CImageWindow::kCmdPrint);
    EXPECT_TRUE(printer.m_log.empty());
    EXPECT_TRUE(printer.m_shown.empty()) << "no print dialog";
}

TEST_F(FrameImageWindowHost, CloseImageTakesTheItemsOutOfTheBrowseOneByOneAndLeavesTheirFiles)
{
    CMainFrame& frame = Browsing();
    CImageWindow& window = *frame.GetImageWindow();
    // On screen, in the image area, so what the view paints can be read.
    ::ShowWindow(frame.GetHandle(), SW_SHOWNORMAL);
    CMainSplitter& splitter = *frame.GetMainSplitter();
    if (splitter.GetImageWindowHost() != CMainSplitter::kHostImageArea)
        splitter.PlaceImageWindow(CMainSplitter::kHostImageArea, 1);
    splitter.ShowImageWindow();
    frame.UpdateLayout();
    RECT client{};
    ::GetClientRect(window.GetView()->GetHandle(), &client);
    ASSERT_GT(client.right, 80);
    ASSERT_GT(client.bottom, 80);
    frame.SetActiveView(frame.GetImageView());
    ASSERT_GE(window.GetCurrentIndex(), 0);
    ASSERT_TRUE(Settled(window.GetCurrentIndex()));
    EXPECT_FALSE(ShowsOnlyItsBackground(*window.GetView())) << "the photo is shown";
    for (int left = kPhotos; left > 0; --left) {
        SCOPED_TRACE(left);
        const int index = window.GetCurrentIndex();
        ASSERT_GE(index, 0);
        ASSERT_TRUE(Settled(index));
        const std::wstring file = m_controller.GetItem(index)->GetSource()->GetUri();
        EXPECT_EQ(StateOf(CImageWindow::kCmdCloseImage), 1);
        Send(CImageWindow::kCmdCloseImage);
        ASSERT_EQ(m_controller.GetCount(), left - 1);
        EXPECT_NE(::GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES) << "the file stays";
        for (int i = 0; i < m_controller.GetCount(); ++i)
            EXPECT_NE(std::wstring(m_controller.GetItem(i)->GetSource()->GetUri()), file);
        // The view settles on what is left once every observer has heard.
        test::PumpMessagesUntil([] { return false; }, 2);
        if (left > 1) {
            EXPECT_EQ(window.GetCurrentIndex(), 0) << "the next item is shown";
            ASSERT_NE(window.GetCurrentItem(), nullptr);
            EXPECT_STREQ(window.GetTitle().GetText(), window.GetCurrentItem()->GetSource()->GetName());
        }
    }
    // Nothing left: the window shows its empty state in a browse still open.
    EXPECT_TRUE(m_controller.IsOpen());
    EXPECT_EQ(window.GetCurrentIndex(), -1);
    EXPECT_EQ(window.GetCurrentItem(), nullptr);
    EXPECT_TRUE(window.GetTitle().IsEmpty());
    EXPECT_TRUE(ShowsOnlyItsBackground(*window.GetView()));
    EXPECT_EQ(StateOf(CImageWindow::kCmdCloseImage), 0);
    EXPECT_EQ(Send(CImageWindow::kCmdCloseImage), 0);
    EXPECT_EQ(m_controller.GetCount(), 0);
}

} // namespace
