// The main frame's operations with its window, over a real controller
// browsing generated folders: sorting and the sort after a search, moves and
// copies into folders from the image view and the thumbnail view, the print
// set-up on the stand-in printer, and the language change.
#include "base/core/Platform.h"

#include "appcore/histories/StorageFolderHistory.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/open/OpenRequest.h"
#include "browser/sorting/ItemSort.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/FrameOpenSupport.h"
#include "mainwindow/frame/FrameOperationsSupport.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/print/PrintInfo.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The notification area of a desktop without a task bar.
class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// Three photos whose names and file sizes sort in opposite orders:
// "a.jpg" is the largest, "c.jpg" the smallest.
class CSizedPhotos
{
public:
    CSizedPhotos()
    {
        EXPECT_TRUE(test::CTempFolder::WriteBytes(m_folder / L"a.jpg", test::QuadrantJpeg(240, 180)));
        EXPECT_TRUE(test::CTempFolder::WriteBytes(m_folder / L"b.jpg", test::QuadrantJpeg(120, 90)));
        EXPECT_TRUE(test::CTempFolder::WriteBytes(m_folder / L"c.jpg", test::QuadrantJpeg(40, 30)));
    }
    CString Path() const
    {
        CString path = m_folder.Path();
        path.Delete(path.GetLength() - 1, 1);
        return path;
    }
    CString File(const wchar_t* name) const { return m_folder / name; }

private:
    test::CTempFolder m_folder;
};

class FrameOperationsWindow : public ::testing::Test
{
protected:
    FrameOperationsWindow() : m_store(L"FrameOperationsWindow") {}

    void SetUp() override
    {
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_programFolder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.operations = &m_operations;
        m_operations.controller = &m_controller;
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
        m_frame = std::make_unique<test::COperationsFrame>(&m_controller, m_environment);
        ASSERT_EQ(m_frame->Create(), 1);
        m_frame->SetListViewServices(&m_items, nullptr);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->GetHandle() != nullptr)
            m_frame->DestroyWindow();
        m_frame.reset();
        m_controller.Unsubscribe(&m_log);
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // Opens the folder through the frame and waits for its search to end.
    void Browse(const CString& folder)
    {
        const int finished = m_log.searchesFinished;
        ASSERT_EQ(m_frame->OpenAddress(folder, nullptr, 0, CMainFrame::kOpenedOrdinarily), 0);
        ASSERT_TRUE(test::PumpWhileNot([&] { return m_log.searchesFinished > finished; }));
    }
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < m_controller.GetCount(); ++i)
            names.emplace_back(m_controller.GetItem(i)->GetSource()->GetName());
        return names;
    }
    int IndexOf(const wchar_t* name)
    {
        for (int i = 0; i < m_controller.GetCount(); ++i)
            if (std::wstring(m_controller.GetItem(i)->GetSource()->GetName()) == name)
                return i;
        return -1;
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_programFolder;
    test::CFakeFrameHost m_host;
    CQuietTray m_tray;
    test::CFrameRecordingOperations m_operations;
    test::CCopyingItemOperations m_items;
    test::CMessageRecorder m_boxes;
    CImageController m_controller;
    test::CControllerLog m_log;
    CMainFrame::Environment m_environment;
    std::unique_ptr<test::COperationsFrame> m_frame;
};

// --- sorting ---

TEST_F(FrameOperationsWindow, SortingTheSameKindTwiceGoesDescendingAndAThirdTimeAscendingAgain)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    ASSERT_EQ(m_controller.GetCount(), 3);
    const std::vector<std::wstring> ascending{L"a.jpg", L"b.jpg", L"c.jpg"};
    const std::vector<std::wstring> descending{L"c.jpg", L"b.jpg", L"a.jpg"};
    EXPECT_EQ(m_frame->SortBy(kSortName, 0), 0);
    EXPECT_EQ(Names(), ascending);
    EXPECT_EQ(m_frame->SortBy(kSortName, 0), 0);
    EXPECT_EQ(Names(), descending);
    EXPECT_EQ(m_frame->SortBy(kSortName, 0), 0);
    EXPECT_EQ(Names(), ascending);
    // Another kind starts ascending: the smallest file first.
    EXPECT_EQ(m_frame->SortBy(kSortFileSize, 0), 0);
    EXPECT_EQ(Names(), descending);
    EXPECT_EQ(m_frame->GetContext()->GetSortedKind(), kSortFileSize);
    int stored = -1;
    m_store.Settings().ReadInt(nullptr, L"SortOrder", &stored);
    EXPECT_EQ(stored, kSortFileSize | (1 << 16));
}

TEST_F(FrameOperationsWindow, TheImageWindowsCurrentItemStaysCurrentThroughASort)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    ASSERT_EQ(m_frame->Sort(kSortName, 0, true), 0);
    CImageWindow* window = m_frame->GetImageWindow();
    window->SetCurrentIndex(IndexOf(L"a.jpg"), true);
    ASSERT_EQ(window->GetCurrentIndex(), 0);
    ASSERT_EQ(m_frame->Sort(kSortName, 0, false), 0);
    EXPECT_EQ(window->GetCurrentIndex(), 2);
    ASSERT_NE(window->GetCurrentItem(), nullptr);
    EXPECT_STREQ(window->GetCurrentItem()->GetSource()->GetName(), L"a.jpg");
}

TEST_F(FrameOperationsWindow, NoSortLeavesTheOrderAndNoBrowseSortsNothing)
{
    EXPECT_EQ(m_frame->Sort(kSortName, 0, true), -1);
    CSizedPhotos photos;
    Browse(photos.Path());
    ASSERT_EQ(m_frame->Sort(kSortFileSize, 0, true), 0);
    const std::vector<std::wstring> before = Names();
    const size_t sorts = m_log.Calls("sorted").size();
    EXPECT_EQ(m_frame->Sort(kSortNone, 0, true), 0);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(m_log.Calls("sorted").size(), sorts);
    EXPECT_EQ(m_frame->GetContext()->GetSortedKind(), kSortNone);
}

TEST_F(FrameOperationsWindow, AutoSortSortsEveryFinishedSearchWithTheStoredOrder)
{
    CSizedPhotos photos;
    CMainFrameContext* context = m_frame->GetContext();
    context->SetSortKind(kSortFileSize);
    context->SetSortAttribute(0);
    context->SetSortAscending(true);

    const struct
    {
        int autoSort;
        std::vector<std::wstring> order;
    } cases[] = {
        {1, {L"c.jpg", L"b.jpg", L"a.jpg"}},
        {0, {L"a.jpg", L"b.jpg", L"c.jpg"}},
    };
    for (const auto& c : cases) {
        context->SetAutoSort(c.autoSort);
        Browse(photos.Path());
        if (c.autoSort == 0) {
            // Without the automatic sort the searcher's own order stays;
            // bring it to names to compare.
            m_controller.Sort(kSortName, 0, true);
        }
        EXPECT_EQ(Names(), c.order) << "AutoSort " << c.autoSort;
    }
}

// --- transfers ---

TEST_F(FrameOperationsWindow, TheThumbnailSelectionIsCopiedIntoTheFolderWhichJoinsTheHistory)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    test::CTempFolder target;
    CThumbnailView* thumbnails = m_frame->GetThumbnailView();
    ASSERT_NE(thumbnails, nullptr);
    m_frame->SetActiveView(thumbnails);
    thumbnails->SelectAll();

    EXPECT_TRUE(m_frame->TransferToFolder(target.Path(), CMainFrame::kTransferCopy));
    ASSERT_EQ(m_items.transfers.size(), 1u);
    EXPECT_TRUE(m_items.transfers[0].copy);
    EXPECT_EQ(m_items.transfers[0].positions, (std::vector<int>{0, 1, 2}));
    for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg"}) {
        EXPECT_NE(::GetFileAttributesW(target / name), INVALID_FILE_ATTRIBUTES) << name;
        EXPECT_NE(::GetFileAttributesW(photos.File(name)), INVALID_FILE_ATTRIBUTES) << name;
    }
    CString recent;
    ASSERT_TRUE(m_store.Settings().GetStorageFolderHistory()->GetAt(0, recent));
    EXPECT_STREQ(recent, target.Path());
}

TEST_F(FrameOperationsWindow, TheImageViewMovesItsCurrentImageIntoARecentFolder)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    test::CTempFolder target;
    m_store.Settings().GetStorageFolderHistory()->Add(target.Path());
    m_frame->SetActiveView(m_frame->GetImageView());
    m_frame->GetImageWindow()->SetCurrentIndex(IndexOf(L"b.jpg"), true);

    EXPECT_FALSE(m_frame->TransferToRecentFolder(3, CMainFrame::kTransferMove));
    EXPECT_TRUE(m_items.transfers.empty());
    EXPECT_TRUE(m_frame->TransferToRecentFolder(0, CMainFrame::kTransferMove));
    ASSERT_EQ(m_items.transfers.size(), 1u);
    EXPECT_FALSE(m_items.transfers[0].copy);
    EXPECT_EQ(m_items.transfers[0].positions, (std::vector<int>{IndexOf(L"b.jpg")}));
    EXPECT_NE(::GetFileAttributesW(target / L"b.jpg"), INVALID_FILE_ATTRIBUTES);
    // The view may still be reading the image it shows: the deleted name
    // goes when that read lets the file go.
    EXPECT_TRUE(test::PumpWhileNot(
        [&] { return ::GetFileAttributesW(photos.File(L"b.jpg")) == INVALID_FILE_ATTRIBUTES; }));
}

TEST_F(FrameOperationsWindow, ATransferWithoutAFolderOrAnActiveViewDoesNothing)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    test::CTempFolder target;
    m_frame->SetActiveView(m_frame->GetThumbnailView());
    m_frame->GetThumbnailView()->SelectAll();
    // The storage explorer chose nothing.
    m_frame->explorerFolders = {L""};
    EXPECT_FALSE(m_frame->TransferToExplorerFolder(0, CMainFrame::kTransferCopy));
    EXPECT_FALSE(m_frame->TransferToFolder(L"", CMainFrame::kTransferCopy));
    m_frame->SetActiveView(nullptr);
    EXPECT_FALSE(m_frame->TransferToFolder(target.Path(), CMainFrame::kTransferCopy));
    EXPECT_TRUE(m_items.transfers.empty());
    EXPECT_EQ(m_store.Settings().GetStorageFolderHistory()->GetCount(), 0);
}

TEST_F(FrameOperationsWindow, SaveAsGoesThroughTheActiveViewsItem)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    test::CFrameFakeExplorer explorer;
    m_frame->explorers[kExplorerListStorageFile] = {&explorer};
    m_frame->SetActiveView(m_frame->GetImageView());
    m_frame->GetImageWindow()->SetCurrentIndex(IndexOf(L"c.jpg"), true);
    // Save As writes the decoded picture: it waits for the view's load.
    ASSERT_TRUE(test::PumpWhileNot([&] { return m_controller.GetImage(IndexOf(L"c.jpg")) != nullptr; }));
    EXPECT_TRUE(m_frame->SaveWithExplorer(0));
    EXPECT_FALSE(m_frame->SaveWithExplorer(1));
    ASSERT_EQ(m_items.saves.size(), 1u);
    EXPECT_EQ(m_items.saves[0].first, IndexOf(L"c.jpg"));
    EXPECT_EQ(m_items.saves[0].second, static_cast<IExplorer*>(&explorer));
}

// --- printing ---

TEST_F(FrameOperationsWindow, PrintPreparationOffersTheThumbnailSelectionAndPreselectsSeveral)
{
    CStandInPrinter printer;
    {
        // Nothing browsed: nothing to print, no dialog.
        CPrintInfo job(m_frame->GetHandle());
        EXPECT_FALSE(m_frame->PreparePrint(&job));
        EXPECT_TRUE(printer.m_shown.empty());
    }
    CSizedPhotos photos;
    Browse(photos.Path());
    m_frame->GetContext()->SetShowThumbnail(1);
    m_frame->ApplyThumbnailView();
    CThumbnailView* thumbnails = m_frame->GetThumbnailView();
    ASSERT_NE(thumbnails, nullptr);
    ASSERT_TRUE(m_frame->GetMainSplitter()->IsThumbnailViewVisible());

    const struct
    {
        const char* name;
        int selected;
        bool ok;
        bool offered;
        bool preselected;
    } cases[] = {
        {"nothing selected", 0, true, false, false}, {"hidden thumbnails", -1, true, false, false},
        {"one selected", 1, true, true, false},      {"two selected", 2, true, true, true},
        {"cancelled", 2, false, true, true},
    };
    for (const auto& c : cases) {
        m_frame->GetContext()->SetShowThumbnail(c.selected < 0 ? 0 : 1);
        m_frame->ApplyThumbnailView();
        if (c.selected < 0) {
            // A selection in hidden thumbnails is not offered.
            thumbnails->SelectAll();
        } else if (c.selected == 0) {
            while (thumbnails->GetContext().GetSelectedCount() > 0)
                thumbnails->GetContext().RemoveFromSelection(thumbnails->GetSelection().GetAt(0));
        } else {
            thumbnails->SelectSingle(0, true);
            if (c.selected > 1)
                thumbnails->SelectRange(c.selected - 1);
        }
        printer.m_answers.push_back({.ok = c.ok});
        const size_t shown = printer.m_shown.size();
        CPrintInfo job(m_frame->GetHandle());
        EXPECT_EQ(m_frame->PreparePrint(&job), c.ok) << c.name;
        EXPECT_EQ(printer.m_shown.size(), shown + 1) << c.name;
        const PRINTDLGW& record = job.GetRecord();
        EXPECT_EQ(record.nMinPage, 1) << c.name;
        EXPECT_EQ(record.nMaxPage, 3) << c.name;
        EXPECT_EQ((record.Flags & PD_NOSELECTION) == 0, c.offered) << c.name;
        EXPECT_EQ((record.Flags & PD_SELECTION) != 0, c.preselected) << c.name;
        EXPECT_EQ(record.hDC != nullptr, c.ok) << c.name;
    }
}

TEST_F(FrameOperationsWindow, APrintWithoutAskingTakesTheDefaultPrinterAndAnAskingOneAlwaysShowsTheDialog)
{
    CStandInPrinter printer;
    {
        CPrintInfo job(m_frame->GetHandle());
        job.SetMinPage(4);
        job.SetMaxPage(2);
        EXPECT_TRUE(m_frame->ConfirmPrint(&job, false));
        EXPECT_TRUE(printer.m_shown.empty());
        EXPECT_EQ(printer.m_defaultQueries, 1);
        EXPECT_NE(job.GetRecord().hDC, nullptr);
        // The last page was raised to the first.
        EXPECT_EQ(job.GetMaxPage(), 4);
        // A job that has its printer keeps it without asking anyone.
        EXPECT_TRUE(m_frame->ConfirmPrint(&job, false));
        EXPECT_EQ(printer.m_defaultQueries, 1);
    }
    {
        printer.m_default = -1;
        CPrintInfo job(m_frame->GetHandle());
        EXPECT_FALSE(m_frame->ConfirmPrint(&job, false));
        EXPECT_EQ(job.GetRecord().hDC, nullptr);
    }
    {
        printer.m_default = 0;
        printer.m_answers.push_back({.ok = true});
        CPrintInfo job(m_frame->GetHandle());
        EXPECT_TRUE(m_frame->ConfirmPrint(&job, true));
        EXPECT_EQ(printer.m_shown.size(), 1u);
    }
}

// --- language ---

TEST_F(FrameOperationsWindow, ALanguageChangeRenamesEverythingAndRecordsAFailedAssociationWrite)
{
    const struct
    {
        const char* name;
        int associations;
        int iconRefreshes;
        bool failure;
    } cases[] = {
        {"written", 0, 0, false},
        {"icons changed", 1, 1, false},
        {"failed", -1, 0, true},
    };
    for (const auto& c : cases) {
        m_operations.associationAnswer = c.associations;
        m_operations.iconRefreshes = 0;
        m_operations.shortcutUpdates = 0;
        m_operations.transitionReloads = 0;
        m_host.asked.clear();
        m_store.Settings().WriteInt(nullptr, L"AssociatesFailure", 0);
        m_frame->OnLanguageChanged();
        EXPECT_EQ(m_operations.shortcutUpdates, 1) << c.name;
        EXPECT_EQ(m_operations.transitionReloads, 1) << c.name;
        EXPECT_EQ(m_operations.iconRefreshes, c.iconRefreshes) << c.name;
        int failure = -1;
        m_store.Settings().ReadInt(nullptr, L"AssociatesFailure", &failure);
        EXPECT_EQ(failure, c.failure ? 1 : 0) << c.name;
        EXPECT_EQ(m_host.asked, c.failure ? std::vector<std::wstring>{L"AssociatesFailureConfirm"}
                                          : std::vector<std::wstring>{})
            << c.name;
    }
    CString caption;
    CWindow::GetWindowTextOf(m_frame->GetHandle(), caption);
    EXPECT_STREQ(caption, m_frame->GetTitle());
    EXPECT_STREQ(m_frame->GetTrayIcon().GetRecord().szTip, m_frame->GetTitle());
}

TEST_F(FrameOperationsWindow, AnOpenWithIndexOutsideTheListRunsNothing)
{
    CSizedPhotos photos;
    Browse(photos.Path());
    EXPECT_FALSE(m_frame->RunOpenWithProgram(-1));
    EXPECT_FALSE(m_frame->RunOpenWithProgram(0));
}

} // namespace
