#include "base/core/Platform.h"

#include "services/manager/ServiceMgr.h"
#include "sources/SourceServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool ScannerPresent()
{
    return true;
}

bool ScannerMissing()
{
    return false;
}

std::vector<std::wstring> RegisteredKeys(const CServiceMgr& manager)
{
    std::vector<std::wstring> keys;
    for (int i = 0; i < manager.GetServiceRegCount(); ++i)
        keys.emplace_back(manager.GetServiceReg(i)->GetService()->GetKey());
    return keys;
}

struct SourcesCase
{
    const char* name;
    int runMode;
    bool (*probe)();
    std::vector<std::wstring> keys;
};

class SourceServices : public ::testing::TestWithParam<SourcesCase>
{};

// The program's manager, given this library's factory, registers the built-in
// sources in their order; the scanner service stays out where the system has
// no scanner interface, and the program starts all the same.
TEST_P(SourceServices, AreRegisteredByTheProgramsManagerInTheirOrder)
{
    const SourcesCase& c = GetParam();
    test::CTempFolder folder;
    CServiceMgrOptions options;
    options.runMode = c.runMode;
    options.programPath = folder / L"Pixavon.exe";
    options.scannerProbe = c.probe;
    options.sourceFactory = &CreateSourceService;
    CServiceMgr manager(options);
    EXPECT_EQ(manager.Start(), 0);
    EXPECT_EQ(RegisteredKeys(manager), c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceServices,
    ::testing::Values(
        SourcesCase{"ProgramWithScanner",
                    kServiceRunModeNormal,
                    &ScannerPresent,
                    {L"Basic", L"List", L"Clipboard", L"Resource", L"Window", L"Icon", L"Acquire",
                     L"ShellExtension", L"ShellLink"}},
        SourcesCase{"ProgramWithoutScanner",
                    kServiceRunModeNormal,
                    &ScannerMissing,
                    {L"Basic", L"List", L"Clipboard", L"Resource", L"Window", L"Icon", L"ShellExtension",
                     L"ShellLink"}},
        SourcesCase{"ImagePackage", kServiceRunModePackage, &ScannerPresent, {L"Basic", L"List", L"Self"}}),
    [](const ::testing::TestParamInfo<SourcesCase>& info) { return std::string(info.param.name); });

TEST(SourceServices, AnUnknownOrMissingKeyMakesNothing)
{
    EXPECT_EQ(CreateSourceService(nullptr, &ScannerPresent), nullptr);
    EXPECT_EQ(CreateSourceService(L"Basic", &ScannerPresent), nullptr);
}

} // namespace
