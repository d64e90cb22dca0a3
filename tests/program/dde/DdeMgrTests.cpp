// The DDE server's reactions to connect, execute and disconnect, called as
// the callback calls them, without a conversation.
#include "base/core/Platform.h"

#include "program/dde/DdeMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CCountingTarget : public IDdeOpenTarget
{
public:
    bool created = true;
    bool busy = false;
    int opens = 0;
    int pendings = 0;
    int lastCount = 0;

    bool IsMainWindowCreated() override { return created; }
    bool IsBusy() override { return busy; }
    void OpenItems(const CStringArray& locations) override
    {
        ++opens;
        lastCount = locations.GetSize();
    }
    void SetPendingOpenItems(const CStringArray& locations) override
    {
        ++pendings;
        lastCount = locations.GetSize();
    }
};

TEST(DdeMgrTest, ConnectionsAreRefusedOnlyByABusyMainWindow)
{
    struct Case
    {
        bool created;
        bool busy;
        int accepted;
    };
    const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, true, 1}, {false, false, 1}};
    for (const Case& c : cases) {
        CCountingTarget target;
        target.created = c.created;
        target.busy = c.busy;
        CDdeMgr server(&target);
        EXPECT_EQ(server.AcceptConnect(), c.accepted) << c.created << c.busy;
        EXPECT_EQ(server.GetConnectionCount(), c.accepted);
    }
}

TEST(DdeMgrTest, TheQueueWaitsForTheLastConversationAndTheCountNeverGoesBelowZero)
{
    CCountingTarget target;
    CDdeMgr server(&target);
    server.OnDisconnect();
    EXPECT_EQ(server.GetConnectionCount(), 0);
    server.AcceptConnect();
    server.AcceptConnect();
    EXPECT_FALSE(server.QueueCommand(L"open", L""));
    EXPECT_FALSE(server.QueueCommand(L"open", nullptr));
    EXPECT_TRUE(server.QueueCommand(L"open", L"C:\\a.jpg"));
    EXPECT_TRUE(server.QueueCommand(L"open", L"C:\\b.jpg"));
    server.OnDisconnect();
    EXPECT_EQ(target.opens, 0);
    EXPECT_EQ(server.GetQueue().GetSize(), 2);
    server.OnDisconnect();
    EXPECT_EQ(target.opens, 1);
    EXPECT_EQ(target.lastCount, 2);
    EXPECT_EQ(server.GetQueue().GetSize(), 0);
    // Nothing queued: nothing to open.
    server.AcceptConnect();
    server.OnDisconnect();
    EXPECT_EQ(target.opens, 1);
}

TEST(DdeMgrTest, WithoutAMainWindowTheLocationsGoToStartUp)
{
    CCountingTarget target;
    target.created = false;
    CDdeMgr server(&target);
    server.AcceptConnect();
    server.QueueCommand(L"open", L"C:\\a.jpg");
    server.OnDisconnect();
    EXPECT_EQ(target.opens, 0);
    EXPECT_EQ(target.pendings, 1);
    EXPECT_EQ(target.lastCount, 1);
}

TEST(DdeMgrTest, WithoutARunningServerTheCallbackAnswersNothing)
{
    EXPECT_EQ(CDdeMgr::DdeCallback(XTYP_CONNECT, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(CDdeMgr::DdeCallback(XTYP_EXECUTE, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);
}

} // namespace
