#include "base/core/Platform.h"

#include "operations/implementers/ImplementerDelete.h"
#include "operations/implementers/ImplementerMove.h"
#include "operations/report/OperationReport.h"
#include "support/FakeStorageServices.h"

#include <gtest/gtest.h>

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
        self->offeredToAll = offerToAll;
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
    bool offeredToAll = false;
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
        {"no skips without failing", {2, 2, 2}, 0, 0, {L"a.jpg", L"b.jpg", L"c.jpg"}, {3, 3, 3}},
        {"yes to all asks once", {4}, 0, 0, {L"a.jpg"}, {3, 1, 1, 1}},
        {"no to all leaves the rest", {5}, 0, 0, {L"a.jpg"}, {3, 0, 0}},
        {"cancel stops", {7}, kResultCancelled, 0, {L"a.jpg"}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        asked.clear();
        answers = c.answers;
        CImplementerMove operation(&controller, option, &manager);
        operation.SetQuestionHandler(&Answer, this);
        EXPECT_EQ(operation.RunDirect(), c.result);
        EXPECT_EQ(operation.GetItemCount(), 3);
        EXPECT_EQ(operation.GetFailedCount(), c.failed);
        EXPECT_EQ(asked, c.asked);
        EXPECT_TRUE(offeredToAll);
        std::vector<int> modes;
        for (const MoveCall& call : calls)
            modes.push_back(call.conflictMode);
        EXPECT_EQ(modes, c.modes);
    }
}

TEST_F(ImplementerMoveTest, WithoutAQuestionHandlerATakenNameCancels)
{
    CImplementerMove operation(&controller, option, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultCancelled);
}

TEST_F(ImplementerMoveTest, FailuresAreCountedWithTheirReasonsAndTheRestGoOn)
{
    manager.storage.script = [](const GUID&, void* request) {
        auto* param = static_cast<CMoveStorageParam*>(request);
        return std::wstring(param->sourcePath) == L"C:\\pictures\\b.jpg" ? kResultFileSystem : kResultOk;
    };
    option.SetConflictAction(kConflictActionReplace);
    CImplementerMove operation(&controller, option, &manager);
    EXPECT_EQ(operation.RunDirect(), kResultOk);
    EXPECT_EQ(operation.GetItemCount(), 3);
    EXPECT_EQ(operation.GetFailedCount(), 1);
    ASSERT_EQ(operation.GetErrors().size(), 1u);
    EXPECT_STREQ(operation.GetErrors()[0].name, L"b.jpg");
    EXPECT_STREQ(operation.GetErrors()[0].message, L"File system error");
    EXPECT_EQ(operation.GetUpdates().size(), 2u);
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
    EXPECT_EQ(deleted, (std::vector<std::wstring>{L"C:\\p\\b.jpg", L"C:\\p\\a.jpg"}));
    controller.ApplyUpdates(operation.GetUpdates());
    EXPECT_EQ(controller.GetCount(), 0);
}

TEST(OperationReportTest, TheBoxTextIsTheTextABlankLineAndOneLinePerError)
{
    const COperationErrorList errors = {{L"a.jpg", L"Skipped"}, {L"b.jpg", L"File system error"}};
    EXPECT_STREQ(BuildOperationReportText(L"1 failed.", errors),
                 L"1 failed.\r\n\r\na.jpg: Skipped\r\nb.jpg: File system error");
    EXPECT_STREQ(BuildOperationReportText(L"Nothing failed.", {}), L"Nothing failed.");
}

} // namespace
