#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "sources/SourceServices.h"

#include <gtest/gtest.h>

namespace shell_icon_tests {

// The source provider shows the service's own icon from the program's
// resources, at the size asked for.
TEST(ShellExtensionIcon, TheSourceProviderShowsTheServicesIcon)
{
    CKnownPtr<IService> service(CreateSourceService(L"ShellExtension", nullptr));
    ASSERT_TRUE(service);
    IProvider* provider = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_ISourceProvider, &provider), 1);
    ASSERT_NE(provider, nullptr);
    for (int size : {16, 32, 48}) {
        HICON icon = static_cast<ISourceProvider*>(provider)->GetIcon(0, size);
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info)) << size;
        // GetIconInfo hands out copies of the icon's bitmaps.
        CGdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap{};
        ASSERT_NE(::GetObjectW(color.Get(), sizeof(bitmap), &bitmap), 0) << size;
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
    }
}

} // namespace shell_icon_tests
