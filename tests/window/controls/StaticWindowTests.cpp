// The static control wrapper creates a "STATIC" child with the given style,
// rectangle and id, and no text.
#include "base/core/Platform.h"

#include "window/controls/Static.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(Static, CreatesAStaticChildWithStyleRectangleAndId)
{
    CTestWindow parent;
    ASSERT_TRUE(parent.CreateHidden());
    CStatic label;
    ASSERT_TRUE(label.Create(WS_CHILD | SS_CENTER, CRect(4, 5, 64, 25), parent, 321));
    wchar_t className[16] = {};
    GetClassNameW(label, className, 16);
    EXPECT_EQ(0, lstrcmpiW(L"Static", className));
    EXPECT_EQ(321, GetDlgCtrlID(label));
    EXPECT_EQ(static_cast<HWND>(parent), GetParent(label));
    EXPECT_EQ(static_cast<DWORD>(SS_CENTER), label.GetStyle() & SS_TYPEMASK);
    EXPECT_EQ(0, GetWindowTextLengthW(label));
    RECT rect;
    GetWindowRect(label, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(4, rect.left);
    EXPECT_EQ(5, rect.top);
    EXPECT_EQ(60, rect.right - rect.left);
    EXPECT_EQ(20, rect.bottom - rect.top);
    DestroyWindow(label);
}

} // namespace
