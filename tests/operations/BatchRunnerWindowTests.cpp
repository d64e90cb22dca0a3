// The batch runs around their implementers: the progress step's answer, the
// change records that reach the browse even from a job cancelled part way,
// the summaries with their counts, and language texts that would read other
// arguments than the program passes.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/BatchRunners.h"
#include "browser/open/OpenRequest.h"
#include "services/model/ImageUpdate.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeStorageServices.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> g_boxes;
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_boxes.push_back(text != nullptr ? text : L"");
    return IDOK;
}

// The progress step as a script: runs the job here and answers as told.
int g_progressAnswer = IDOK;
int g_progressRuns = 0;
int ScriptedProgress(CImplementerBase& implementer, const wchar_t*)
{
    ++g_progressRuns;
    implementer.RunDirect();
    return g_progressAnswer;
}

// A job that renames its first item in the browse and then ends as told.
class CFakeRenameJob : public CImplementerBase
{
public:
    int result = kResultOk;
    CString newUri;

protected:
    int Execute() override
    {
        SetItemCount(2);
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        update->SetIndex(0);
        update->SetUri(newUri);
        update->SetMask(kUpdateUri);
        AddUpdate(update.Detach());
        return result;
    }
};

class BatchRunner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_boxes.clear();
        g_progressAnswer = IDOK;
        g_progressRuns = 0;
        MessageBoxSystem system;
        system.messageBox = &RecordBox;
        m_previousBoxes = SetMessageBoxSystem(system);
        m_previousRun = SetBatchProgressRun(&ScriptedProgress);
    }
    void TearDown() override
    {
        SetBatchProgressRun(m_previousRun);
        SetMessageBoxSystem(m_previousBoxes);
        SetAppTextModule(nullptr);
    }
    const wchar_t* FirstUri()
    {
        CImageItem* item = controller.GetItem(0);
        return item != nullptr && item->GetSource() != nullptr ? item->GetSource()->GetUri() : L"";
    }

    CImageController controller;
    MessageBoxSystem m_previousBoxes;
    BatchProgressRun m_previousRun = nullptr;
};

TEST_F(BatchRunner, TheRecordsOfAJobCancelledPartWayStillReachTheBrowse)
{
    test::AddTestItem(controller, L"C:\\pictures\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\pictures\\b.jpg", L"b.jpg");
    struct Case
    {
        int answer;
        int jobResult;
        int expected;
        bool applied;
    };
    const Case cases[] = {
        {IDOK, kResultOk, kResultOk, true},
        {IDOK, kResultCancelled, kResultCancelled, true},
        {IDCANCEL, kResultOk, kResultCancelled, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        CFakeRenameJob job;
        job.result = c.jobResult;
        wchar_t uri[64];
        swprintf(uri, 64, L"C:\\pictures\\renamed%d.jpg", n++);
        job.newUri = uri;
        const std::wstring before = FirstUri();
        g_progressAnswer = c.answer;
        EXPECT_EQ(RunBatchImplementer(job, L"Batch Rename", &controller, true), c.expected);
        EXPECT_EQ(std::wstring(FirstUri()), c.applied ? std::wstring(uri) : before);
        EXPECT_FALSE(controller.IsMonitorSuspended());
    }
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(BatchRunner, SummariesCountWhatTheJobDid)
{
    struct Case
    {
        CBatchSummary summary;
        int kind;
        const wchar_t* text;
    };
    const Case cases[] = {
        {MakeConvertSummary(0, 5, 0), CBatchSummary::kInformation, L"5 image(s) converted successfully."},
        {MakeConvertSummary(0, 5, 2), CBatchSummary::kReport,
         L"3 image(s) converted successfully; 2 image(s) failed."},
        {MakeRenameSummary(0, 4, 1), CBatchSummary::kReport,
         L"3 item(s) renamed successfully; 1 item(s) failed or not renamed."},
        {MakeRenameSummary(0, 4, 0), CBatchSummary::kInformation, L"4 item(s) renamed successfully."},
        {MakePrintSummary(0, 3, 1), CBatchSummary::kError,
         L"2 image(s) printed successfully. 1 image(s) failed."},
        {MakePrintSummary(0, 3, 0), CBatchSummary::kInformation, L"3 image(s) printed successfully."},
        {MakeEncryptSummary(true, 0, 6, 4, 2, 0), CBatchSummary::kInformation,
         L"Batch Encrypt: Total 6 file(s) processed. 4 files successfully; 2 files skipped."},
        {MakeEncryptSummary(false, 0, 6, 3, 2, 1), CBatchSummary::kReport,
         L"Batch Decrypt: Total 6 file(s) processed. 3 files successfully; 2 files skipped; 1 file(s) "
         L"failed."},
        {MakePackageSummary(0, L"C:\\out\\Trip.exe", 5, 1), CBatchSummary::kInformation,
         L"Successfully create C:\\out\\Trip.exe. \n4 image(s) packed."},
        {MakePackageSummary(-1, L"C:\\out\\Trip.exe", 5, 1), CBatchSummary::kError,
         L"Failed to create C:\\out\\Trip.exe."},
        {MakeSearchSummary(0, 2, 9), CBatchSummary::kInformation, L"2 matches found out of 9 images."},
        {MakeSearchSummary(0, 0, 9), CBatchSummary::kInformation, L"No match found out of 9 images."},
        {MakeSearchSummary(-1, 0, 9), CBatchSummary::kError, L"Error happened when searching by image size."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.summary.kind, c.kind) << c.text;
        EXPECT_STREQ(c.summary.text.GetText(), c.text);
    }
    // A job that failed as a whole is not reported as done.
    for (const CBatchSummary& failed :
         {MakeConvertSummary(kResultNoEncodeProvider, 3, 0), MakeRenameSummary(kResultFail, 3, 0),
          MakePrintSummary(kResultNotSupported, 3, 0),
          MakeEncryptSummary(true, kResultMissingArgument, 0, 0, 0, 0)})
        EXPECT_EQ(failed.kind, CBatchSummary::kError);
}

TEST_F(BatchRunner, LanguageTextsThatReadOtherArgumentsGiveWayToTheBuiltInOnes)
{
    SetAppTextModule(&test::ProgramModule());
    // The same conversions: the language's text.
    EXPECT_STREQ(LoadBatchText(kTextBatchConvert).GetText(), L"Umwandeln");
    EXPECT_STREQ(MakeConvertSummary(0, 7, 0).text.GetText(), L"7 Bilder umgewandelt.");
    // A string where the program passes a count, fewer counts, a count where
    // it passes a string: the built-in text.
    EXPECT_STREQ(MakeConvertSummary(0, 7, 2).text.GetText(),
                 L"5 image(s) converted successfully; 2 image(s) failed.");
    EXPECT_STREQ(MakeSearchSummary(0, 2, 9).text.GetText(), L"2 matches found out of 9 images.");
    EXPECT_STREQ(MakePackageSummary(-1, L"Trip.exe", 0, 0).text.GetText(), L"Failed to create Trip.exe.");
    // Texts the module does not carry: the built-in ones.
    EXPECT_STREQ(MakeRenameSummary(0, 1, 0).text.GetText(), L"1 item(s) renamed successfully.");
}

TEST_F(BatchRunner, AConvertRunShowsItsSummaryAndAReportListsTheFailures)
{
    test::CTempFolder folder;
    CImage image(3, 2, 24);
    ASSERT_EQ(EncodeImageFile(image, folder / L"a.png", L"png", 90, true), kResultOk);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"b.png", test::CTempFolder::Bytes("broken")));
    test::AddTestItem(controller, folder / L"a.png", L"a.png", L"png");
    test::AddTestItem(controller, folder / L"b.png", L"b.png", L"png");

    CBatchConvertOption option;
    option.format = L"bmp";
    option.selection.SetKind(CItemSelection::kKindSelected);
    option.selection.GetPositions().Add(0);
    EXPECT_EQ(RunBatchConvertJob(&controller, option), kResultOk);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], L"1 image(s) converted successfully.");
    EXPECT_TRUE(test::CTempFolder::ReadBytes(folder / L"a.bmp").size() > 0);

    // With a failure the report shows the counts and the failed item.
    std::wstring reported;
    CDialogAutoCloser closer([&](HWND dialog) {
        wchar_t text[512] = {};
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM lParam) {
                wchar_t part[256] = {};
                GetWindowTextW(child, part, 256);
                reinterpret_cast<std::wstring*>(lParam)->append(part);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&reported));
        (void)text;
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    option.selection.SetKind(CItemSelection::kKindAll);
    option.conflictAction = kConflictActionReplace;
    EXPECT_EQ(RunBatchConvertJob(&controller, option), kResultOk);
    EXPECT_TRUE(closer.Ran());
    EXPECT_NE(reported.find(L"1 image(s) converted successfully; 1 image(s) failed."), std::wstring::npos)
        << reported;
    EXPECT_NE(reported.find(L"b.png"), std::wstring::npos) << reported;

    // Cancelled in the progress step: no summary.
    g_boxes.clear();
    g_progressAnswer = IDCANCEL;
    EXPECT_EQ(RunBatchConvertJob(&controller, option), kResultCancelled);
    EXPECT_TRUE(g_boxes.empty());
}

// A conversion through the runner over a real browse of a real folder with
// the program's services: the folder's monitor is the only one that can list
// the files the job makes there.
class ConvertIntoTheOpenFolder : public BatchRunner
{
protected:
    ConvertIntoTheOpenFolder() : m_store(L"ConvertIntoTheOpenFolder") {}

    void SetUp() override
    {
        BatchRunner::SetUp();
        m_world.Attach(m_browse);
        m_browse.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_browse.Initialize(), 0);
        m_browse.Subscribe(&m_log);
        ASSERT_EQ(m_browse.Open(COpenRequest(m_photos.Path()), nullptr), 0);
        ASSERT_TRUE(test::PumpWhileNot([&] { return m_log.searchesFinished > 0; }));
        ASSERT_TRUE(test::PumpWhileNot([&] { return m_browse.GetMonitor().IsMonitoring(); }));
        ASSERT_EQ(m_browse.GetItemCount(), 5);
    }
    void TearDown() override
    {
        m_browse.Unsubscribe(&m_log);
        m_browse.Close();
        m_browse.Uninitialize();
        BatchRunner::TearDown();
    }
    bool Lists(const CString& path)
    {
        for (int position = 0; position < m_browse.GetItemCount(); ++position) {
            CImageItem* item = m_browse.GetItem(position);
            if (item != nullptr && item->GetSource() != nullptr &&
                _wcsicmp(item->GetSource()->GetUri(), path) == 0)
                return true;
        }
        return false;
    }
    int ListedCount(const std::vector<CString>& paths)
    {
        int listed = 0;
        for (const CString& path : paths)
            listed += Lists(path) ? 1 : 0;
        return listed;
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CPhotoFolder m_photos{5};
    test::CControllerLog m_log;
    CImageController m_browse;
};

TEST_F(ConvertIntoTheOpenFolder, EveryConvertedFileJoinsTheBrowse)
{
    const struct
    {
        const wchar_t* format;
        int conflictAction;
        const wchar_t* suffix;
    } cases[] = {
        {L"png", kConflictActionFreeName, L".png"},
        // The same names again: the free names the job picks are new files too.
        {L"png", kConflictActionFreeName, L" (2).png"},
        {L"bmp", kConflictActionReplace, L".bmp"},
    };
    int expected = 5;
    for (const auto& c : cases) {
        g_boxes.clear();
        CBatchConvertOption option;
        option.format = c.format;
        option.conflictAction = c.conflictAction;
        option.targetFolder = m_photos.Path();
        option.selection.SetKind(CItemSelection::kKindSelected);
        std::vector<CString> made;
        for (int i = 0; i < 5; ++i) {
            option.selection.GetPositions().Add(i);
            wchar_t name[32];
            swprintf(name, 32, L"IMG_%03d%ls", i + 1, c.suffix);
            made.push_back(m_photos.File(name));
        }
        const size_t addedBefore = m_log.Calls("added").size();
        EXPECT_EQ(RunBatchConvertJob(&m_browse, option), kResultOk) << c.suffix;
        ASSERT_EQ(g_boxes.size(), 1u) << c.suffix;
        EXPECT_EQ(g_boxes[0], L"5 image(s) converted successfully.") << c.suffix;
        for (const CString& path : made)
            EXPECT_NE(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << path.GetText();
        // Each new file comes in as an added item, once.
        EXPECT_TRUE(test::PumpWhileNot([&] { return ListedCount(made) == 5; }))
            << c.suffix << ": " << ListedCount(made) << " of 5 listed";
        expected += 5;
        EXPECT_GE(m_log.Calls("added").size(), addedBefore + 5) << c.suffix;
        EXPECT_EQ(m_browse.GetItemCount(), expected) << c.suffix;
    }
}

} // namespace
