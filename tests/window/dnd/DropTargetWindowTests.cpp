#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "window/dnd/DropTarget.h"

#include <gtest/gtest.h>

namespace {

class CNullHandler : public CDropTargetHandler
{
public:
    void OnDragOver(POINT) override {}
    void OnDragLeave() override {}
    void OnBeforeDrop() override {}
    BOOL QueryDropEffect(POINT, DWORD*, DWORD) override { return TRUE; }
    void OnDrop(IDataObject*, DWORD) override {}
};

TEST(DropTargetWindowTest, RegisteringLocksAndRevokingUnlocksTheTarget)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    {
        HWND window =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        CNullHandler handler;
        CComPtr<CDropTarget> target(new CDropTarget(&handler));
        ASSERT_TRUE(RegisterDropTarget(target.Get(), window));
        // A second registration for the same window fails and leaves no lock
        // behind: the counts below would show it.
        CComPtr<CDropTarget> second(new CDropTarget(&handler));
        EXPECT_FALSE(RegisterDropTarget(second.Get(), window));
        EXPECT_EQ(1u, second->AddRef() - 1);
        second->Release();

        EXPECT_TRUE(RevokeDropTarget(target.Get(), window));
        EXPECT_FALSE(RevokeDropTarget(target.Get(), window));
        // Only our own reference is left.
        EXPECT_EQ(2u, target->AddRef());
        target->Release();
        DestroyWindow(window);
    }
    OleUninitialize();
}

} // namespace
