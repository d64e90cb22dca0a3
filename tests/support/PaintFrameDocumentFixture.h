#pragma once

// The fixture of the tests that make one paint frame and attach a document
// to it: the frame's cloaking answers at once (Wine stubs it), the document
// is layers in one colour, and the frame gives the document up and goes
// before the settings store does.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/frame/PaintFrame.h"
#include "support/PaintFrameFixture.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/WindowCloaking.h"
#include "window/platform/DwmAPI.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

class CPaintFrameDocumentFixture : public CPaintFrameFixture
{
protected:
    static constexpr int kImageWidth = 64;
    static constexpr int kImageHeight = 48;
    static constexpr uint32_t kLayerColor = 0xFF2040C0u;

    void TearDown() override
    {
        if (m_frame != nullptr) {
            m_frame->DetachDocument();
            if (m_frame->IsWindowAlive())
                m_frame->DestroyWindow();
        }
        Pump();
        m_frame.reset();
        m_document.reset();
        CPaintFrameFixture::TearDown();
    }

    // A document of the given layers, all of the image size in the layer
    // colour, opened and attached to the frame.
    void AttachLayers(const wchar_t* path, int layers, bool readOnly)
    {
        m_document = std::make_unique<paint::CPaintDocument>();
        CImageArray images;
        // The composed picture first, then each layer; one image is the
        // only layer.
        const int count = layers > 1 ? layers + 1 : 1;
        for (int i = 0; i < count; ++i) {
            auto image = std::make_unique<CImage>(kImageWidth, kImageHeight, 32);
            ASSERT_TRUE(image->FillRect(0, 0, kImageWidth, kImageHeight, kLayerColor));
            ASSERT_TRUE(images.Add(image.get()));
            image.release();
        }
        ASSERT_TRUE(m_document->OpenImage(path, images, readOnly));
        ASSERT_TRUE(m_frame->AttachDocument(m_document.get()));
        Pump();
    }

    CDwmAPI m_dwm{CDwmAPI::Table{&AcceptCloak}};
    CWindowCloaking m_cloaking{m_dwm, kOsWindows10};
    std::unique_ptr<paint::CPaintDocument> m_document;
    std::unique_ptr<paint::CPaintFrame> m_frame;

private:
    static HRESULT WINAPI AcceptCloak(HWND, DWORD, const void*, DWORD) { return S_OK; }
};

} // namespace test
