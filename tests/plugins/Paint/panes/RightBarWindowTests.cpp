// The right column's windows without a frame: the right bar's two panes
// and their show answers, the left bar's empty splitter, and the colour
// bar's one-pixel inset around its colour box.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/panes/ColorBar.h"
#include "plugins/Paint/panes/HistoryWindow.h"
#include "plugins/Paint/panes/LayerWindow.h"
#include "plugins/Paint/panes/LeftBar.h"
#include "plugins/Paint/panes/RightBar.h"
#include "support/PaintFixtures.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

namespace right_bar_tests {

// The tests read the English texts; the language is put back afterwards.
class CSideBarEnglish
{
public:
    CSideBarEnglish()
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        }
    }
    ~CSideBarEnglish()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

private:
    LANGID m_language = 0;
};

RECT PlacedIn(HWND child, HWND parent)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class PaintSideBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 30, 30, 400, 500, nullptr, nullptr, nullptr));
        ShowWindow(m_parent, SW_SHOWNA);
    }
    void TearDown() override
    {
        m_right.reset();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }

    CSideBarEnglish m_english;
    CTestWindow m_parent;
    std::unique_ptr<paint::CRightBar> m_right = std::make_unique<paint::CRightBar>();
};

TEST_F(PaintSideBars, TheRightBarMakesTheLayerWindowItsCentreAndTheHistoryItsBottomPane)
{
    ASSERT_EQ(m_right->Create(&m_parent), 1);
    paint::CLayerWindow* layers = m_right->GetLayerWindow();
    paint::CHistoryWindow* history = m_right->GetHistoryWindow();
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(GetParent(*layers), m_right->GetHandle());
    EXPECT_EQ(GetParent(*history), m_right->GetHandle());
    EXPECT_EQ(m_right->GetCenterWindow(), layers);
    EXPECT_EQ(m_right->GetPane(paint::CRightBar::kBottom), history);
    EXPECT_EQ(layers->GetCmdTarget(), nullptr);
    EXPECT_EQ(history->GetCmdTarget(), nullptr);
    EXPECT_EQ(m_right->IsLayersVisible(), 1);
    EXPECT_EQ(m_right->IsHistoryVisible(), 1);

    CString text;
    EXPECT_EQ(m_right->GetToolTipText(40059, text), 1);
    EXPECT_STREQ(text.GetText(), L"Merge Down Layer");
    EXPECT_EQ(m_right->GetToolTipText(40054, text), 0);
}

TEST_F(PaintSideBars, ShowHistoryAndShowLayersAnswerWhetherTheyChangedAnything)
{
    ASSERT_EQ(m_right->Create(&m_parent), 1);
    m_right->MoveWindow(0, 0, 200, 400);
    paint::CLayerWindow* layers = m_right->GetLayerWindow();
    paint::CHistoryWindow* history = m_right->GetHistoryWindow();

    EXPECT_EQ(m_right->ShowHistory(0), 1) << "created shown, so hiding changes it";
    EXPECT_EQ(m_right->IsHistoryVisible(), 0);
    EXPECT_EQ(m_right->GetPane(paint::CRightBar::kBottom), nullptr);
    EXPECT_EQ(history->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(m_right->ShowHistory(0), 0);
    EXPECT_EQ(PlacedIn(*layers, *m_right).bottom, 400) << "the layer window fills the bar";

    EXPECT_EQ(m_right->ShowLayers(1), 1);
    EXPECT_EQ(m_right->GetCenterWindow(), layers);
    EXPECT_EQ(m_right->GetLayerWindow(), layers) << "nothing made anew";

    EXPECT_EQ(m_right->ShowLayers(0), 1);
    EXPECT_EQ(m_right->IsLayersVisible(), 0);
    EXPECT_EQ(m_right->GetCenterWindow(), nullptr);
    EXPECT_EQ(m_right->ShowLayers(0), 0);
    EXPECT_EQ(m_right->ShowLayers(1), 1);
    EXPECT_EQ(m_right->IsLayersVisible(), 1);
    EXPECT_EQ(m_right->GetCenterWindow(), layers);

    EXPECT_EQ(m_right->ShowHistory(1), 1);
    EXPECT_EQ(m_right->GetPane(paint::CRightBar::kBottom), history);
    EXPECT_EQ(m_right->ShowHistory(1), 1);
}

TEST_F(PaintSideBars, AttachAndDetachReachTheLayerList)
{
    ASSERT_EQ(m_right->Create(&m_parent), 1);
    m_right->MoveWindow(0, 0, 200, 400);
    test::CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{20, 10}, 2));
    EXPECT_EQ(m_right->Attach(&fixture.paper), 1);
    EXPECT_EQ(m_right->GetLayerWindow()->GetList().GetCount(), 2);
    EXPECT_EQ(m_right->GetHistoryWindow()->GetList().GetPaper(), &fixture.paper);
    EXPECT_EQ(m_right->Detach(), 1);
    EXPECT_EQ(m_right->GetLayerWindow()->GetList().GetCount(), 0);
    EXPECT_EQ(m_right->GetHistoryWindow()->GetList().GetPaper(), nullptr);
}

TEST_F(PaintSideBars, TheLeftBarStaysAnEmptySplitter)
{
    paint::CLeftBar left;
    ASSERT_EQ(left.Create(&m_parent), 1);
    EXPECT_EQ(left.GetCenterWindow(), nullptr);
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(left.GetPane(side), nullptr) << side;
    test::CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{20, 10}, 1));
    EXPECT_EQ(left.Attach(&fixture.paper), 1);
    EXPECT_EQ(left.Detach(), 1);
    EXPECT_EQ(GetWindow(left, GW_CHILD), nullptr);
}

TEST_F(PaintSideBars, TheColourBoxSitsOnePixelInsideTheColourBar)
{
    paint::CColorBar bar;
    ASSERT_TRUE(bar.Create(m_parent, nullptr));
    EXPECT_EQ(GetParent(bar), m_parent.GetHandle());
    EXPECT_NE(bar.GetStyle() & WS_CLIPCHILDREN, 0u);
    ASSERT_NE(bar.GetColorBox().GetHandle(), nullptr);
    EXPECT_EQ(GetParent(bar.GetColorBox()), bar.GetHandle());
    EXPECT_EQ(bar.GetPreferredHeight(), bar.GetColorBox().GetPreferredHeight() + 2);
    EXPECT_EQ(bar.GetPreferredWidth(), bar.GetColorBox().GetPreferredWidth());

    bar.MoveWindow(10, 20, 40, 300);
    const RECT box = PlacedIn(bar.GetColorBox(), bar);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right - box.left, 38);
    EXPECT_EQ(box.bottom - box.top, 298);
}

} // namespace right_bar_tests
