// Each deliverable carries its own framework: a library's windows are
// invisible to the program's lookups and the other way round.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/core/StateService.h"

#include <gtest/gtest.h>

namespace {

template <class Function> Function Entry(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TEST(WindowModule, ALibrarysWindowsAreInvisibleToTheProgramsLookups)
{
    HMODULE module = LoadLibraryW(L"" PIXAVON_TEST_WINDOW_MODULE);
    ASSERT_NE(module, nullptr);
    auto create = Entry<HWND (*)()>(module, "ModuleCreateWindow");
    auto finds = Entry<bool (*)(HWND)>(module, "ModuleFindsWindow");
    auto instance = Entry<HINSTANCE (*)()>(module, "ModuleFrameworkInstance");
    auto destroy = Entry<void (*)()>(module, "ModuleDestroyWindow");
    ASSERT_TRUE(create && finds && instance && destroy);

    CTestWindow mine;
    ASSERT_TRUE(mine.CreateHidden());
    HWND theirs = create();
    ASSERT_NE(theirs, nullptr);

    EXPECT_TRUE(finds(theirs));
    EXPECT_FALSE(finds(mine));
    EXPECT_EQ(CWindow::FromHandlePermanent(theirs), nullptr);
    EXPECT_EQ(CWindow::FromHandlePermanent(mine), &mine);

    // The same class names, registered once under each module's instance.
    EXPECT_EQ(instance(), reinterpret_cast<HINSTANCE>(module));
    EXPECT_NE(instance(), GetFrameworkInstance());
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(GetClassInfoExW(instance(), L"PIXAVONWND", &info));
    EXPECT_TRUE(GetClassInfoExW(GetFrameworkInstance(), L"PIXAVONWND", &info));
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetClassLongPtrW(theirs, GCLP_HMODULE)), instance());
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetClassLongPtrW(mine, GCLP_HMODULE)), GetFrameworkInstance());

    destroy();
    EXPECT_FALSE(IsWindow(theirs));
    FreeLibrary(module);
}

} // namespace
