#include "base/core/Platform.h"

#include "browser/items/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "operations/implementers/ImplementerDelete.h"
#include "operations/implementers/ImplementerMove.h"
#include "operations/implementers/ImplementerSave.h"
#include "operations/implementers/SelectionItems.h"
#include "operations/report/OperationReport.h"
#include "services/basic/StorageProviderBasic.h"
#include "support/FakeStorageServices.h"
#include "support/ScriptedDataProvider.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct MoveCall
{
    std::wstring source;
    int conflictMode;
};

// Three items whose targets all exist: every move with the ask action
// answers -6, any other action succeeds.
class ImplementerMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::AddTestItem(controller, L"C:\\pictures\\a.jpg", L"a.jpg");
        test::AddTestItem(controller, L"C:\\pictures\\b.jpg", L"b.jpg");
        test::AddTestItem(controller, L"C:\\pictures\\c.jpg", L"c.jpg");
        manager.storage.script = [this](const GUID& kind, void* request) {
            auto* param = static_cast<CMoveStorageParam*>(request);
            calls.push_back({param->sourcePath, param->conflictMode});
            return param->conflictMode == kConflictActionAsk ? kResultUnknownValue : kResultOk;
        };
        option.SetTargetFolder(L"C:\\target");
        option.GetSelection().SetKind(CItemSelection::kKindSelected);
        for (int i = 0; i < 3; ++i)
            option.GetSelection().GetPositions().Add(i);
        option.SetCopy(true);
        option.SetConflictAction(kConflictActionAsk);
    }

    static int Answer(HWND, const wchar_t* name, bool offerToAll, void* context)
    {
        auto* self = static_cast<ImplementerMoveTest*>(context);
        self->asked.push_back(name);
        self->offered.push_back(offerToAll);
        const int answer = self->answers.empty() ? 7 : self->answers.front();
        if (!self->answers.empty())
            self->answers.erase(self->answers.begin());
        return answer;
    }

    CImageController controller;
    test::CFakeStorageManager manager;
    CMoveOption option;
    std::vector<MoveCall> calls;
    std::vector<std::wstring> asked;
    std::vector<int> answers;
    std::vector<bool> offered;
};

TEST_F(ImplementerMoveTest, EachAnswerToTheReplaceQuestionDecidesTheItemsThatFollow)
{
    struct Case
    {
        const char* name;
        std::vector<int> answers;
        int result;
        int failed;
        std::vector<std::wstring> asked;
        // Conflict modes of the calls after the asking ones, in order.
        std::vector<int> modes;
    };
    const Case cases[] = {
        {"yes each time", {1, 1, 1}, 0, 0, {L"a.jpg", L"b.jpg", L"c.jpg"}, {3, 1, 3, 1, 3, 1}},
        {"no fails each as skipped", {2, 2, 2}, 0, 3, {L"a.jpg", L"b.jpg", L"c.jpg"}, {3, 3, 3}},
        {"a new name each time", {3, 3, 3}, 0, 0, {L"a.jpg", L"b.jpg", L"c.jpg"}, {3, 2, 3, 2, 3, 2}},
        {"yes to all asks once", {4}, 0, 0, {L"a.jpg"}, {3, 1, 1, 1}},
        {"no to all skips this one and leaves the rest", {5}, 0, 1, {L"a.jpg"}, {3, 0, 0}},
        {"new names for all asks once", {6}, 0, 0, {L"a.jpg"}, {3, 2, 2, 2}},
        {"cancel stops", {7}, kResultCancelled, 0, {L"a.jpg"}, {3}},
        {"an answer out of the table cancels", {9}, kResultCancelled, 0, {L"a.jpg"}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        asked.clear();
        offered.clear();
        answers = c.answers;
        CImplementerMove operation(&controller, option, &manager);
        operation.SetQuestionHandler(&Answer, this);
        EXPECT_EQ(operation.RunDirect(), c.result);
        EXPECT_EQ(operation.GetItemCount(), 3);
        EXPECT_EQ(operation.GetFailedCount(), c.failed);
        EXPECT_EQ(operation.GetErrors().size(), static_cast<size_t>(c.failed));
        for (const COperationError& error : operation.GetErrors())
            EXPECT_STREQ(error.message, L"Skipped");
        // A to-all answer stays with the operation for what follows.
        if (c.answers.size() == 1 && c.answers[0] >= 4 && c.answers[0] <= 6) {
            EXPECT_EQ(operation.GetOption().GetConflictAction(), c.modes.back());
        }
        EXPECT_EQ(asked, c.asked);
        // The to-all answers are offered while items follow.
        for (size_t i = 0; i < offered.size(); ++i)
            EXPECT_EQ(offered[i], i + 1 < 3 || c.asked.size() < 3) << i;
        std::vector<int> modes;
        for (const MoveCall& call : calls)
            modes.push_back(call.conflictMode);
        EXPECT_EQ(modes, c.modes);
        // Records only for the items that went.
        EXPECT_EQ(operation.GetUpdates().size(), c.result == kResultOk ? 3u - c.failed : 0u);
    }
}

TEST_F(ImplementerMoveTest, TheLastItemIsAskedWithoutTheToAllAnswers)
{
    answers = {1, 1, 1};
    CImplementerMove operation(&controller, option, &manager);
    operation.SetQuestionHandler(&Answer, this);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(offered, (std::vector<bool>{true, true, false}));
}

TEST_F(ImplementerMoveTest, WithoutAQuestionHandlerATakenNameCancels)
{
    CImplementerMove operation(&controller, option, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultCancelled);
}

TEST_F(ImplementerMoveTest, FailuresAreCountedWithTheirReasonsAndTheRestGoOn)
{
    // b.jpg cannot be moved directly, and its copy through the data fails
    // too: the copy's failure is its reason.
    test::CScriptedDataProvider files([](const wchar_t*, IImageData** data) {
        *data = new CImageDataMemory();
        return kResultOk;
    });
    manager.dataProvider = &files;
    manager.storage.script = [](const GUID& kind, void* request) {
        if (SameGuid(kind, IID_ICreateStorageService))
            return kResultFileSystem;
        auto* param = static_cast<CMoveStorageParam*>(request);
        return std::wstring(param->sourcePath) == L"C:\\pictures\\b.jpg" ? kResultNotSupported : kResultOk;
    };
    option.SetConflictAction(kConflictActionReplace);
    CImplementerMove operation(&controller, option, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(operation.GetItemCount(), 3);
    EXPECT_EQ(operation.GetFailedCount(), 1);
    ASSERT_EQ(operation.GetErrors().size(), 1u);
    EXPECT_STREQ(operation.GetErrors()[0].name, L"C:\\pictures\\b.jpg");
    EXPECT_STREQ(operation.GetErrors()[0].message, L"File system error");
    EXPECT_EQ(operation.GetUpdates().size(), 2u);
}

TEST_F(ImplementerMoveTest, ACancelFromTheStorageEndsTheRunWithoutAnError)
{
    manager.storage.script = [this](const GUID&, void* request) {
        auto* param = static_cast<CMoveStorageParam*>(request);
        calls.push_back({param->sourcePath, param->conflictMode});
        return calls.size() == 2 ? kResultCancelled : kResultOk;
    };
    option.SetConflictAction(kConflictActionReplace);
    CImplementerMove operation(&controller, option, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultCancelled);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(operation.GetFailedCount(), 0);
    EXPECT_TRUE(operation.GetErrors().empty());
    EXPECT_EQ(operation.GetUpdates().size(), 1u);
}

TEST_F(ImplementerMoveTest, DescriptorsAreTakenAtSetUpAndCopiedWithoutRecords)
{
    option.SetConflictAction(kConflictActionReplace);
    option.GetSelection().GetPositions().RemoveAll();
    option.GetSelection().GetPositions().Add(2);
    option.GetSelection().GetPositions().Add(0);
    CImplementerMove operation(&controller, CMoveOption(), &manager);
    ASSERT_TRUE(operation.SetOptionsWithDescriptors(&controller, option));
    EXPECT_TRUE(operation.HasDescriptors());
    EXPECT_EQ(operation.GetItemCount(), 2);
    // Later changes of the browsed folder do not change what is copied.
    controller.RemoveAllItems();
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].source, L"C:\\pictures\\c.jpg");
    EXPECT_EQ(calls[1].source, L"C:\\pictures\\a.jpg");
    EXPECT_TRUE(operation.GetUpdates().empty());
}

TEST_F(ImplementerMoveTest, DescriptorsOfAPositionWithoutAnItemAreRefused)
{
    option.GetSelection().GetPositions().Add(9);
    CImplementerMove operation(&controller, CMoveOption(), &manager);
    EXPECT_FALSE(operation.SetOptionsWithDescriptors(&controller, option));
    EXPECT_FALSE(operation.HasDescriptors());
    EXPECT_EQ(operation.GetItemCount(), 0);
    EXPECT_FALSE(operation.SetOptionsWithDescriptors(nullptr, option));
}

TEST(ImplementerDeleteTest, PositionsWithoutAnItemAreLeftOutAndRemovalsAreRecorded)
{
    CImageController controller;
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
    test::CFakeStorageManager manager;
    std::vector<std::wstring> deleted;
    manager.storage.script = [&](const GUID& kind, void* request) {
        EXPECT_TRUE(SameGuid(kind, IID_IDeleteStorageService));
        auto* param = static_cast<CDeleteStorageParam*>(request);
        EXPECT_EQ(param->permanent, 1);
        deleted.push_back(param->path);
        return kResultOk;
    };
    CItemSelection selection;
    selection.SetKind(CItemSelection::kKindSelected);
    selection.GetPositions().Add(1);
    selection.GetPositions().Add(7);
    selection.GetPositions().Add(0);
    CImplementerDelete operation(&controller, selection, true, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(operation.GetItemCount(), 2);
    // Taken in ascending order.
    EXPECT_EQ(deleted, (std::vector<std::wstring>{L"C:\\p\\a.jpg", L"C:\\p\\b.jpg"}));
    controller.ApplyUpdates(operation.GetUpdates());
    EXPECT_EQ(controller.GetCount(), 0);
}

TEST(SelectionItemsTest, ARangeIsCutToTheItemsThereAreAndNeverCountsBelowNothing)
{
    CImageController controller;
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
    test::AddTestItem(controller, L"C:\\p\\c.jpg", L"c.jpg");
    struct Case
    {
        const char* name;
        int first;
        int last;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {"inside", 1, 2, {L"b.jpg", L"c.jpg"}},
        {"open ends reach both ends", -1, -1, {L"a.jpg", L"b.jpg", L"c.jpg"}},
        {"a last past the end stops at the last item", 1, 50, {L"b.jpg", L"c.jpg"}},
        {"wholly past the end is empty", 5, 9, {}},
        {"a first past the end with an open last is empty", 7, -1, {}},
        {"reversed is empty", 2, 1, {}},
        {"one item", 0, 0, {L"a.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemSelection selection;
        selection.SetKind(CItemSelection::kKindRange);
        selection.SetRange(CIndexRange(c.first, c.last));
        const std::vector<CItemReference> items = TakeSelectionItems(&controller, selection);
        std::vector<std::wstring> names;
        for (const CItemReference& item : items)
            names.push_back(static_cast<const wchar_t*>(item.name));
        EXPECT_EQ(names, c.names);
        // The operations count what was taken: never below nothing.
        CImplementerDelete operation(&controller, selection, true, nullptr);
        EXPECT_EQ(operation.GetItemCount(), static_cast<int>(c.names.size()));
    }
    CItemSelection selection;
    selection.SetKind(CItemSelection::kKindRange);
    EXPECT_TRUE(TakeSelectionItems(nullptr, selection).empty());
}

TEST(ImplementerDeleteTest, AnItemThatCannotGoIsReportedAndTheOthersAreStillDeleted)
{
    CImageController controller;
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
    test::AddTestItem(controller, L"C:\\p\\c.jpg", L"c.jpg");
    test::CFakeStorageManager manager;
    int calls = 0;
    manager.storage.script = [&](const GUID&, void* request) {
        ++calls;
        auto* param = static_cast<CDeleteStorageParam*>(request);
        EXPECT_EQ(param->permanent, 0);
        return std::wstring(param->path) == L"C:\\p\\b.jpg" ? kResultAccessDenied : kResultOk;
    };
    CItemSelection all;
    CImplementerDelete operation(&controller, all, false, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(operation.GetItemCount(), 3);
    EXPECT_EQ(operation.GetFailedCount(), 1);
    ASSERT_EQ(operation.GetErrors().size(), 1u);
    EXPECT_STREQ(operation.GetErrors()[0].name, L"C:\\p\\b.jpg");
    EXPECT_STREQ(operation.GetErrors()[0].message, L"Access Denied");
    EXPECT_EQ(operation.GetUpdates().size(), 2u);
    controller.ApplyUpdates(operation.GetUpdates());
    ASSERT_EQ(controller.GetCount(), 1);
    EXPECT_STREQ(controller.GetItem(0)->GetSource()->GetName(), L"b.jpg");
}

TEST(SelectionRangeTest, EachKindResolvesToAFirstIndexAndACountNeverBelowNothing)
{
    struct Case
    {
        const char* name;
        int kind;
        int from;
        int to;
        int positions;
        int items;
        int first;
        int count;
    };
    const Case cases[] = {
        {"all", CItemSelection::kKindAll, 0, 0, 0, 10, 0, 10},
        {"all of nothing", CItemSelection::kKindAll, 0, 0, 0, 0, 0, 0},
        {"positions count as listed", CItemSelection::kKindSelected, 0, 0, 4, 10, 0, 4},
        {"a range inside", CItemSelection::kKindRange, 2, 4, 0, 10, 2, 3},
        {"a range past the end is cut", CItemSelection::kKindRange, 7, 19, 0, 10, 7, 3},
        {"a range wholly past the end is empty", CItemSelection::kKindRange, 12, 19, 0, 10, 0, 0},
        {"a reversed range is empty", CItemSelection::kKindRange, 5, 2, 0, 10, 0, 0},
        {"open ends reach both ends", CItemSelection::kKindRange, -1, -1, 0, 10, 0, 10},
        {"a range over no items is empty", CItemSelection::kKindRange, 0, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemSelection selection;
        selection.SetKind(c.kind);
        selection.SetRange(CIndexRange(c.from, c.to));
        for (int i = c.positions; i > 0; --i)
            selection.GetPositions().Add(i);
        int first = -7;
        int count = -7;
        ResolveSelectionRange(selection, c.items, count, first);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(count, c.count);
        ResolveSortedSelection(selection, c.items, count, first);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(count, c.count);
        if (c.kind == CItemSelection::kKindSelected) {
            EXPECT_EQ(selection.GetPositions().GetAt(0), 1);
        }
    }
}

// The base's protected parts, opened for the tests; Execute runs the
// script given.
class COpenImplementer : public CImplementerBase
{
public:
    std::function<int(COpenImplementer&)> script;
    std::vector<int> remembered;

    ~COpenImplementer() override
    {
        Cancel();
        Join();
    }
    using CImplementerBase::AddError;
    using CImplementerBase::AskReplace;
    using CImplementerBase::ReportItemName;
    using CImplementerBase::ReportProgress;
    using CImplementerBase::ReportTransfer;
    using CImplementerBase::SetCurrentIndex;
    using CImplementerBase::SetItemCount;
    void RememberAnswer(int action) override { remembered.push_back(action); }

protected:
    int Execute() override { return script ? script(*this) : 0; }
};

TEST(ImplementerBaseTest, AStepInsideAnItemMovesTheBarWithinTheItemsShare)
{
    struct Case
    {
        const char* name;
        int items;
        int index;
        int total;
        int done;
        // -1: nothing posted.
        int percent;
    };
    const Case cases[] = {
        {"ten items, a quarter into the fourth", 10, 3, 4, 1, 32},
        {"fifty items, half into the third", 50, 2, 2, 1, 5},
        {"fifty items, the last one done", 50, 49, 1, 1, 100},
        {"fifty-one items have a share of one: nothing", 51, 3, 2, 1, -1},
        {"sixty items: nothing", 60, 2, 2, 1, -1},
        {"one item, two thirds in", 1, 0, 3, 2, 66},
        {"no total: nothing", 10, 1, 0, 5, -1},
        {"no items: nothing", 0, 0, 4, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COpenImplementer operation;
        operation.SetItemCount(c.items);
        operation.SetCurrentIndex(c.index);
        operation.OnProgress(c.total, c.done);
        CImplementerProgressRecord progress;
        const bool posted = operation.TakeProgress(progress);
        EXPECT_EQ(posted, c.percent >= 0);
        if (c.percent >= 0) {
            EXPECT_EQ(progress.total, 100);
            EXPECT_EQ(progress.done, c.percent);
        }
        // The text lines stay as they are.
        EXPECT_TRUE(progress.first.IsEmpty());
        EXPECT_TRUE(progress.second.IsEmpty());
    }
}

TEST(ImplementerBaseTest, ProgressTextsTakeTheirThreeForms)
{
    COpenImplementer operation;
    CImplementerProgressRecord progress;
    operation.ReportItemName(12, 4, L"Deleting", L"C:\\p\\e.jpg");
    ASSERT_TRUE(operation.TakeProgress(progress));
    EXPECT_STREQ(progress.first, L"Deleting 5 / 12\nC:\\p\\e.jpg");
    EXPECT_EQ(progress.done, 33);
    operation.ReportTransfer(3, 0, L"Copying", L"C:\\p\\a.jpg", L"D:\\to");
    ASSERT_TRUE(operation.TakeProgress(progress));
    EXPECT_STREQ(progress.first, L"Copying 1 / 3\nC:\\p\\a.jpg -> D:\\to");
    EXPECT_EQ(progress.done, 0);
    // Total 0 changes only the texts.
    operation.ReportProgress(0, 5, L"Reading");
    ASSERT_TRUE(operation.TakeProgress(progress));
    EXPECT_STREQ(progress.first, L"Reading");
    EXPECT_EQ(progress.total, 0);
    operation.PostProgress(0, 0, nullptr, L"second line");
    ASSERT_TRUE(operation.TakeProgress(progress));
    EXPECT_TRUE(progress.first.IsEmpty());
    EXPECT_STREQ(progress.second, L"second line");
    EXPECT_FALSE(operation.TakeProgress(progress));
}

TEST(ImplementerBaseTest, EachReplaceAnswerGivesItsActionResultAndRememberedAction)
{
    struct Case
    {
        int answer;
        int action;
        int result;
        std::vector<int> remembered;
    };
    constexpr int kUnchanged = 3;
    const Case cases[] = {
        {1, kConflictActionReplace, kResultOk, {}},
        {2, kConflictActionSkip, kResultSkipped, {}},
        {3, kConflictActionFreeName, kResultOk, {}},
        {4, kConflictActionReplace, kResultOk, {kConflictActionReplace}},
        {5, kConflictActionSkip, kResultSkipped, {kConflictActionSkip}},
        {6, kConflictActionFreeName, kResultOk, {kConflictActionFreeName}},
        {7, kUnchanged, kResultCancelled, {}},
        {0, kUnchanged, kResultCancelled, {}},
        {-1, kUnchanged, kResultCancelled, {}},
        {42, kUnchanged, kResultCancelled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        COpenImplementer operation;
        int answer = c.answer;
        operation.SetQuestionHandler(
            [](HWND, const wchar_t* name, bool, void* context) {
                EXPECT_STREQ(name, L"x.png");
                return *static_cast<int*>(context);
            },
            &answer);
        int action = kUnchanged;
        int result = 99;
        operation.script = [&](COpenImplementer& self) {
            result = self.AskReplace(L"x.png", action);
            return 0;
        };
        EXPECT_EQ(operation.RunDirect(), 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(operation.remembered, c.remembered);
    }
}

TEST(ImplementerBaseTest, EveryFailureCodeHasItsReasonText)
{
    const struct
    {
        int code;
        const wchar_t* text;
    } cases[] = {
        {kResultAccessDenied, L"Access Denied"},
        {kResultPassword, L"Access Denied"},
        {kResultCreateFailed, L"Object creation failed"},
        {kResultNoWorker, L"Object creation failed"},
        {kResultFileSystem, L"File system error"},
        {kResultCannotOpen, L"File system error"},
        {kResultNoStorageProvider, L"Cannot find storage provider"},
        {kResultNoEncodeProvider, L"Cannot find encode provider"},
        {kResultNotSupported, L"Not supported"},
        {kResultNotFound, L"Not found"},
        {kResultSkipped, L"Skipped"},
        {kResultCancelled, L"Cancelled"},
        {kResultFail, L"Unknown"},
        {kResultUnknownValue, L"Unknown"},
        {-99, L"Unknown"},
    };
    COpenImplementer operation;
    for (const auto& c : cases)
        operation.AddError(L"C:\\a.jpg", c.code);
    ASSERT_EQ(operation.GetErrors().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_STREQ(operation.GetErrors()[i].message, cases[i].text);
        EXPECT_STREQ(operation.GetErrors()[i].name, L"C:\\a.jpg");
    }
}

class CFlagController : public CImplementerController
{
public:
    bool requested = false;
    bool IsCancelRequested() override { return requested; }
    void RequestCancel() override { requested = true; }
};

TEST(ImplementerBaseTest, TheControllerPartsAnswerTheirIdentitiesAndTheCancelSource)
{
    COpenImplementer operation;
    IDataServiceController* data = operation.GetDataController();
    IDecodeServiceController* decode = operation.GetDecodeController();
    for (const GUID& iid :
         {IID_IKnown, IID_IController, IID_IInteractiveController, IID_IDataServiceController}) {
        void* part = nullptr;
        EXPECT_EQ(data->QueryInterface(iid, &part), 1);
        EXPECT_EQ(part, static_cast<void*>(data));
        EXPECT_EQ(decode->QueryInterface(iid, nullptr), 1);
    }
    void* part = nullptr;
    EXPECT_EQ(data->QueryInterface(IID_IDecodeServiceController, &part), 1);
    EXPECT_EQ(part, static_cast<void*>(decode));
    // An identity not carried: no, and the out pointer untouched.
    void* untouched = &operation;
    EXPECT_EQ(data->QueryInterface(IID_ISourceServiceController, &untouched), 0);
    EXPECT_EQ(untouched, static_cast<void*>(&operation));
    EXPECT_EQ(decode->QueryInterface(IID_IImageUpdate, nullptr), 0);

    EXPECT_EQ(data->IsSilent(), 0);
    EXPECT_EQ(data->IsCancelled(), 0);
    EXPECT_EQ(decode->IsCancelled(), 0);
    CFlagController controller;
    operation.SetController(&controller);
    operation.SetOwnerWindow(reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(decode->GetOwnerWindow(), reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(data->IsCancelled(), 0);
    controller.RequestCancel();
    EXPECT_EQ(data->IsCancelled(), 1);
    EXPECT_EQ(decode->IsCancelled(), 1);
    EXPECT_TRUE(operation.IsCancelled());
    operation.SetController(nullptr);
    EXPECT_FALSE(operation.IsCancelled());
    operation.Cancel();
    EXPECT_EQ(data->IsCancelled(), 1);
}

// Items with decoded images, as the browser keeps edited ones.
class ImplementerSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"a.png", L"b.png", L"c.png"}) {
            std::wstring uri = L"C:\\pictures\\";
            uri += name;
            test::AddTestItem(controller, uri.c_str(), name, L"bmp");
            auto* image = new CImageImpl;
            auto* raster = new CImage;
            raster->Create(4, 3, 24);
            image->SetImage(raster);
            auto data = std::make_unique<CImageData>();
            data->SetImage(image);
            CImageItem* item = controller.GetItem(controller.GetCount() - 1);
            item->SetImageData(data.get());
            item->SetImageState(kLoadStateLoaded);
            datas.push_back(std::move(data));
        }
        manager.storage.script = [this](const GUID& kind, void* request) {
            if (SameGuid(kind, IID_IUpdateStorageService)) {
                updated.push_back(static_cast<CUpdateStorageParam*>(request)->path);
                return kResultOk;
            }
            auto* param = static_cast<CCreateStorageParam*>(request);
            created.push_back({param->fileName, param->conflictMode});
            EXPECT_STREQ(param->targetFolder, L"D:\\out");
            return param->conflictMode == kConflictActionAsk ? kResultUnknownValue : kResultOk;
        };
    }
    void TearDown() override
    {
        for (int i = 0; i < controller.GetCount(); ++i)
            controller.GetItem(i)->SetImageData(nullptr);
    }

    static int Answer(HWND, const wchar_t* name, bool, void* context)
    {
        auto* self = static_cast<ImplementerSaveTest*>(context);
        self->asked.push_back(name);
        const int answer = self->answers.empty() ? 7 : self->answers.front();
        if (!self->answers.empty())
            self->answers.erase(self->answers.begin());
        return answer;
    }

    CImageController controller;
    std::vector<std::unique_ptr<CImageData>> datas;
    test::CFakeStorageManager manager;
    std::vector<std::wstring> updated;
    std::vector<MoveCall> created;
    std::vector<std::wstring> asked;
    std::vector<int> answers;
};

TEST_F(ImplementerSaveTest, InPlaceWritesEachImageOverItsItemAndPassesOverMissingPositions)
{
    CPositionSet positions;
    for (int position : {2, 8, 0})
        positions.Add(position);
    CImplementerSave operation(&controller, positions, CImplementerSave::kModeInPlace, CString(), 3, true,
                               &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(operation.GetItemCount(), 3);
    EXPECT_EQ(operation.GetFailedCount(), 0);
    EXPECT_EQ(updated, (std::vector<std::wstring>{L"C:\\pictures\\c.png", L"C:\\pictures\\a.png"}));
    EXPECT_EQ(operation.GetUpdates().size(), 2u);
}

TEST_F(ImplementerSaveTest, PositionsWhoseItemsHaveGoneFinishWithTheirCountAndNoFailure)
{
    CPositionSet positions;
    for (int position : {5, 6, -1, 9})
        positions.Add(position);
    CImplementerSave operation(&controller, positions, CImplementerSave::kModeToFolder, L"D:\\out", 3, true,
                               &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(operation.GetItemCount(), 4);
    EXPECT_EQ(operation.GetFailedCount(), 0);
    EXPECT_TRUE(created.empty());
}

TEST_F(ImplementerSaveTest, AnItemWithoutAnImageFailsWithItsAddress)
{
    controller.GetItem(1)->SetImageData(nullptr);
    CPositionSet positions;
    positions.Add(1);
    CImplementerSave operation(&controller, positions, CImplementerSave::kModeInPlace, CString(), 3, true,
                               &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(operation.GetFailedCount(), 1);
    ASSERT_EQ(operation.GetErrors().size(), 1u);
    EXPECT_STREQ(operation.GetErrors()[0].name, L"C:\\pictures\\b.png");
    EXPECT_TRUE(updated.empty());
}

TEST_F(ImplementerSaveTest, ToAFolderTheCopiesAreNamedForTheirFormatAndATakenNameIsAsked)
{
    struct Case
    {
        const char* name;
        bool interactive;
        std::vector<int> answers;
        int failed;
        std::vector<std::wstring> asked;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {"yes to all is kept", true, {4}, 0, {L"a.bmp"}, {3, 1, 1, 1}},
        {"new names for all is kept", true, {6}, 0, {L"a.bmp"}, {3, 2, 2, 2}},
        {"no fails the item only", true, {2, 1, 1}, 1, {L"a.bmp", L"b.bmp", L"c.bmp"}, {3, 3, 1, 3, 1}},
        {"cancel fails the item only", true, {7, 3, 3}, 1, {L"a.bmp", L"b.bmp", L"c.bmp"}, {3, 3, 2, 3, 2}},
        {"without progress nothing is kept",
         false,
         {4, 4, 4},
         0,
         {L"a.bmp", L"b.bmp", L"c.bmp"},
         {3, 1, 3, 1, 3, 1}},
        {"without progress no to all fails each",
         false,
         {5, 5, 5},
         3,
         {L"a.bmp", L"b.bmp", L"c.bmp"},
         {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        created.clear();
        asked.clear();
        answers = c.answers;
        CPositionSet positions;
        for (int position : {0, 1, 2})
            positions.Add(position);
        CImplementerSave operation(&controller, positions, CImplementerSave::kModeToFolder, L"D:\\out",
                                   kConflictActionAsk, c.interactive, &manager);
        operation.SetQuestionHandler(&Answer, this);
        EXPECT_EQ(operation.RunDirect(), kResultOk);
        EXPECT_EQ(operation.GetFailedCount(), c.failed);
        EXPECT_EQ(asked, c.asked);
        std::vector<int> modes;
        for (const MoveCall& call : created) {
            modes.push_back(call.conflictMode);
            EXPECT_EQ(call.source.substr(1), L".bmp");
        }
        EXPECT_EQ(modes, c.modes);
        // A copy into another folder is not a change of the browsed items.
        EXPECT_TRUE(operation.GetUpdates().empty());
    }
}

// The real file storage for every address, and reads of the disk's files;
// without the mover a copy or move takes the read, create and delete road.
class CBasicDiskManager : public test::CFakeStorageManager
{
public:
    CBasicDiskManager() : basic(new CStorageProviderBasic(nullptr)) { dataProvider = &files; }
    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID* operation) override
    {
        if (withoutMover && operation != nullptr && SameGuid(*operation, IID_IMoveStorageService))
            return nullptr;
        return basic.Get();
    }
    CKnownPtr<CStorageProviderBasic> basic;
    bool withoutMover = false;
    test::CScriptedDataProvider files{[](const wchar_t* uri, IImageData** data) {
        if (::GetFileAttributesW(uri) == INVALID_FILE_ATTRIBUTES)
            return kResultFail;
        const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(uri);
        auto* memory = new CImageDataMemory();
        memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        *data = memory;
        return kResultOk;
    }};
};

// Three pictures on disk and their items, the second of which already
// waits in the target folder with other bytes.
struct CPictureDisk
{
    using Bytes = std::vector<uint8_t>;

    CPictureDisk()
    {
        EXPECT_TRUE(::CreateDirectoryW(root / L"from", nullptr));
        EXPECT_TRUE(::CreateDirectoryW(root / L"to", nullptr));
        from = root / L"from\\";
        to = root / L"to\\";
        uint8_t seed = 1;
        for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg"}) {
            sources.push_back(test::Pattern(4000 + 31 * seed, seed));
            EXPECT_TRUE(CTempFolder::WriteBytes(In(from, name), sources.back()));
            test::AddTestItem(controller, In(from, name), name);
            ++seed;
        }
        existing = test::Pattern(777, 99);
        EXPECT_TRUE(CTempFolder::WriteBytes(In(to, L"b.jpg"), existing));
    }

    static CString In(const CString& folder, const wchar_t* name)
    {
        CString path(folder);
        path += name;
        return path;
    }
    static bool Exists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

    CTempFolder root;
    CString from;
    CString to;
    std::vector<Bytes> sources;
    Bytes existing;
    CImageController controller;
};

TEST(ImplementerDiskTest, DeletingPermanentlyOrToTheRecycleBinRemovesTheFiles)
{
    // Wine deletes either way; what counts is that the files left without
    // an error and the browser hears of each.
    CBasicDiskManager manager;
    for (bool permanent : {true, false}) {
        SCOPED_TRACE(permanent);
        CPictureDisk disk;
        CItemSelection all;
        CImplementerDelete operation(&disk.controller, all, permanent, &manager);
        EXPECT_EQ(operation.RunDirect(), kResultOk);
        EXPECT_EQ(operation.GetFailedCount(), 0);
        EXPECT_TRUE(test::ListFolder(disk.from).empty());
        EXPECT_EQ(operation.GetUpdates().size(), 3u);
        disk.controller.ApplyUpdates(operation.GetUpdates());
        EXPECT_EQ(disk.controller.GetCount(), 0);
    }
}

// Answers the replace question from a list (cancel once it is used up) and
// keeps the names asked about.
struct CAnswerList
{
    std::vector<int> answers;
    std::vector<std::wstring> asked;

    static int Answer(HWND, const wchar_t* name, bool, void* context)
    {
        auto* self = static_cast<CAnswerList*>(context);
        self->asked.push_back(name);
        if (self->answers.empty())
            return 7;
        const int answer = self->answers.front();
        self->answers.erase(self->answers.begin());
        return answer;
    }
};

TEST(ImplementerDiskTest, OnlyTheTakenNameIsAskedAboutAndEachAnswerKeepsEveryByte)
{
    struct Case
    {
        const char* name;
        int answer;
        int result;
        // The items that went, and the failed count.
        std::vector<bool> done;
        int failed;
        // What the target folder holds afterwards: names, and whether b.jpg
        // there holds the source's bytes.
        std::vector<std::wstring> listed;
        bool replaced;
    };
    const Case cases[] = {
        {"yes replaces", 1, kResultOk, {true, true, true}, 0, {L"a.jpg", L"b.jpg", L"c.jpg"}, true},
        {"no skips", 2, kResultOk, {true, false, true}, 1, {L"a.jpg", L"b.jpg", L"c.jpg"}, false},
        {"a new name keeps both",
         3,
         kResultOk,
         {true, true, true},
         0,
         {L"a.jpg", L"b - (1).jpg", L"b.jpg", L"c.jpg"},
         false},
        {"cancel ends the run", 7, kResultCancelled, {true, false, false}, 0, {L"a.jpg", L"b.jpg"}, false},
    };
    CBasicDiskManager manager;
    for (bool direct : {true, false}) {
        for (bool copy : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (direct ? " direct" : " through the data") +
                             (copy ? " copy" : " move"));
                manager.withoutMover = !direct;
                CPictureDisk disk;
                CMoveOption option;
                option.SetTargetFolder(disk.to);
                option.SetCopy(copy);
                option.SetConflictAction(kConflictActionAsk);
                CAnswerList answers{{c.answer}, {}};
                CImplementerMove operation(&disk.controller, option, &manager);
                operation.SetQuestionHandler(&CAnswerList::Answer, &answers);

                EXPECT_EQ(operation.RunDirect(), c.result);
                // Free names go without a question.
                EXPECT_EQ(answers.asked, std::vector<std::wstring>{L"b.jpg"});
                EXPECT_EQ(operation.GetFailedCount(), c.failed);
                EXPECT_EQ(test::ListFolder(disk.to), c.listed);
                EXPECT_EQ(CTempFolder::ReadBytes(CPictureDisk::In(disk.to, L"b.jpg")),
                          c.replaced ? disk.sources[1] : disk.existing);
                if (c.answer == 3) {
                    EXPECT_EQ(CTempFolder::ReadBytes(CPictureDisk::In(disk.to, L"b - (1).jpg")),
                              disk.sources[1]);
                }
                const wchar_t* names[] = {L"a.jpg", L"b.jpg", L"c.jpg"};
                size_t records = 0;
                for (size_t i = 0; i < 3; ++i) {
                    SCOPED_TRACE(i);
                    const CString source = CPictureDisk::In(disk.from, names[i]);
                    if (c.done[i] && i != 1) {
                        EXPECT_EQ(CTempFolder::ReadBytes(CPictureDisk::In(disk.to, names[i])),
                                  disk.sources[i]);
                    }
                    // A source goes only with a move that was made.
                    const bool stays = copy || !c.done[i];
                    EXPECT_EQ(CPictureDisk::Exists(source), stays);
                    if (stays) {
                        EXPECT_EQ(CTempFolder::ReadBytes(source), disk.sources[i]);
                    }
                    records += c.done[i] ? 1 : 0;
                }
                EXPECT_EQ(operation.GetUpdates().size(), records);
            }
        }
    }
}

TEST(ImplementerDiskTest, CopyingOrMovingIntoTheOwnFolderKeepsEveryFileUnderANewName)
{
    // However the folder is spelt, a file is never replaced by itself: it
    // is stored beside itself (a copy) or under the new name (a move).
    CBasicDiskManager manager;
    const wchar_t* spellings[] = {L"from\\", L"from", L"FROM\\.", L"to\\..\\from\\"};
    for (bool direct : {true, false}) {
        for (bool copy : {true, false}) {
            for (int action : {kConflictActionReplace, kConflictActionFreeName}) {
                for (const wchar_t* spelling : spellings) {
                    SCOPED_TRACE(testing::PrintToString(std::wstring(spelling)) +
                                 (direct ? " direct" : " data") + (copy ? " copy " : " move ") +
                                 std::to_string(action));
                    manager.withoutMover = !direct;
                    CPictureDisk disk;
                    CMoveOption option;
                    option.SetTargetFolder(disk.root / spelling);
                    option.SetCopy(copy);
                    option.SetConflictAction(action);
                    CImplementerMove operation(&disk.controller, option, &manager);

                    EXPECT_EQ(operation.RunDirect(), kResultOk);
                    EXPECT_EQ(operation.GetFailedCount(), 0);
                    const std::vector<std::wstring> listed = test::ListFolder(disk.from);
                    ASSERT_EQ(listed.size(), copy ? 6u : 3u);
                    const wchar_t* names[] = {L"a.jpg", L"b.jpg", L"c.jpg"};
                    for (size_t i = 0; i < 3; ++i) {
                        SCOPED_TRACE(i);
                        const CString source = CPictureDisk::In(disk.from, names[i]);
                        // A copy leaves the original; either way one more
                        // file under a new name holds the bytes.
                        EXPECT_EQ(CPictureDisk::Exists(source), copy);
                        if (copy) {
                            EXPECT_EQ(CTempFolder::ReadBytes(source), disk.sources[i]);
                        }
                        size_t holders = 0;
                        for (const std::wstring& name : listed)
                            if (name != names[i] && CTempFolder::ReadBytes(CPictureDisk::In(
                                                        disk.from, name.c_str())) == disk.sources[i])
                                ++holders;
                        EXPECT_EQ(holders, 1u);
                    }
                }
            }
        }
    }
}

TEST(OperationReportTest, TheBoxTextIsTheTextABlankLineAndOneLinePerError)
{
    const COperationErrorList errors = {{L"a.jpg", L"Skipped"}, {L"b.jpg", L"File system error"}};
    EXPECT_STREQ(BuildOperationReportText(L"1 failed.", errors),
                 L"1 failed.\r\n\r\na.jpg -> Reason: Skipped\r\nb.jpg -> Reason: File system error");
    EXPECT_STREQ(BuildOperationReportText(L"Nothing failed.", {}), L"Nothing failed.");
}

} // namespace
