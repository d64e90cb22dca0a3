#include "base/core/Platform.h"

#include "services/manager/ServiceMgr.h"
#include "services/model/ProgressTaskInterfaces.h"

#include <gtest/gtest.h>

namespace {

int g_made = 0;

// Stands in for the program's progress dialog service.
class CCountingTaskService : public IProgressTaskService
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 1; }
    int Run(IProgressTask*) override { return -1; }
    void SetProgress(int, int, const wchar_t*) override {}
    void Finish(int) override {}
};

IProgressTaskService* MakeService()
{
    ++g_made;
    return new CCountingTaskService();
}

TEST(ProgressTaskFactoryTest, TheManagerHandsOutANewServiceFromItsFactoryEachTime)
{
    CServiceMgrOptions options;
    options.progressTaskFactory = &MakeService;
    CServiceMgr manager(options);
    g_made = 0;
    IProgressTaskService* first = manager.CreateProgressTaskService();
    IProgressTaskService* second = manager.CreateProgressTaskService();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(g_made, 2);
    first->Release();
    second->Release();
}

TEST(ProgressTaskFactoryTest, WithoutAFactoryTheManagerHandsOutNone)
{
    CServiceMgr manager{CServiceMgrOptions()};
    EXPECT_EQ(manager.CreateProgressTaskService(), nullptr);
}

} // namespace
