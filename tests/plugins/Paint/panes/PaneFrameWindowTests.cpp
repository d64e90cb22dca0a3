// The panes inside the real paint frame: the layer window takes the frame's
// command target and size class, the document the frame attaches fills the
// rows, and the close button's command reaches the frame, which hides the
// layer window.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/frame/PaintFrame.h"
#include "plugins/Paint/panes/LayerWindow.h"
#include "plugins/Paint/panes/RightBar.h"
#include "support/FakeSettings.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/WindowCloaking.h"
#include "window/platform/DwmAPI.h"

#include <gtest/gtest.h>

#include <memory>

namespace pane_frame_window_tests {

HRESULT WINAPI AcceptPaneFrameCloak(HWND, DWORD, const void*, DWORD)
{
    return S_OK;
}

LPARAM PaneAt(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)),
                      static_cast<WORD>(static_cast<short>(point.y)));
}

void PumpPaneFrame()
{
    MSG message;
    for (int guard = 0; guard < 2000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class PaintPanesInFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
        ASSERT_NE(settings, nullptr);
        m_previousStore = settings->GetStore();
        settings->SetStore(&m_settings);
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        }
        m_frame = std::make_unique<paint::CPaintFrame>();
        m_frame->SetCloaking(&m_cloaking);
        const RECT rect{40, 40, 760, 560};
        ASSERT_TRUE(m_frame->Create(nullptr, nullptr, 0, &rect, L"C:\\pictures\\panes.png", false));
        PumpPaneFrame();
        m_document = std::make_unique<paint::CPaintDocument>();
        CImageArray images;
        // The composed picture, then two layers.
        for (int i = 0; i < 3; ++i) {
            auto image = std::make_unique<CImage>(64, 48, 32);
            ASSERT_TRUE(image->FillRect(0, 0, 64, 48, 0xFF2040C0u));
            ASSERT_TRUE(images.Add(image.get()));
            image.release();
        }
        ASSERT_TRUE(m_document->OpenImage(L"C:\\pictures\\panes.png", images, false));
        ASSERT_TRUE(m_frame->AttachDocument(m_document.get()));
        PumpPaneFrame();
    }
    void TearDown() override
    {
        if (m_frame != nullptr) {
            m_frame->DetachDocument();
            if (m_frame->IsWindowAlive())
                m_frame->DestroyWindow();
        }
        PumpPaneFrame();
        m_frame.reset();
        m_document.reset();
        kit::CPluginSettings::GetInstance()->SetStore(m_previousStore);
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

    test::CFakeSettings m_settings;
    IPersistentKeyService* m_previousStore = nullptr;
    LANGID m_language = 0;
    CDwmAPI m_dwm{CDwmAPI::Table{&AcceptPaneFrameCloak}};
    CWindowCloaking m_cloaking{m_dwm, kOsWindows10};
    std::unique_ptr<paint::CPaintDocument> m_document;
    std::unique_ptr<paint::CPaintFrame> m_frame;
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
    PumpPaneFrame();
    EXPECT_EQ(bar.IsLayersVisible(), 0) << "the close button toggled the frame's layer window off";
}

} // namespace pane_frame_window_tests
