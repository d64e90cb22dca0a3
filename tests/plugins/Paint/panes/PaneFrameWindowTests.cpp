// The panes inside the real paint frame: the layer window takes the frame's
// command target and size class, the document the frame attaches fills the
// rows, and the close button's command reaches the frame, which hides the
// layer window.
#include "base/core/Platform.h"

#include "plugins/Paint/frame/PaintFrame.h"
#include "plugins/Paint/panes/LayerWindow.h"
#include "plugins/Paint/panes/RightBar.h"
#include "support/PaintFrameDocumentFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace pane_frame_window_tests {

LPARAM PaneAt(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)),
                      static_cast<WORD>(static_cast<short>(point.y)));
}

class PaintPanesInFrame : public test::CPaintFrameDocumentFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CPaintFrameDocumentFixture::SetUp());
        m_frame = std::make_unique<paint::CPaintFrame>();
        m_frame->SetCloaking(&m_cloaking);
        const RECT rect{40, 40, 760, 560};
        ASSERT_TRUE(m_frame->Create(nullptr, nullptr, 0, &rect, L"C:\\pictures\\panes.png", false));
        Pump();
        AttachLayers(L"C:\\pictures\\panes.png", 2, false);
    }
};

TEST_F(PaintPanesInFrame, TheLayerWindowWorksForTheFrameItLivesIn)
{
    paint::CRightBar& bar = m_frame->GetRightBar();
    paint::CLayerWindow* layers = bar.GetLayerWindow();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetFrame(), m_frame.get());
    EXPECT_EQ(layers->GetCommandWindow(), m_frame->GetHandle());
    EXPECT_EQ(layers->GetSizeClass(), m_frame->GetSizeClass());
    const SIZE box = paint::CLayerListBox::ThumbnailSizeFor(m_frame->GetSizeClass());
    EXPECT_EQ(layers->GetList().GetThumbnailSize().cx, box.cx);
    EXPECT_EQ(layers->GetList().GetCount(), 2) << "the attached document's layers";
    EXPECT_EQ(bar.IsHistoryVisible(), 0) << "the frame keeps the history hidden";

    CString tip;
    EXPECT_EQ(bar.GetToolTipText(40063, tip), 1);
    EXPECT_STREQ(tip.GetText(), L"New Layer");

    ASSERT_EQ(bar.IsLayersVisible(), 1);
    RECT close{};
    layers->GetCloseButtonClientRect(close);
    const POINT centre{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    PostMessageW(*layers, WM_LBUTTONDOWN, MK_LBUTTON, PaneAt(centre));
    PostMessageW(*layers, WM_LBUTTONUP, 0, PaneAt(centre));
    Pump();
    EXPECT_EQ(bar.IsLayersVisible(), 0) << "the close button toggled the frame's layer window off";
}

} // namespace pane_frame_window_tests
