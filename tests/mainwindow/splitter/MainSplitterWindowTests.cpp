// The main splitter on real windows at a fixed size: where the image window
// goes for each host and side, which splitters stay in the layout when panes
// come and go, the information window docked and floating, the pane sizes
// and the stored layout (values of the wrong type among them), the drop grid,
// and the drag of the image window, driven by messages and by SendInput,
// including the ends of a drag whose capture is taken away.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/folderview/FolderViewHost.h"
#include "mainwindow/splitter/MainSplitter.h"
#include "services/manager/ProviderPtrArray.h"
#include "support/PumpMessages.h"
#include "support/QuietImageWindowHost.h"
#include "support/SettingsStore.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/ImageWindowHost.h"
#include "mainwindow/floating/InformationWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Whether some window holds the desktop's update lock: a second lock fails
// while one is held (and is undone at once when it succeeded).
bool IsUpdateLocked(HWND probe)
{
    if (LockWindowUpdate(probe)) {
        LockWindowUpdate(nullptr);
        return false;
    }
    return true;
}

// A host without explorers: the folder view shows an empty bar.
class CEmptyFolderHost final : public CFolderViewHost
{
public:
    CProviderPtrArray explorers;

    const CProviderPtrArray* GetOnSiteExplorers() override { return &explorers; }
    bool IsExplorerEnabled(IExplorer*) override { return false; }
    bool CloseLocation() override { return true; }
    int OpenAddress(const wchar_t*) override { return 0; }
    bool DropIntoFolder(const wchar_t*, IDataObject*, DWORD) override { return false; }
    int PasteIntoFolder(const wchar_t*) override { return 0; }
    bool RouteImageCommand(UINT) override { return false; }
    void UpdateImageCommand(CCmdUI*) override {}
    void UpdateFrameCommand(CCmdUI*) override {}
    CImageMenuHandler* GetMenuImageHandler() override { return nullptr; }
    HWND GetMainWindow() override { return nullptr; }
    bool IsWindowScreenMode() override { return true; }
    bool WantsEdgelessPanel() override { return false; }
};

class MainSplitterTest : public ::testing::Test
{
protected:
    CImageController m_controller;
    CEmptyFolderHost m_folderHost;
    CMainFrameContext m_context;
    CTestWindow m_frame;
    std::unique_ptr<CMainSplitter> m_splitter;

    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                   nullptr));
        m_splitter = std::make_unique<CMainSplitter>(&m_controller);
        m_splitter->SetFrameContext(&m_context);
        m_splitter->SetFolderViewHost(&m_folderHost);
        ASSERT_TRUE(m_splitter->Create(&m_frame));
        m_splitter->MoveWindow(0, 0, kWidth, kHeight);
    }
    void TearDown() override
    {
        if (GetCapture() != nullptr)
            ReleaseCapture();
        m_splitter.reset();
    }

    CMainSplitter& Splitter() { return *m_splitter; }
    HWND ImageWindow() { return m_splitter->GetImageWindow()->GetHandle(); }
    HWND ImageArea() { return m_splitter->GetImageSplitter().GetHandle(); }
    HWND FolderPane() { return m_splitter->GetFolderSplitter().GetHandle(); }
    // Where a window is, in the main splitter's client (and window: it has
    // no border) coordinates.
    RECT Placed(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, *m_splitter, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    POINT Centre(const RECT& rect)
    {
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The full browser: folder view on the left, thumbnails under the image
    // window in the centre.
    void ShowAll()
    {
        ASSERT_EQ(Splitter().ShowFolderView(), 1);
        ASSERT_EQ(Splitter().ShowThumbnailView(), 1);
        ASSERT_EQ(Splitter().PlaceImageWindow(CMainSplitter::kHostImageArea, CSplitter::kTop), 1);
    }
    void Send(UINT message, WPARAM keys, POINT point)
    {
        SendMessageW(*m_splitter, message, keys, MAKELPARAM(point.x, point.y));
    }
    POINT Screen(POINT client)
    {
        ::ClientToScreen(*m_splitter, &client);
        return client;
    }
};

TEST_F(MainSplitterTest, CreationMakesThePanesAndKeepsEmptySplittersOutOfTheLayout)
{
    ASSERT_NE(ImageWindow(), nullptr);
    EXPECT_EQ(GetParent(ImageWindow()), ImageArea()) << "adopted by the image area, host 1";
    EXPECT_EQ(GetParent(ImageArea()), Splitter().GetHandle());
    EXPECT_EQ(GetParent(FolderPane()), Splitter().GetHandle());
    EXPECT_EQ(Splitter().GetCenterWindow(), nullptr);
    EXPECT_EQ(Splitter().GetPane(CSplitter::kLeft), nullptr);
    EXPECT_FALSE(IsWindowVisible(FolderPane()));
    EXPECT_FALSE(IsWindowVisible(ImageArea()));
    EXPECT_FALSE(Splitter().IsImageWindowVisible());
    EXPECT_EQ(Splitter().GetFolderView(), nullptr);
    EXPECT_EQ(Splitter().GetThumbnailView(), nullptr);
    EXPECT_EQ(Splitter().GetInformationWindow(), nullptr);
}

TEST_F(MainSplitterTest, PlacingTheImageWindowPutsItInItsHostAtTheSide)
{
    struct Case
    {
        int host, side;
        int host2, thumbnailSide, imageSide;
    };
    const Case cases[] = {
        {1, CSplitter::kTop, 1, CSplitter::kBottom, CSplitter::kBottom},
        {1, CSplitter::kLeft, 1, CSplitter::kRight, CSplitter::kBottom},
        {1, CSplitter::kBottom, 1, CSplitter::kTop, CSplitter::kBottom},
        {0, CSplitter::kBottom, 0, CSplitter::kTop, CSplitter::kBottom},
        {0, CSplitter::kRight, 0, CSplitter::kTop, CSplitter::kRight},
        // Any host but 1 is the folder pane.
        {5, CSplitter::kTop, 0, CSplitter::kTop, CSplitter::kTop},
        // Sides outside the four stand for the host's default.
        {1, 9, 1, CSplitter::kBottom, CSplitter::kTop},
        {0, -2, 0, CSplitter::kBottom, CSplitter::kBottom},
    };
    ASSERT_EQ(Splitter().ShowFolderView(), 1);
    ASSERT_EQ(Splitter().ShowThumbnailView(), 1);
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.host) + "/" + std::to_string(c.side);
        Splitter().PlaceImageWindow(c.host, c.side);
        EXPECT_EQ(Splitter().GetImageWindowHost(), c.host2) << name;
        EXPECT_TRUE(Splitter().IsImageWindowVisible()) << name;
        if (c.host2 == 1) {
            EXPECT_EQ(Splitter().GetThumbnailSide(), c.thumbnailSide) << name;
            EXPECT_EQ(GetParent(ImageWindow()), ImageArea()) << name;
            EXPECT_EQ(Splitter().GetImageSplitter().GetCenterWindow(), Splitter().GetImageWindow()) << name;
        } else {
            EXPECT_EQ(Splitter().GetImagePaneSide(), c.imageSide) << name;
            EXPECT_EQ(GetParent(ImageWindow()), FolderPane()) << name;
            EXPECT_EQ(Splitter().GetFolderSplitter().GetPane(c.imageSide), Splitter().GetImageWindow())
                << name;
            EXPECT_EQ(Splitter().GetImageSplitter().GetCenterWindow(), nullptr) << name;
        }
        // Both areas keep a window, so both stay in the layout.
        EXPECT_EQ(Splitter().GetCenterWindow(), &Splitter().GetImageSplitter()) << name;
        EXPECT_EQ(Splitter().GetPane(CSplitter::kLeft), &Splitter().GetFolderSplitter()) << name;
        const RECT image = Placed(ImageWindow());
        EXPECT_GT(image.right - image.left, 0) << name;
        EXPECT_GT(image.bottom - image.top, 0) << name;
    }
}

TEST_F(MainSplitterTest, TheImageWindowOnTopPutsTheThumbnailsUnderIt)
{
    ShowAll();
    const RECT image = Placed(ImageWindow());
    const RECT thumbnails = Placed(Splitter().GetThumbnailView()->GetHandle());
    EXPECT_LE(image.bottom, thumbnails.top) << Text(image) << " " << Text(thumbnails);
    EXPECT_EQ(image.left, thumbnails.left);
    EXPECT_EQ(thumbnails.bottom, kHeight);
}

TEST_F(MainSplitterTest, TheFolderPaneStaysWhileItHoldsTheImageWindowAndGoesWithTheLast)
{
    ShowAll();
    Splitter().PlaceImageWindow(CMainSplitter::kHostFolderPane, CSplitter::kBottom);
    ASSERT_EQ(Splitter().HideFolderView(), 1);
    EXPECT_EQ(Splitter().GetPane(CSplitter::kLeft), &Splitter().GetFolderSplitter());
    EXPECT_TRUE(IsWindowVisible(FolderPane()));
    EXPECT_TRUE(Splitter().IsImageWindowVisible());

    ASSERT_EQ(Splitter().HideImageWindow(0), 1);
    EXPECT_EQ(Splitter().GetPane(CSplitter::kLeft), nullptr);
    EXPECT_FALSE(IsWindowVisible(FolderPane()));
    EXPECT_EQ(Text(Placed(ImageArea())), Text(RECT{0, 0, kWidth, kHeight}))
        << "the image area takes its place";

    // Hides that find nothing to hide change nothing.
    EXPECT_EQ(Splitter().HideFolderView(), 0);
    Splitter().HideImageWindow(0);
    EXPECT_EQ(Splitter().HideInformationView(), 0);
    EXPECT_EQ(Text(Placed(ImageArea())), Text(RECT{0, 0, kWidth, kHeight}));

    // The thumbnails were the image area's last window.
    ASSERT_EQ(Splitter().HideThumbnailView(), 1);
    EXPECT_EQ(Splitter().GetCenterWindow(), nullptr);
    EXPECT_FALSE(IsWindowVisible(ImageArea()));
    EXPECT_EQ(Splitter().HideThumbnailView(), 0);
    // Showing again reuses the views made before.
    CThumbnailView* thumbnails = Splitter().GetThumbnailView();
    CFolderView* folders = Splitter().GetFolderView();
    ASSERT_EQ(Splitter().ShowThumbnailView(), 1);
    ASSERT_EQ(Splitter().ShowFolderView(), 1);
    EXPECT_EQ(Splitter().GetThumbnailView(), thumbnails);
    EXPECT_EQ(Splitter().GetFolderView(), folders);
    EXPECT_EQ(Splitter().GetCenterWindow(), &Splitter().GetImageSplitter());
    EXPECT_EQ(Splitter().GetPane(CSplitter::kLeft), &Splitter().GetFolderSplitter());
}

TEST_F(MainSplitterTest, TheMainViewIsTheImageViewUnlessTheThumbnailsLeadTheImageArea)
{
    EXPECT_EQ(Splitter().GetMainView(), Splitter().GetImageView()) << "no thumbnail view yet";
    ShowAll();
    EXPECT_EQ(Splitter().GetMainView(), Splitter().GetImageView()) << "image window shown in the image area";
    Splitter().PlaceImageWindow(CMainSplitter::kHostFolderPane, CSplitter::kBottom);
    EXPECT_EQ(Splitter().GetMainView(), Splitter().GetThumbnailView());
    Splitter().PlaceImageWindow(CMainSplitter::kHostImageArea, CSplitter::kTop);
    Splitter().HideImageWindow(0);
    EXPECT_EQ(Splitter().GetMainView(), Splitter().GetThumbnailView());
    Splitter().HideThumbnailView();
    EXPECT_EQ(Splitter().GetMainView(), Splitter().GetImageView());
}

TEST_F(MainSplitterTest, TheInformationWindowDocksOnTheRightAndFloatsInFullScreen)
{
    ShowAll();
    ASSERT_EQ(Splitter().ShowInformationView(), 1);
    CInformationWindow* information = Splitter().GetInformationWindow();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(Splitter().GetPane(CSplitter::kRight), information);
    EXPECT_EQ(GetParent(information->GetHandle()), Splitter().GetHandle());
    EXPECT_NE(information->GetStyle() & WS_CHILD, 0u);
    EXPECT_TRUE(Splitter().IsInformationViewVisible());
    const RECT docked = Placed(information->GetHandle());
    EXPECT_EQ(docked.right, kWidth);
    EXPECT_EQ(docked.right - docked.left, 200);

    m_context.SetScreenMode(2);
    ASSERT_EQ(Splitter().ShowInformationView(), 1);
    EXPECT_EQ(Splitter().GetInformationWindow(), information) << "made once";
    EXPECT_EQ(Splitter().GetPane(CSplitter::kRight), nullptr);
    EXPECT_NE(information->GetStyle() & WS_POPUP, 0u);
    EXPECT_TRUE(information->IsShown());

    m_context.SetScreenMode(0);
    ASSERT_EQ(Splitter().ShowInformationView(), 1);
    EXPECT_EQ(Splitter().GetPane(CSplitter::kRight), information);
    EXPECT_NE(information->GetStyle() & WS_CHILD, 0u);

    EXPECT_EQ(Splitter().HideInformationView(), 1);
    EXPECT_EQ(Splitter().GetPane(CSplitter::kRight), nullptr);
    EXPECT_FALSE(Splitter().IsInformationViewVisible());
    EXPECT_EQ(Splitter().HideInformationView(), 0);
    EXPECT_EQ(Splitter().UpdateInformationView(0), 0) << "hidden";
}

TEST_F(MainSplitterTest, PaneSizesBelowOneStandFor200)
{
    ShowAll();
    Splitter().PlaceImageWindow(CMainSplitter::kHostFolderPane, CSplitter::kBottom);
    ASSERT_EQ(Splitter().ShowInformationView(), 1);
    using Setter = void (CMainSplitter::*)(int, bool);
    using Getter = int (CMainSplitter::*)(bool&) const;
    struct Case
    {
        const char* pane;
        Setter set;
        Getter get;
    };
    const Case cases[] = {
        {"folder", &CMainSplitter::SetFolderPaneSize, &CMainSplitter::GetFolderPaneSize},
        {"information", &CMainSplitter::SetInformationPaneSize, &CMainSplitter::GetInformationPaneSize},
        {"image", &CMainSplitter::SetImagePaneSize, &CMainSplitter::GetImagePaneSize},
        {"thumbnail", &CMainSplitter::SetThumbnailPaneSize, &CMainSplitter::GetThumbnailPaneSize},
    };
    for (const Case& c : cases) {
        bool collapsed = false;
        (Splitter().*c.set)(150, true);
        EXPECT_EQ((Splitter().*c.get)(collapsed), 150) << c.pane;
        EXPECT_TRUE(collapsed) << c.pane;
        for (int size : {0, -40}) {
            (Splitter().*c.set)(size, false);
            EXPECT_EQ((Splitter().*c.get)(collapsed), 200) << c.pane << " " << size;
            EXPECT_FALSE(collapsed) << c.pane;
        }
    }
}

TEST_F(MainSplitterTest, TheLayoutIsStoredPerScreenModeAndRestoredInPlace)
{
    ShowAll();
    ASSERT_EQ(Splitter().ShowInformationView(), 1);
    CMainFrameContext stored;
    stored.SetImageViewAttach(0);
    stored.SetImageViewAlign(CSplitter::kRight);
    stored.SetImageViewPos(210);
    stored.SetImageViewShrinked(1);
    stored.SetThumbnailViewPos(120);
    stored.SetFolderViewPos(250);
    stored.SetInformationViewPos(180);
    Splitter().RestoreLayout(stored);
    EXPECT_EQ(Splitter().GetImageWindowHost(), 0);
    EXPECT_EQ(Splitter().GetImagePaneSide(), CSplitter::kRight);
    bool collapsed = false;
    EXPECT_EQ(Splitter().GetImagePaneSize(collapsed), 210);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(Splitter().GetThumbnailPaneSize(collapsed), 120);
    EXPECT_EQ(Placed(FolderPane()).right, 250);

    struct Case
    {
        int screenMode;
        bool panes, information;
    };
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const Case& c : cases) {
        CMainFrameContext context;
        Splitter().StoreLayout(context, c.screenMode);
        const CMainFrameContext defaults;
        EXPECT_EQ(context.GetImageViewPos(), c.panes ? 210 : defaults.GetImageViewPos()) << c.screenMode;
        EXPECT_EQ(context.GetImageViewShrinked(), c.panes ? 1 : defaults.GetImageViewShrinked())
            << c.screenMode;
        EXPECT_EQ(context.GetThumbnailViewPos(), c.panes ? 120 : defaults.GetThumbnailViewPos())
            << c.screenMode;
        EXPECT_EQ(context.GetFolderViewPos(), c.panes ? 250 : defaults.GetFolderViewPos()) << c.screenMode;
        EXPECT_EQ(context.GetInformationViewPos(), c.information ? 180 : defaults.GetInformationViewPos())
            << c.screenMode;
    }
}

TEST_F(MainSplitterTest, StoredLayoutValuesOfTheWrongTypeOrRangeGiveAWorkingLayout)
{
    test::CSettingsStore store(L"splitter-layout-types");
    const auto& root = store.Root();
    ASSERT_TRUE(root.SetText(nullptr, L"ImageViewAttach", L"folder"));
    ASSERT_TRUE(root.SetDword(nullptr, L"ImageViewAlign", 9));
    ASSERT_TRUE(root.SetText(nullptr, L"ImageViewPos", L"wide"));
    const uint64_t wide = 0x100000000ull;
    ASSERT_TRUE(root.SetRaw(nullptr, L"ThumbnailViewPos", REG_QWORD, &wide, sizeof(wide)));
    ASSERT_TRUE(root.SetDword(nullptr, L"FolderViewPos", static_cast<DWORD>(-30)));
    const BYTE bytes[3] = {1, 2, 3};
    ASSERT_TRUE(root.SetRaw(nullptr, L"InformationViewPos", REG_BINARY, bytes, sizeof(bytes)));
    ASSERT_TRUE(root.SetText(nullptr, L"InformationViewShrinked", L"1"));

    CMainFrameContext context;
    store.Settings().LoadLayoutSettings(0, 0, 0, context);
    ShowAll();
    ASSERT_EQ(Splitter().ShowInformationView(), 1);
    Splitter().RestoreLayout(context);

    const CMainFrameContext defaults;
    EXPECT_EQ(Splitter().GetImageWindowHost(), 1) << "the wrongly typed host keeps its default";
    EXPECT_EQ(Splitter().GetThumbnailSide(), CSplitter::kBottom) << "side 9 is the image area's default, top";
    EXPECT_TRUE(Splitter().IsImageWindowVisible());
    bool collapsed = false;
    EXPECT_EQ(Splitter().GetImagePaneSize(collapsed), defaults.GetImageViewPos());
    EXPECT_EQ(Splitter().GetThumbnailPaneSize(collapsed), defaults.GetThumbnailViewPos());
    EXPECT_EQ(Splitter().GetFolderPaneSize(collapsed), 200) << "a negative size";
    EXPECT_EQ(Splitter().GetInformationPaneSize(collapsed), defaults.GetInformationViewPos());
    EXPECT_EQ(collapsed, defaults.GetInformationViewShrinked() != 0);
    EXPECT_EQ(Splitter().GetCenterWindow(), &Splitter().GetImageSplitter());
    EXPECT_EQ(Splitter().GetPane(CSplitter::kLeft), &Splitter().GetFolderSplitter());
}

TEST_F(MainSplitterTest, TheDropGridOfThirdsOverEachHost)
{
    ShowAll();
    const RECT folder = Placed(FolderPane());
    const RECT image = Placed(ImageArea());
    const int fw = (folder.right - folder.left) / 3;
    const int iw = (image.right - image.left) / 3;
    const int ih = (image.bottom - image.top) / 3;
    struct Case
    {
        const char* where;
        POINT point;
        int host, side;
    };
    const Case cases[] = {
        {"image top middle", {image.left + iw + iw / 2, image.top + 5}, 1, CSplitter::kTop},
        {"image left middle", {image.left + 5, image.top + ih + ih / 2}, 1, CSplitter::kLeft},
        {"image right middle", {image.right - 5, image.top + ih + ih / 2}, 1, CSplitter::kRight},
        {"image bottom middle", {image.left + iw + iw / 2, image.bottom - 5}, 1, CSplitter::kBottom},
        {"image corner", {image.left + 5, image.top + 5}, 1, 4},
        {"image centre", {image.left + iw + iw / 2, image.top + ih + ih / 2}, 1, 4},
        {"folder bottom middle", {folder.left + fw + fw / 2, folder.bottom - 5}, 0, CSplitter::kBottom},
        {"folder top middle", {folder.left + fw + fw / 2, folder.top + 5}, 0, CSplitter::kTop},
        {"folder corner", {folder.right - 5, folder.bottom - 5}, 0, 4},
        {"main bar between", {folder.right + 2, 300}, 2, -1},
    };
    for (const Case& c : cases) {
        const int target = Splitter().HitTestDropTarget(c.point);
        EXPECT_EQ(target >> 16, c.host) << c.where;
        if (c.side >= 0) {
            EXPECT_EQ(target & 0xFFFF, c.side) << c.where;
        }
        RECT rect{};
        const bool isTarget = c.host <= 1 && c.side >= 0 && c.side <= 3;
        EXPECT_EQ(Splitter().GetDropRect(c.point, rect), isTarget ? 1 : 0) << c.where;
    }

    // The image area's target is where the image window would go with the
    // thumbnails on the other side: above them for the bottom-middle cell's
    // opposite, the top-middle cell.
    RECT rect{};
    ASSERT_EQ(Splitter().GetDropRect(cases[0].point, rect), 1);
    EXPECT_EQ(Text(rect), Text(Placed(ImageWindow()))) << "already there";
    ASSERT_EQ(Splitter().GetDropRect(cases[3].point, rect), 1);
    EXPECT_EQ(rect.bottom, kHeight);
    EXPECT_GT(rect.top, image.top);
    ASSERT_EQ(Splitter().GetDropRect(cases[6].point, rect), 1);
    EXPECT_EQ(rect.left, folder.left);
    EXPECT_EQ(rect.right, folder.right);
    EXPECT_EQ(rect.bottom, folder.bottom);
    EXPECT_GT(rect.top, folder.top);
}

TEST_F(MainSplitterTest, HiddenPanesAreNoDropTargets)
{
    ShowAll();
    const POINT imageMiddleTop = [&] {
        const RECT image = Placed(ImageArea());
        return POINT{(image.left + image.right) / 2, image.top + 5};
    }();
    Splitter().HideThumbnailView();
    EXPECT_EQ(Splitter().HitTestDropTarget(imageMiddleTop) >> 16, CMainSplitter::kHostNone)
        << "the image window alone in the image area";

    // The image window alone in the folder pane, the folder view hidden.
    Splitter().ShowThumbnailView();
    Splitter().PlaceImageWindow(CMainSplitter::kHostFolderPane, CSplitter::kBottom);
    Splitter().HideFolderView();
    const RECT folder = Placed(FolderPane());
    const POINT folderMiddleBottom{(folder.left + folder.right) / 2, folder.bottom - 5};
    EXPECT_EQ(Splitter().HitTestDropTarget(folderMiddleBottom) >> 16, CMainSplitter::kHostNone);
    RECT rect{};
    EXPECT_EQ(Splitter().GetDropRect(folderMiddleBottom, rect), 0);
}

TEST_F(MainSplitterTest, ADragDrawsItsFrameOnTheTargetAndPlacesTheWindowAtTheRelease)
{
    ShowAll();
    const RECT image = Placed(ImageWindow());
    const RECT area = Placed(ImageArea());
    const POINT start{image.left + 40, image.top + 5};
    Splitter().BeginImageWindowDrag(Screen(start));
    ASSERT_TRUE(Splitter().IsDragging());
    EXPECT_EQ(GetCapture(), Splitter().GetHandle());
    EXPECT_TRUE(IsUpdateLocked(m_frame));
    EXPECT_EQ(Text(Splitter().GetDragFrame()), Text(image)) << "the frame starts on the window";

    // Over no target the frame follows the pointer.
    const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    Send(WM_MOUSEMOVE, MK_LBUTTON, centre);
    RECT moved = image;
    OffsetRect(&moved, centre.x - start.x, centre.y - start.y);
    EXPECT_EQ(Text(Splitter().GetDragFrame()), Text(moved));

    // Without the left button the frame stays.
    const POINT bottomMiddle{centre.x, area.bottom - 5};
    Send(WM_MOUSEMOVE, 0, bottomMiddle);
    EXPECT_EQ(Text(Splitter().GetDragFrame()), Text(moved));

    Send(WM_MOUSEMOVE, MK_LBUTTON, bottomMiddle);
    RECT target{};
    ASSERT_EQ(Splitter().GetDropRect(bottomMiddle, target), 1);
    EXPECT_EQ(Text(Splitter().GetDragFrame()), Text(target));

    Send(WM_LBUTTONUP, 0, bottomMiddle);
    EXPECT_FALSE(Splitter().IsDragging());
    EXPECT_FALSE(IsUpdateLocked(m_frame));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Splitter().GetImageWindowHost(), 1);
    EXPECT_EQ(Splitter().GetThumbnailSide(), CSplitter::kTop) << "the image window below the thumbnails";
    EXPECT_EQ(Placed(ImageWindow()).bottom, kHeight);
}

TEST_F(MainSplitterTest, ALostCaptureACancelOrEscapeEndsTheDragWithoutMovingAnything)
{
    enum Ending
    {
        kCaptureTaken,
        kCancelMode,
        kEscape
    };
    for (const Ending ending : {kCaptureTaken, kCancelMode, kEscape}) {
        ShowAll();
        const RECT image = Placed(ImageWindow());
        const RECT folder = Placed(FolderPane());
        Splitter().BeginImageWindowDrag(Screen(POINT{image.left + 40, image.top + 5}));
        const POINT folderBottom{(folder.left + folder.right) / 2, folder.bottom - 5};
        Send(WM_MOUSEMOVE, MK_LBUTTON, folderBottom);
        ASSERT_TRUE(Splitter().IsDragging()) << ending;
        ASSERT_TRUE(IsUpdateLocked(m_frame)) << ending;
        ASSERT_EQ(GetFocus(), Splitter().GetHandle()) << "Escape must reach the splitter";

        CTestWindow popup;
        switch (ending) {
        case kCaptureTaken:
            ASSERT_TRUE(popup.CreateHidden());
            SetCapture(popup); // a pop-up or Alt+Tab takes the mouse
            ReleaseCapture();
            break;
        case kCancelMode:
            SendMessageW(Splitter(), WM_CANCELMODE, 0, 0);
            break;
        case kEscape:
            SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
            break;
        }
        EXPECT_FALSE(Splitter().IsDragging()) << ending;
        EXPECT_FALSE(Splitter().IsUpdateLocked()) << ending;
        EXPECT_FALSE(IsUpdateLocked(m_frame)) << ending << ": window updates stay locked";
        EXPECT_NE(GetCapture(), Splitter().GetHandle()) << ending;
        // A late release is no drop.
        Send(WM_LBUTTONUP, 0, folderBottom);
        EXPECT_EQ(Splitter().GetImageWindowHost(), 1) << ending;
        EXPECT_EQ(GetParent(ImageWindow()), ImageArea()) << ending;
        EXPECT_EQ(Text(Placed(ImageWindow())), Text(image)) << ending;
        // The next drag starts afresh.
        Splitter().BeginImageWindowDrag(Screen(POINT{image.left + 40, image.top + 5}));
        EXPECT_TRUE(Splitter().IsDragging()) << ending;
        Splitter().CancelImageWindowDrag();
        EXPECT_FALSE(IsUpdateLocked(m_frame)) << ending;
    }
}

TEST_F(MainSplitterTest, DestroyingTheSplitterMidDragGivesTheLockBack)
{
    ShowAll();
    const RECT image = Placed(ImageWindow());
    Splitter().BeginImageWindowDrag(Screen(POINT{image.left + 40, image.top + 5}));
    ASSERT_TRUE(IsUpdateLocked(m_frame));
    m_splitter.reset();
    EXPECT_FALSE(IsUpdateLocked(m_frame));
    EXPECT_EQ(GetCapture(), nullptr);
}

// --- the real pointer ---

void SendMouse(DWORD flags, POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

// The frame as the image window sees it, reduced to what a drag needs: the
// title strip shows, and a drag of it goes to the splitter, as the frame
// hands it on in the program.
class CDragOnlyHost final : public test::CQuietImageWindowHost
{
public:
    CMainSplitter* splitter = nullptr;

    void BeginWindowDrag(POINT screen) override
    {
        if (splitter != nullptr)
            splitter->BeginImageWindowDrag(screen);
    }
};

class MainSplitterInputTest : public MainSplitterTest
{
protected:
    CDragOnlyHost m_host;

    void SetUp() override
    {
        MainSplitterTest::SetUp();
        m_host.splitter = m_splitter.get();
        Splitter().GetImageWindow()->SetHost(&m_host);
        SetForegroundWindow(m_frame);
        ShowAll();
        UpdateWindow(m_frame);
        test::PumpMessagesUntil([] { return false; }, 2);
    }
    // Moves the pointer (button state as given) and lets the messages run
    // until the pointer is there.
    void MoveTo(POINT client, DWORD flags = 0)
    {
        const POINT screen = Screen(client);
        SendMouse(flags, screen);
        test::PumpMessagesUntil(
            [&] {
                POINT cursor{};
                GetCursorPos(&cursor);
                return cursor.x == screen.x && cursor.y == screen.y;
            },
            100);
        test::PumpMessagesUntil([] { return false; }, 2);
    }
    // Presses on the image window's title strip and pulls the pointer away
    // in steps, as a hand would, until the splitter runs the drag.
    void StartDrag()
    {
        const RECT image = Placed(ImageWindow());
        const POINT title{image.left + 60, image.top + 4};
        MoveTo(title);
        MoveTo(title, MOUSEEVENTF_LEFTDOWN);
        // The 4-pixel threshold is checked with posted messages in the image
        // window's tests: under load Wine can hand the press an older pointer
        // position, which makes a small step here unreliable.
        MoveTo(POINT{title.x + 2, title.y + 1});
        MoveTo(POINT{title.x + 12, title.y + 6});
        ASSERT_TRUE(test::PumpMessagesUntil([&] { return Splitter().IsDragging(); }, 100));
    }
};

TEST_F(MainSplitterInputTest, DraggingTheTitleStripOntoTheFolderPanePutsTheImageWindowUnderTheFolderView)
{
    StartDrag();
    EXPECT_TRUE(IsUpdateLocked(m_frame));
    const RECT folder = Placed(FolderPane());
    const POINT bottomMiddle{(folder.left + folder.right) / 2, folder.bottom - 20};
    MoveTo(POINT{bottomMiddle.x + 100, bottomMiddle.y - 100});
    MoveTo(bottomMiddle);
    // Wine may hand the splitter an older pointer position after a newer
    // one, so the frame is checked by the message-driven test; here what
    // counts is where the release puts the window.
    EXPECT_TRUE(Splitter().IsDragging());
    EXPECT_TRUE(IsUpdateLocked(m_frame));
    MoveTo(bottomMiddle, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return !Splitter().IsDragging(); }, 100));
    EXPECT_FALSE(IsUpdateLocked(m_frame));
    EXPECT_EQ(Splitter().GetImageWindowHost(), 0);
    EXPECT_EQ(Splitter().GetImagePaneSide(), CSplitter::kBottom);
    EXPECT_EQ(GetParent(ImageWindow()), FolderPane());
    const RECT image = Placed(ImageWindow());
    const RECT folderView = Placed(Splitter().GetFolderView()->GetHandle());
    EXPECT_LE(folderView.bottom, image.top) << "under the folder view";
    EXPECT_EQ(image.bottom, folder.bottom);
    EXPECT_TRUE(Splitter().IsThumbnailViewVisible()) << "the image area keeps the thumbnails";
}

TEST_F(MainSplitterInputTest, ACaptureTakenAwayMidDragLeavesNothingLockedAndTheReleaseDropsNothing)
{
    StartDrag();
    const RECT folder = Placed(FolderPane());
    const POINT bottomMiddle{(folder.left + folder.right) / 2, folder.bottom - 20};
    MoveTo(bottomMiddle);
    ASSERT_TRUE(Splitter().IsDragging());

    // Another window of the program takes the mouse (a menu, a message box).
    CTestWindow popup;
    ASSERT_TRUE(popup.Create(L"popup", WS_POPUP | WS_VISIBLE, 600, 400, 100, 100, nullptr, nullptr, nullptr));
    SetCapture(popup);
    EXPECT_FALSE(Splitter().IsDragging());
    EXPECT_FALSE(IsUpdateLocked(m_frame)) << "window updates unlocked when the capture went";
    MoveTo(bottomMiddle, MOUSEEVENTF_LEFTUP);
    ReleaseCapture();
    test::PumpMessagesUntil([] { return false; }, 2);
    EXPECT_EQ(Splitter().GetImageWindowHost(), 1);
    EXPECT_EQ(GetParent(ImageWindow()), ImageArea());
    EXPECT_FALSE(IsUpdateLocked(m_frame));

    // The window still answers the next drag.
    StartDrag();
    MoveTo(POINT{300, 300});
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(Splitter().IsDragging());
    MoveTo(POINT{300, 300}, MOUSEEVENTF_LEFTUP);
}

} // namespace
