// The DDE server against a client program in a second process, as the
// shell talks to it: connects, executes and disconnects, one conversation
// or several at once, before and after the main window exists.
#include "base/core/Platform.h"

#include "program/dde/DdeMgr.h"
#include "appcore/settings/AppContext.h"
#include "support/DdeClientRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Locations = std::vector<std::wstring>;

Locations ToVector(const CStringArray& items)
{
    Locations result;
    for (int i = 0; i < items.GetSize(); ++i)
        result.emplace_back(items[i].GetText());
    return result;
}

class CRecordingTarget : public IDdeOpenTarget
{
public:
    bool created = true;
    bool busy = false;
    std::vector<Locations> opened;
    std::vector<Locations> pending;

    bool IsMainWindowCreated() override { return created; }
    bool IsBusy() override { return busy; }
    void OpenItems(const CStringArray& locations) override { opened.push_back(ToVector(locations)); }
    void SetPendingOpenItems(const CStringArray& locations) override
    {
        pending.push_back(ToVector(locations));
    }
};

class DdeServerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_server.Start(), 0); }

    std::vector<std::string> Run(const std::vector<std::wstring>& actions)
    {
        return test::RunDdeClient(PIXAVON_TEST_DDE_CLIENT, m_folder / L"results.txt", actions);
    }

    test::CTempFolder m_folder;
    CRecordingTarget m_target;
    CDdeMgr m_server{&m_target};
};

using Lines = std::vector<std::string>;

TEST_F(DdeServerTest, TheServiceIsAcceptedInAnyLetterCaseWithAnyTopic)
{
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"connect:PixAvon:anything", L"close:0", L"close:1"}),
              (Lines{"connect 1", "connect 1", "close 1", "close 1"}));
    EXPECT_EQ(m_server.GetConnectionCount(), 0);
    EXPECT_TRUE(m_target.opened.empty());
}

TEST_F(DdeServerTest, ABusyMainWindowRefusesSoTheShellStartsAnotherInstance)
{
    m_target.busy = true;
    EXPECT_EQ(Run({L"connect:pixavon:Open"}), (Lines{"connect 0"}));
    EXPECT_EQ(m_server.GetConnectionCount(), 0);
    // Before the main window exists there is nothing to be busy with.
    m_target.created = false;
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"close:0"}), (Lines{"connect 1", "close 1"}));
}

TEST_F(DdeServerTest, AnExecutedPathIsReportedProcessedAndOpenedAtTheDisconnect)
{
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"exec:0:C:\\pictures\\a b.jpg", L"close:0"}),
              (Lines{"connect 1", "exec 1", "close 1"}));
    EXPECT_EQ(m_target.opened, (std::vector<Locations>{{L"C:\\pictures\\a b.jpg"}}));
    EXPECT_TRUE(m_server.GetQueue().GetSize() == 0);
}

TEST_F(DdeServerTest, AnEmptyExecuteIsNotProcessedAndOpensNothing)
{
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"exec:0:", L"close:0"}),
              (Lines{"connect 1", "exec 0", "close 1"}));
    EXPECT_TRUE(m_target.opened.empty());
}

TEST_F(DdeServerTest, ExecuteDataWithoutTerminatorEndsInsideTheBuffer)
{
    struct Case
    {
        const wchar_t* action;
        size_t units;
    };
    // Short, exactly the buffer, and longer than the 520 bytes copied.
    const Case cases[] = {{L"fill:0:10", 10}, {L"fill:0:260", 260}, {L"fill:0:700", 260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.action).c_str());
        m_target.opened.clear();
        EXPECT_EQ(Run({L"connect:pixavon:Open", c.action, L"close:0"}),
                  (Lines{"connect 1", "fill 1", "close 1"}));
        ASSERT_EQ(m_target.opened.size(), 1u);
        ASSERT_EQ(m_target.opened[0].size(), 1u);
        EXPECT_EQ(m_target.opened[0][0], std::wstring(c.units, L'a'));
    }
}

TEST_F(DdeServerTest, ATerminatedTextLongerThanTheBufferIsCutAtItsEnd)
{
    const std::wstring path = L"C:\\" + std::wstring(400, L'x');
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"exec:0:" + path, L"close:0"}),
              (Lines{"connect 1", "exec 1", "close 1"}));
    ASSERT_EQ(m_target.opened.size(), 1u);
    EXPECT_EQ(m_target.opened[0], (Locations{path.substr(0, CDdeMgr::kTextUnits)}));
}

TEST_F(DdeServerTest, OverlappingConversationsOpenTheirPathsTogetherAfterTheLastDisconnect)
{
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"connect:pixavon:Open", L"exec:0:C:\\one.jpg",
                   L"exec:1:C:\\two.jpg", L"close:0", L"close:1"}),
              (Lines{"connect 1", "connect 1", "exec 1", "exec 1", "close 1", "close 1"}));
    EXPECT_EQ(m_target.opened, (std::vector<Locations>{{L"C:\\one.jpg", L"C:\\two.jpg"}}));
}

TEST_F(DdeServerTest, PathsThatArriveBeforeTheMainWindowGoToStartUp)
{
    m_target.created = false;
    EXPECT_EQ(Run({L"connect:pixavon:Open", L"exec:0:C:\\early.jpg", L"close:0"}),
              (Lines{"connect 1", "exec 1", "close 1"}));
    EXPECT_TRUE(m_target.opened.empty());
    EXPECT_EQ(m_target.pending, (std::vector<Locations>{{L"C:\\early.jpg"}}));
}

TEST_F(DdeServerTest, AFolderOpensWithAllItsSubfoldersWhileRecursiveBrowsingIsOn)
{
    CAppContext* settings = GetAppContext();
    const int recursive = settings->GetFolderRecursive();
    settings->SetFolderRecursive(1);
    const CString folder = m_folder.Path();
    Run({L"connect:pixavon:Open", std::wstring(L"exec:0:") + folder.GetText(), L"close:0"});
    settings->SetFolderRecursive(recursive);
    ASSERT_EQ(m_target.opened.size(), 1u);
    ASSERT_EQ(m_target.opened[0].size(), 1u);
    EXPECT_EQ(m_target.opened[0][0].rfind(L"folders:///", 0), 0u)
        << std::string(m_target.opened[0][0].begin(), m_target.opened[0][0].end());
}

TEST(DdeServerLifeTest, OneServerRunsAtATimeAndAStoppedOneAnswersNothing)
{
    CRecordingTarget target;
    CDdeMgr first(&target);
    CDdeMgr second(&target);
    ASSERT_EQ(first.Start(), 0);
    EXPECT_TRUE(first.IsStarted());
    EXPECT_EQ(second.Start(), -1);
    EXPECT_FALSE(second.IsStarted());
    first.Stop();
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(CDdeMgr::DdeCallback(XTYP_CONNECT, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(second.Start(), 0);
}

} // namespace
