#include "base/core/Platform.h"

#include "program/update/UpdatePackageCheck.h"

#include "program/update/DownloadedPackage.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdatePackageCheck, AnIntactSignedPackagePasses)
{
    test::CDownloadedPackage package(PIXAVON_TEST_VERSION_PROGRAM);
    EXPECT_TRUE(IsUpdatePackageVerified(&package.index, package.kept, package.Folder(), L"New.exe"));
    // A folder given with its trailing backslash names the same files.
    CString withSlash = package.Folder();
    withSlash += L"\\";
    EXPECT_TRUE(IsUpdatePackageVerified(&package.index, package.kept, withSlash, L"New.exe"));
}

TEST(UpdatePackageCheck, EveryFaultOfThePackageFailsIt)
{
    for (const test::CPackageFault& fault : test::PackageFaults()) {
        SCOPED_TRACE(fault.name);
        test::CDownloadedPackage package(PIXAVON_TEST_VERSION_PROGRAM);
        fault.apply(package);
        EXPECT_FALSE(IsUpdatePackageVerified(&package.index, package.kept, package.Folder(), L"New.exe"));
    }
}

TEST(UpdatePackageCheck, MissingPartsFailIt)
{
    test::CDownloadedPackage package(PIXAVON_TEST_VERSION_PROGRAM);
    EXPECT_FALSE(IsUpdatePackageVerified(nullptr, package.kept, package.Folder(), L"New.exe"));
    EXPECT_FALSE(IsUpdatePackageVerified(&package.index, package.kept, CString(), L"New.exe"));
    EXPECT_FALSE(IsUpdatePackageVerified(&package.index, package.kept, package.Folder(), CString()));
    EXPECT_FALSE(IsUpdatePackageVerified(&package.index, package.kept, package.Folder(), L"..\\New.exe"));
}

} // namespace
