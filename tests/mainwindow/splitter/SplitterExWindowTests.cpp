// The themed splitter: it watches the program's visual manager while its
// window lives, repaints on a theme change, leaves the manager when the
// window goes, and draws its bars in the 3D-face colour where the manager has
// no splitter images.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/splitter/SplitterEx.h"
#include "controls/visual/VisualManager.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestSplitterEx : public CSplitterEx
{
public:
    ~CTestSplitterEx() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

// Sets the program's manager for one test.
class CManagerScope
{
public:
    explicit CManagerScope(CVisualManager* manager) { SetVisualManager(manager); }
    ~CManagerScope() { SetVisualManager(nullptr); }
};

TEST(SplitterEx, WatchesTheThemeWhileItsWindowLivesAndRepaintsOnAChange)
{
    // No resources in the test program: the splitter images stay unloaded.
    CVisualManager manager(nullptr, GetModuleHandleW(nullptr));
    CManagerScope scope(&manager);
    CTestWindow host;
    ASSERT_TRUE(host.Create(L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr));
    auto splitter = std::make_unique<CTestSplitterEx>();
    EXPECT_EQ(manager.IndexOf(splitter.get()), -1);
    ASSERT_NE(splitter->CreateSplitter(&host), 0);
    splitter->MoveWindow(0, 0, 300, 200);
    EXPECT_GE(manager.IndexOf(splitter.get()), 0);

    ValidateRect(*splitter, nullptr);
    ASSERT_FALSE(GetUpdateRect(*splitter, nullptr, FALSE));
    manager.SetMode(1, 0);
    EXPECT_TRUE(GetUpdateRect(*splitter, nullptr, FALSE)) << "repainted after the theme change";

    splitter->DestroyWindow();
    EXPECT_EQ(manager.IndexOf(splitter.get()), -1) << "left with its window";
    splitter.reset();
    manager.SetMode(0, 0); // no observer left behind to call
}

TEST(SplitterEx, WithoutSplitterImagesTheBarIsTheFaceColour)
{
    CVisualManager manager(nullptr, GetModuleHandleW(nullptr));
    CManagerScope scope(&manager);
    for (const int skinned : {0, 1}) {
        manager.SetMode(skinned, 0);
        CTestSplitterEx splitter;
        CMemoryDC dc(CreateCompatibleDC(nullptr));
        CGdiObject<HBITMAP> bitmap(CreateBitmap(20, 100, 1, 32, nullptr));
        CSelectedObject selected(dc.Get(), bitmap.Get());
        const RECT bar{0, 0, 20, 100};
        splitter.DrawBar(dc.Get(), CSplitter::kLeft, bar);
        EXPECT_EQ(GetPixel(dc.Get(), 10, 10), GetSysColor(COLOR_3DFACE)) << skinned;
        EXPECT_EQ(GetPixel(dc.Get(), 10, 50), GetSysColor(COLOR_3DFACE)) << skinned;
    }
}

} // namespace
