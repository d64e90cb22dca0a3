#include "base/core/Platform.h"

#include "appcore/startup/StartupOption.h"
#include "base/files/Path.h"
#include "operations/storage/StorageRoutines.h"
#include "program/application/StartupSeams.h"
#include "services/manager/ServiceMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A package's browse opens its own executable, and the controller made right
// after start-up resolves it through the manager it finds then. The manager
// is one per process, so each mode is tried in a process of its own.
void ExitWithTheManagerOfMode(int runMode)
{
    CString own;
    if (!GetAppFilePath(own))
        std::_Exit(2);
    CStartupSeams seams;
    seams.PrepareServices(runMode, own, nullptr);
    IServiceManager* manager = GetOperationServiceManager();
    const bool ready = manager != nullptr && manager->FindSourceProvider(own) != nullptr;
    std::_Exit(ready ? 0 : 1);
}

} // namespace

TEST(StartupSeamsPackageTest, APackageAndAScreenSaverHaveTheirServicesBeforeTheControllerIsMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int runMode : {CStartupOption::kImagePackage, CStartupOption::kScreenSaver})
        EXPECT_EXIT(ExitWithTheManagerOfMode(runMode), ::testing::ExitedWithCode(0), "") << runMode;
}
