// System libraries are loaded from the system folder by full path only; the
// planted-library case runs in the window tests, which carry a library to
// plant.
#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "base/system/SystemModule.h"
#include "base/text/String.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemModule, LoadsTheSystemFoldersFileWithAReferenceOfItsOwn)
{
    CString folder;
    ASSERT_TRUE(GetSystemFolder(folder));
    const CLibraryHandle library = LoadSystemLibrary(L"mscms.dll");
    ASSERT_TRUE(library);
    wchar_t path[MAX_PATH * 2] = {};
    ASSERT_NE(::GetModuleFileNameW(library.Get(), path, MAX_PATH * 2), 0u);
    EXPECT_EQ(::_wcsnicmp(path, folder, folder.GetLength()), 0) << path;
}

TEST(SystemModule, NamesThatNameNothingLoadNothing)
{
    for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"", L"pixavon-no-such-library.dll"}) {
        EXPECT_FALSE(LoadSystemLibrary(name));
        CLibraryHandle loaded;
        EXPECT_EQ(FindSystemModule(name, loaded), nullptr);
        EXPECT_FALSE(loaded);
    }
}

} // namespace
