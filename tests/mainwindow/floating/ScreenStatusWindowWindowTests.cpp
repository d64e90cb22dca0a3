// The screen status window repaints only for what changed: the frame sets
// every field again on each idle pass, which during a browse comes after
// every handful of thumbnails.
#include "base/core/Platform.h"

#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

namespace {

class ScreenStatusWindowRepaints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 700, 200, nullptr, nullptr, nullptr));
        ShowWindow(m_owner, SW_SHOWNA);
        ASSERT_TRUE(m_status.Create(m_owner, WS_CHILD | WS_VISIBLE, m_context));
    }
    void TearDown() override
    {
        m_status.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }
    bool Invalidated()
    {
        RECT rect{};
        return GetUpdateRect(m_status.GetHandle(), &rect, FALSE) != FALSE;
    }
    void Validate() { ValidateRect(m_status.GetHandle(), nullptr); }

    CTestWindow m_owner;
    CMainFrameContext m_context;
    CScreenStatusWindow m_status;
};

TEST_F(ScreenStatusWindowRepaints, TheSameFieldsAndIndicatorsAgainCostNoRepaintAndAChangeDoes)
{
    m_status.SetPane(2, L"100%", nullptr);
    m_status.SetPane(5, L"7", nullptr);
    m_status.SetSearchingState(true);
    m_status.SetLoadingState(false);
    Validate();

    m_status.SetPane(2, L"100%", nullptr);
    m_status.SetPane(5, L"7", nullptr);
    m_status.SetPane(6, nullptr, nullptr);
    m_status.SetSearchingState(true);
    m_status.SetLoadingState(false);
    EXPECT_FALSE(Invalidated());

    struct Case
    {
        const char* what;
        void (*change)(CScreenStatusWindow&);
    };
    const Case cases[] = {
        {"a new text", [](CScreenStatusWindow& s) { s.SetPane(5, L"8", nullptr); }},
        {"a field emptied", [](CScreenStatusWindow& s) { s.SetPane(2, L"", nullptr); }},
        {"the search ending", [](CScreenStatusWindow& s) { s.SetSearchingState(false); }},
        {"a load starting", [](CScreenStatusWindow& s) { s.SetLoadingState(true); }},
        {"an icon", [](CScreenStatusWindow& s) { s.SetPane(0, L"", LoadIcon(nullptr, IDI_APPLICATION)); }},
    };
    for (const Case& c : cases) {
        Validate();
        c.change(m_status);
        EXPECT_TRUE(Invalidated()) << c.what;
    }
    EXPECT_EQ(m_status.GetFieldText(5), CString(L"8"));
    EXPECT_TRUE(m_status.HasFieldIcon(0));

    // The icon goes with the same text set again without one.
    Validate();
    m_status.SetPane(0, L"", nullptr);
    EXPECT_TRUE(Invalidated());
    EXPECT_FALSE(m_status.HasFieldIcon(0));
}

} // namespace
