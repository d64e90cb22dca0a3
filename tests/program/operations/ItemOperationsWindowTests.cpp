#include "base/core/Platform.h"

#include "program/operations/BrowserItemOperations.h"
#include "program/operations/ItemFileOperations.h"
#include "program/operations/ScriptedPrompter.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "operations/async/AsyncOperationMgr.h"
#include "operations/options/MoveOption.h"
#include "operations/options/SaveTarget.h"
#include "operations/storage/StorageRoutines.h"
#include "support/DialogAutoCloser.h"
#include "browser/modified/ModifiedImageItem.h"
#include "support/FakeStorageServices.h"
#include "support/MemoryData.h"
#include "support/ScriptedDataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the storage saw of the program while it worked.
struct StorageCall
{
    GUID kind;
    std::wstring path;
    int conflictMode = -1;
    bool monitorSuspended = false;
    bool waitCursor = false;
};

class ItemOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
        test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
        test::AddTestItem(controller, L"C:\\p\\c.jpg", L"c.jpg");
        SetOperationServiceManager(&manager);
        waitCursor = LoadCursorW(nullptr, IDC_WAIT);
        ownCursor = LoadCursorW(nullptr, IDC_CROSS);
        SetCursor(ownCursor);
        manager.storage.script = [this](const GUID& kind, void* request) { return Record(kind, request); };
    }
    void TearDown() override
    {
        SetOperationServiceManager(nullptr);
        // The cursor is back and the monitor resumed on every path. A
        // progress dialog under the pointer sets its own cursor, so only the
        // paths without one compare it.
        if (!ranDialog) {
            EXPECT_EQ(GetCursor(), ownCursor);
        }
        EXPECT_FALSE(controller.IsMonitorSuspended());
    }

    int Record(const GUID& kind, void* request)
    {
        StorageCall call;
        call.kind = kind;
        call.monitorSuspended = controller.IsMonitorSuspended();
        call.waitCursor = GetCursor() == waitCursor;
        if (SameGuid(kind, IID_IMoveStorageService)) {
            call.path = static_cast<CMoveStorageParam*>(request)->sourcePath;
            call.conflictMode = static_cast<CMoveStorageParam*>(request)->conflictMode;
        } else if (SameGuid(kind, IID_IDeleteStorageService)) {
            call.path = static_cast<CDeleteStorageParam*>(request)->path;
        } else if (SameGuid(kind, IID_IRenameStorageService)) {
            call.path = static_cast<CRenameStorageParam*>(request)->path;
        } else if (SameGuid(kind, IID_ICreateStorageService)) {
            call.path = static_cast<CCreateStorageParam*>(request)->fileName;
        } else if (SameGuid(kind, IID_IUpdateStorageService)) {
            call.path = static_cast<CUpdateStorageParam*>(request)->path;
        }
        calls.push_back(call);
        return results.empty() ? kResultOk : Next();
    }
    int Next()
    {
        const int result = results.front();
        results.erase(results.begin());
        return result;
    }
    static CPositionSet Positions(std::initializer_list<int> list)
    {
        CPositionSet positions;
        for (int position : list)
            positions.Add(position);
        return positions;
    }
    void GiveImages()
    {
        for (int i = 0; i < controller.GetCount(); ++i) {
            auto* image = new CImageImpl;
            auto* raster = new CImage;
            raster->Create(4, 4, 24);
            image->SetImage(raster);
            auto data = std::make_unique<CImageData>();
            data->SetImage(image);
            controller.GetItem(i)->SetImageData(data.get());
            controller.GetItem(i)->SetImageState(kLoadStateLoaded);
            controller.GetItem(i)->SetStateFlag(kItemStateModified, true);
            decoded.push_back(std::move(data));
        }
    }

    // The decoded images' holders; declared first so that they outlive the
    // controller's items.
    std::vector<std::unique_ptr<CImageData>> decoded;
    CImageController controller;
    test::CFakeStorageManager manager;
    test::CScriptedPrompter prompter;
    std::vector<StorageCall> calls;
    // Results of the storage calls in order; 0 once they run out.
    std::vector<int> results;
    HCURSOR waitCursor = nullptr;
    HCURSOR ownCursor = nullptr;
    bool ranDialog = false;
};

TEST_F(ItemOperationsTest, DeletingThreeItemsOfWhichOneFailsReportsTheCountsAndTheErrorList)
{
    ranDialog = true;
    results = {kResultOk, kResultFileSystem, kResultOk};
    EXPECT_EQ(DeleteBrowsedItems(&controller, Positions({0, 1, 2}), true), kResultOk);
    ASSERT_EQ(calls.size(), 3u);
    for (const StorageCall& call : calls)
        EXPECT_TRUE(call.monitorSuspended);
    ASSERT_EQ(prompter.reports.size(), 1u);
    EXPECT_FALSE(prompter.reports[0].hasCaption);
    EXPECT_EQ(prompter.reports[0].text, L"2 item(s) deleted successfully; 1 item(s) failed.");
    EXPECT_EQ(prompter.reports[0].errors, std::vector<std::wstring>{L"C:\\p\\b.jpg: File system error"});
    // The change records of the two deleted items were applied.
    ASSERT_EQ(controller.GetCount(), 1);
    EXPECT_STREQ(controller.GetItem(0)->GetSource()->GetUri(), L"C:\\p\\b.jpg");
}

TEST_F(ItemOperationsTest, ACancelledDeleteAnswersCancelledAndReportsNothing)
{
    ranDialog = true;
    HANDLE pressed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    manager.storage.script = [&](const GUID& kind, void* request) {
        // The first item waits until Cancel was pressed; the operation
        // stops before the next.
        WaitForSingleObject(pressed, 10000);
        return Record(kind, request);
    };
    CDialogAutoCloser closer([&](HWND dialog) {
        CDialogAutoCloser::Press(dialog, IDCANCEL);
        SetEvent(pressed);
    });
    EXPECT_EQ(DeleteBrowsedItems(&controller, Positions({0, 1, 2}), false), kResultCancelled);
    CloseHandle(pressed);
    // Cancel may come before the worker reached the first item; either way
    // no item after it runs.
    EXPECT_LE(calls.size(), 1u);
    EXPECT_TRUE(prompter.Silent());
    EXPECT_EQ(controller.GetCount(), 3);
}

TEST_F(ItemOperationsTest, DeletingOneItemShowsTheExactErrorText)
{
    results = {kResultFileSystem};
    EXPECT_EQ(DeleteBrowsedItem(&controller, 0, nullptr, true), kResultFileSystem);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].monitorSuspended);
    EXPECT_TRUE(calls[0].waitCursor);
    EXPECT_EQ(prompter.errors,
              std::vector<std::wstring>{L"Failed to delete C:\\p\\a.jpg.\nReason: File system error."});
    EXPECT_EQ(DeleteBrowsedItem(&controller, 9, nullptr, true), kResultFail);
    EXPECT_EQ(controller.GetCount(), 3);
}

TEST_F(ItemOperationsTest, CopyingOntoAnExistingFileAsksOnceAndFollowsTheAnswer)
{
    struct Case
    {
        const char* name;
        int answer;
        int result;
        std::vector<int> modes;
        std::vector<std::wstring> errors;
        std::vector<std::wstring> infos;
    };
    const Case cases[] = {
        {"yes replaces", 1, kResultOk, {3, 1}, {}, {L"a.jpg was successfully copied to C:\\target."}},
        {"yes to all replaces", 4, kResultOk, {3, 1}, {}, {L"a.jpg was successfully copied to C:\\target."}},
        {"no is skipped",
         2,
         kResultSkipped,
         {3},
         {L"Failed to copy a.jpg to C:\\target.\nReason: Skipped."},
         {}},
        {"no to all is skipped",
         5,
         kResultSkipped,
         {3},
         {L"Failed to copy a.jpg to C:\\target.\nReason: Skipped."},
         {}},
        {"the further action", 3, kResultOk, {3, 2}, {}, {L"a.jpg was successfully copied to C:\\target."}},
        {"cancel says nothing", 7, kResultCancelled, {3}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        prompter.errors.clear();
        prompter.infos.clear();
        prompter.asked.clear();
        prompter.answers = {c.answer};
        results = {kResultUnknownValue};
        EXPECT_EQ(CopyOrMoveItem(&controller, L"C:\\target", 0, nullptr, true, false), c.result);
        std::vector<int> modes;
        for (const StorageCall& call : calls) {
            modes.push_back(call.conflictMode);
            EXPECT_TRUE(call.waitCursor);
            EXPECT_FALSE(call.monitorSuspended);
        }
        EXPECT_EQ(modes, c.modes);
        EXPECT_EQ(prompter.asked, std::vector<std::wstring>{L"a.jpg"});
        EXPECT_EQ(prompter.errors, c.errors);
        EXPECT_EQ(prompter.infos, c.infos);
    }
}

// Reads of the items' bytes, so that a move the storage cannot make goes on
// by copying and then deleting.
test::CScriptedDataProvider g_itemBytes([](const wchar_t*, IImageData** data) {
    auto* memory = new CImageDataMemory();
    const uint8_t bytes[] = {1, 2, 3};
    memory->Write(bytes, sizeof bytes);
    *data = memory;
    return kResultOk;
});

TEST_F(ItemOperationsTest, MovingOneItemSuspendsTheMonitorAndTellsFailuresInTheMoveWords)
{
    // Neither the move nor the copy it falls back to can be made.
    manager.dataProvider = &g_itemBytes;
    results = {kResultFileSystem, kResultFileSystem};
    EXPECT_EQ(CopyOrMoveItemQuietly(&controller, L"C:\\target", 1, nullptr, false), kResultFileSystem);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(SameGuid(calls[1].kind, IID_ICreateStorageService));
    for (const StorageCall& call : calls)
        EXPECT_TRUE(call.monitorSuspended);
    EXPECT_EQ(prompter.errors,
              std::vector<std::wstring>{L"Failed to move b.jpg to C:\\target.\nReason: File system error."});
    EXPECT_EQ(CopyOrMoveItem(&controller, L"C:\\target", -1, nullptr, false, false), kResultFail);
}

TEST_F(ItemOperationsTest, MovingItemsWithAFailureReportsTheMoveCounts)
{
    ranDialog = true;
    // c.jpg can be neither moved nor copied and deleted.
    manager.dataProvider = &g_itemBytes;
    results = {kResultOk, kResultOk, kResultAccessDenied, kResultAccessDenied};
    CMoveOption option;
    option.SetTargetFolder(L"C:\\target");
    option.GetSelection().SetKind(CItemSelection::kKindSelected);
    option.GetSelection().GetPositions() = Positions({0, 1, 2});
    option.SetCopy(false);
    option.SetConflictAction(kConflictActionReplace);
    EXPECT_EQ(MoveItems(&controller, option, false), kResultOk);
    for (const StorageCall& call : calls)
        EXPECT_TRUE(call.monitorSuspended);
    ASSERT_EQ(prompter.reports.size(), 1u);
    EXPECT_EQ(prompter.reports[0].text, L"2 image(s) moved successfully; 1 image(s) failed.");
    EXPECT_EQ(prompter.reports[0].errors, std::vector<std::wstring>{L"C:\\p\\c.jpg: Access Denied"});
}

TEST_F(ItemOperationsTest, ATakenNameInAMoveIsAskedThroughTheProgressDialog)
{
    ranDialog = true;
    // Every target is taken: the ask action answers -6, a chosen one works.
    manager.storage.script = [this](const GUID& kind, void* request) {
        Record(kind, request);
        return static_cast<CMoveStorageParam*>(request)->conflictMode == kConflictActionAsk
                   ? kResultUnknownValue
                   : kResultOk;
    };
    prompter.answers = {1, 5};
    CMoveOption option;
    option.SetTargetFolder(L"C:\\target");
    option.GetSelection().SetKind(CItemSelection::kKindSelected);
    option.GetSelection().GetPositions() = Positions({0, 1, 2});
    option.SetCopy(false);
    option.SetConflictAction(kConflictActionAsk);
    EXPECT_EQ(MoveItems(&controller, option, false), kResultOk);
    EXPECT_EQ(prompter.asked, (std::vector<std::wstring>{L"a.jpg", L"b.jpg"}));
    std::vector<int> modes;
    for (const StorageCall& call : calls)
        modes.push_back(call.conflictMode);
    // a: asked, replaced; b: asked, none to all; c: left.
    EXPECT_EQ(modes, (std::vector<int>{3, 1, 3, 0}));
    // The one answered No is reported as skipped, not passed over; c went
    // to the storage with the remembered action and was not asked again.
    ASSERT_EQ(prompter.reports.size(), 1u);
    EXPECT_EQ(prompter.reports[0].errors.size(), 1u);
}

TEST_F(ItemOperationsTest, CopyingItemsWithoutFailureTellsTheCountUnlessQuiet)
{
    ranDialog = true;
    CMoveOption option;
    option.SetTargetFolder(L"C:\\target");
    option.GetSelection().SetKind(CItemSelection::kKindSelected);
    option.GetSelection().GetPositions() = Positions({0, 2});
    option.SetCopy(true);
    option.SetConflictAction(kConflictActionReplace);
    EXPECT_EQ(MoveItems(&controller, option, false), kResultOk);
    for (const StorageCall& call : calls)
        EXPECT_FALSE(call.monitorSuspended);
    EXPECT_EQ(prompter.infos,
              std::vector<std::wstring>{L"2 image(s) were successfully copied to C:\\target."});
    prompter.infos.clear();
    EXPECT_EQ(MoveItems(&controller, option, true), kResultOk);
    EXPECT_TRUE(prompter.Silent());
}

TEST_F(ItemOperationsTest, ACopyOfSeveralItemsReturnsBeforeTheCopyIsDone)
{
    // Without the program's manager nothing starts.
    EXPECT_EQ(CopyOrMoveItems(&controller, L"C:\\target", Positions({0, 1}), 0, true, false), kResultFail);

    CAsyncOperationMgr asyncManager;
    asyncManager.Initialize();
    SetAsyncOperationMgr(&asyncManager);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    manager.storage.script = [&](const GUID&, void*) {
        WaitForSingleObject(release, 10000);
        return kResultOk;
    };
    EXPECT_EQ(CopyOrMoveItems(&controller, L"C:\\target", Positions({0, 1}), 0, true, false), kResultOk);
    EXPECT_TRUE(asyncManager.IsRunning());
    SetEvent(release);
    asyncManager.Shutdown();
    SetAsyncOperationMgr(nullptr);
    CloseHandle(release);
}

TEST_F(ItemOperationsTest, RenameFailuresShowTheirOwnTexts)
{
    struct Case
    {
        const char* name;
        int result;
        std::vector<std::wstring> errors;
    };
    const Case cases[] = {
        {"no storage provider",
         kResultNoStorageProvider,
         {L"Failed to rename C:\\p\\a.jpg. No storage provider was found for renaming it."}},
        {"refused name",
         kResultFileSystem,
         {L"Failed to rename C:\\p\\a.jpg with the name \"x?.jpg\". Please make sure you input a valid "
          L"name."}},
        {"cancelled", kResultCancelled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.errors.clear();
        results = {c.result};
        EXPECT_EQ(RenameItem(&controller, 0, nullptr, L"x?.jpg"), c.result);
        EXPECT_EQ(prompter.errors, c.errors);
    }
    manager.hasStorage = false;
    prompter.errors.clear();
    EXPECT_EQ(RenameItem(&controller, 0, nullptr, L"y.jpg"), kResultNoStorageProvider);
    EXPECT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(RenameItem(&controller, -1, nullptr, L"y.jpg"), kResultFail);
}

TEST_F(ItemOperationsTest, ARenameAppliesItsChangeRecord)
{
    manager.storage.script = [&](const GUID& kind, void* request) {
        auto* param = static_cast<CRenameStorageParam*>(request);
        EXPECT_STREQ(param->newFileName, L"new.jpg");
        param->update->SetUri(L"C:\\p\\new.jpg");
        param->update->SetName(L"new.jpg");
        param->update->SetMask(kUpdateUri | kUpdateName);
        return Record(kind, request);
    };
    EXPECT_EQ(RenameItem(&controller, 1, nullptr, L"new.jpg"), kResultOk);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].monitorSuspended);
    EXPECT_TRUE(calls[0].waitCursor);
    EXPECT_STREQ(controller.GetItem(1)->GetSource()->GetUri(), L"C:\\p\\new.jpg");
    EXPECT_STREQ(controller.GetItem(1)->GetSource()->GetName(), L"new.jpg");
    EXPECT_TRUE(prompter.Silent());
}

TEST_F(ItemOperationsTest, SaveAsAnswersOneOnlyWhenItSaved)
{
    GiveImages();
    CSaveTarget target;
    target.SetLocation(L"C:\\out");
    target.SetFileName(L"a.jpg");
    target.SetExtension(L"png");

    // A failure it reported answers 0, which is not a save.
    results = {kResultFileSystem};
    EXPECT_EQ(SaveItemAs(&controller, 0, target, nullptr), kSaveItemAsReported);
    EXPECT_NE(kSaveItemAsReported, kSaveItemAsSaved);
    EXPECT_EQ(prompter.errors, std::vector<std::wstring>{L"Failed to save image to C:\\out."});
    EXPECT_TRUE(prompter.infos.empty());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, L"a.png");
    EXPECT_TRUE(calls[0].waitCursor);

    prompter.errors.clear();
    EXPECT_EQ(SaveItemAs(&controller, 0, target, nullptr), kSaveItemAsSaved);
    EXPECT_EQ(prompter.infos, std::vector<std::wstring>{L"Successfully save image to C:\\out."});
    EXPECT_TRUE(prompter.errors.empty());

    prompter.infos.clear();
    results = {kResultCancelled};
    EXPECT_EQ(SaveItemAs(&controller, 0, target, nullptr), kResultCancelled);
    EXPECT_TRUE(prompter.Silent());

    manager.hasEncoder = false;
    EXPECT_EQ(SaveItemAs(&controller, 0, target, nullptr), kSaveItemAsReported);
    EXPECT_EQ(prompter.errors,
              std::vector<std::wstring>{L"No encode provider is found for the format you selected."});
    EXPECT_EQ(SaveItemAs(&controller, -1, target, nullptr), kResultFail);
}

TEST_F(ItemOperationsTest, SavingIntoAFolderTellsTheCountAndInPlaceSavesTellNothing)
{
    ranDialog = true;
    GiveImages();
    for (bool withProgress : {true, false}) {
        SCOPED_TRACE(withProgress);
        prompter.infos.clear();
        EXPECT_EQ(SaveImagesAtPositions(&controller, Positions({0, 1}), 1, L"C:\\out", withProgress),
                  kResultOk);
        EXPECT_EQ(prompter.infos, std::vector<std::wstring>{L"Save 2 images to C:\\out successfully."});
        prompter.infos.clear();
        calls.clear();
        EXPECT_EQ(SaveModifiedItems(&controller, 0, CString(), withProgress), kResultOk);
        EXPECT_EQ(calls.size(), 3u);
        for (const StorageCall& call : calls)
            EXPECT_TRUE(call.monitorSuspended);
        EXPECT_TRUE(prompter.Silent());
    }
}

TEST_F(ItemOperationsTest, SavingThreeImagesOfWhichOneFailsReportsTheSaveCounts)
{
    ranDialog = true;
    GiveImages();
    std::vector<CModifiedImageItem*> records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(controller.AddModifiedItem(controller.GetItem(i)));
        ASSERT_NE(records.back(), nullptr);
        ASSERT_TRUE(records.back()->AddState(test::MakeMemoryData("before").Get()));
    }
    results = {kResultOk, kResultFileSystem, kResultOk};
    EXPECT_EQ(SaveImagesAtPositions(&controller, Positions({0, 1, 2}), 0, CString(), true), kResultOk);
    ASSERT_EQ(prompter.reports.size(), 1u);
    EXPECT_EQ(prompter.reports[0].text, L"2 image(s) saved successfully; 1 image(s) failed.");
    EXPECT_EQ(prompter.reports[0].errors, std::vector<std::wstring>{L"C:\\p\\b.jpg: File system error"});
    // Only what was written is saved: the failed item still has edits to
    // save.
    EXPECT_FALSE(records[0]->IsDirty());
    EXPECT_TRUE(records[1]->IsDirty());
    EXPECT_FALSE(records[2]->IsDirty());
}

TEST_F(ItemOperationsTest, SavingAnItemWithoutEditsRunsNothing)
{
    EXPECT_EQ(SaveItem(&controller, 0, true), kResultOk);
    EXPECT_EQ(SaveItem(&controller, -1, true), kResultFail);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(SaveModifiedItems(&controller, 0, CString(), false), kResultOk);
    EXPECT_TRUE(calls.empty());
}

struct SheetRun
{
    int index = -2;
    int positions = -1;
    std::wstring caption;
    int startPage = -1;
    DWORD flags = 0;
    bool locked = false;
};
SheetRun g_sheet;
int g_sheetAnswer = IDOK;

int RunSheet(CImageController* controller, int index, const CPositionSet* positions, const CString& caption,
             int startPage, DWORD flags)
{
    g_sheet.index = index;
    g_sheet.positions = positions != nullptr ? positions->GetSize() : -1;
    g_sheet.caption = caption.GetText();
    g_sheet.startPage = startPage;
    g_sheet.flags = flags;
    g_sheet.locked = controller->IsLocked();
    return g_sheetAnswer;
}

TEST_F(ItemOperationsTest, ThePropertiesSheetRunsWithTheControllerLocked)
{
    FilePropertiesSheetRunner previous = SetFilePropertiesSheetRunner(&RunSheet);
    g_sheetAnswer = IDOK;
    EXPECT_EQ(ShowPropertiesOfItem(&controller, 2, 3), kResultOk);
    EXPECT_EQ(g_sheet.index, 2);
    EXPECT_EQ(g_sheet.startPage, 3);
    EXPECT_EQ(g_sheet.caption, L"Properties");
    EXPECT_EQ(g_sheet.flags, DWORD(PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP));
    EXPECT_TRUE(g_sheet.locked);
    EXPECT_FALSE(controller.IsLocked());

    // One position shows that item; several go as positions from page 0.
    EXPECT_EQ(ShowPropertiesOfPositions(&controller, Positions({1})), kResultOk);
    EXPECT_EQ(g_sheet.index, 1);
    EXPECT_EQ(ShowPropertiesOfPositions(&controller, Positions({0, 1})), kResultOk);
    EXPECT_EQ(g_sheet.positions, 2);
    EXPECT_EQ(g_sheet.startPage, 0);

    g_sheetAnswer = IDCANCEL;
    EXPECT_EQ(ShowPropertiesOfItem(&controller, 0, 0), kResultCancelled);
    EXPECT_EQ(ShowPropertiesOfPositions(&controller, CPositionSet()), kResultFail);
    EXPECT_FALSE(controller.IsLocked());
    SetFilePropertiesSheetRunner(previous);
}

} // namespace
