// The list view's rename, delete and move reaching a recording storage
// provider through the real item operations: what the view refuses never
// reaches the storage, and the controller stays locked while a delete runs.
#include "base/core/Platform.h"

#include "program/operations/ListViewOperations.h"
#include "program/operations/ScriptedPrompter.h"
#include "browser/listview/ListViewKeysFixture.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageSourceLocalFile.h"
#include "support/FakeStorageServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program's object as far as this library goes, with the question
// answered yes.
class CConfirmingOperations : public CListViewOperations
{
public:
    bool Confirm(HWND, const wchar_t*, const wchar_t*, UINT) override { return true; }
};

struct StorageCall
{
    std::string kind;
    std::wstring path;
    std::wstring newName;
    int permanent = -1;
    bool locked = false;
};

class ListViewOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sources.provider.resolvedText = L"C:\\p";
        m_controller.SetServiceManager(&m_sources);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:p"), nullptr), 0);
        for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg"}) {
            const std::wstring uri = std::wstring(L"C:\\p\\") + name;
            test::AddTestItem(m_controller, uri.c_str(), name);
        }
        SetOperationServiceManager(&m_storage);
        m_storage.storage.script = [this](const GUID& kind, void* request) { return Record(kind, request); };
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 0, 0, 1000, 800, nullptr, nullptr, nullptr));
        m_view = std::make_unique<test::CKeysListView>(&m_controller);
        m_view->GetContext().SetShowUri(1);
        m_view->SetOperations(&m_operations);
        ASSERT_TRUE(m_view->Create(m_parent));
        ::MoveWindow(*m_view, 0, 0, 1000, 800, FALSE);
        m_view->Relayout();
    }
    void TearDown() override
    {
        m_view.reset();
        SetOperationServiceManager(nullptr);
    }

    int Record(const GUID& kind, void* request)
    {
        StorageCall call;
        call.locked = m_controller.IsLocked();
        if (SameGuid(kind, IID_IRenameStorageService)) {
            auto* param = static_cast<CRenameStorageParam*>(request);
            call.kind = "rename";
            call.path = param->path;
            call.newName = param->newFileName;
        } else if (SameGuid(kind, IID_IDeleteStorageService)) {
            auto* param = static_cast<CDeleteStorageParam*>(request);
            call.kind = "delete";
            call.path = param->path;
            call.permanent = param->permanent;
        } else if (SameGuid(kind, IID_IMoveStorageService)) {
            call.kind = "move";
            call.path = static_cast<CMoveStorageParam*>(request)->sourcePath;
        } else {
            call.kind = "other";
        }
        m_calls.push_back(call);
        return kResultOk;
    }

    test::CFakeSourceManager m_sources;
    test::CKeysController m_controller;
    test::CFakeStorageManager m_storage;
    test::CScriptedPrompter m_prompter;
    CConfirmingOperations m_operations;
    CTestWindow m_parent;
    std::unique_ptr<test::CKeysListView> m_view;
    std::vector<StorageCall> m_calls;
};

TEST_F(ListViewOperationsTest, ATypedNameWithASeparatorNeverReachesTheStorage)
{
    test::CRecordedBoxes boxes;
    const wchar_t* refused[] = {
        L"..\\..\\Windows\\a.jpg", L"sub\\a.jpg", L"D:\\a.jpg", L"x/y.jpg", L"..", L".", L""};
    for (const wchar_t* name : refused) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(m_calls.size()));
        EXPECT_FALSE(m_view->SetItemName(0, name));
    }
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(boxes.Texts().size(), std::size(refused));

    EXPECT_TRUE(m_view->SetItemName(0, L"beach.jpg"));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].kind, "rename");
    EXPECT_EQ(m_calls[0].path, L"C:\\p\\a.jpg");
    EXPECT_EQ(m_calls[0].newName, L"beach.jpg");
}

TEST_F(ListViewOperationsTest, DeleteRunsWithTheControllerLockedAndReleasesIt)
{
    m_view->SelectSingle(2, true);
    m_view->ToggleItem(0, false);
    ::SendMessageW(*m_view, WM_COMMAND, CImageListView::kCmdDelete, 0);
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].path, L"C:\\p\\a.jpg");
    EXPECT_EQ(m_calls[1].path, L"C:\\p\\c.jpg");
    for (const StorageCall& call : m_calls) {
        EXPECT_EQ(call.kind, "delete");
        EXPECT_TRUE(call.locked);
        // Without Shift the items go to the recycle bin.
        EXPECT_EQ(call.permanent, 0);
    }
    EXPECT_FALSE(m_controller.IsLocked());
}

} // namespace
