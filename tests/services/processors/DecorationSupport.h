#pragma once

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/codecs/ImagePNG.h"
#include "services/model/ServiceManager.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// What the decoration processors' tests share: an overlay picture written
// as a PNG with alpha, and the real service manager with the Basic service,
// through which Add Image reads it.
namespace decoration {

// 100 x 50, 32 bits: opaque red with an opaque blue top-left pixel (so the
// placement shows at a glance), its right half at alpha 96.
constexpr int kOverlayWidth = 100;
constexpr int kOverlayHeight = 50;
constexpr uint32_t kOverlayColor = 0xFFFF0000u;
constexpr uint32_t kOverlayCorner = 0xFF0000FFu;

inline void MakeOverlay(CImage& image)
{
    ASSERT_TRUE(image.Create(kOverlayWidth, kOverlayHeight, 32));
    for (int row = 0; row < kOverlayHeight; ++row)
        for (int x = 0; x < kOverlayWidth; ++x)
            image.SetPixelColor(x, row, x < kOverlayWidth / 2 ? kOverlayColor : 0x60FF0000u, true);
    image.SetPixelColor(0, kOverlayHeight - 1, kOverlayCorner, true);
}

// The overlay as a PNG file at path; the picture it holds into overlay.
inline void WriteOverlayPng(const CString& path, CImage& overlay)
{
    CImagePNG png;
    MakeOverlay(png);
    CMemoryStream stream;
    ASSERT_EQ(png.Encode(&stream), 0);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, test::StreamBytes(stream)));
    ASSERT_TRUE(overlay.Copy(png, true, false));
}

// The real manager, the Basic service registered, its cache in the folder.
class CManagerFixture
{
public:
    CManagerFixture() : m_manager(test::StartCachedManager(m_settings, m_cache)) {}

    IServiceManager* Get() { return m_manager.get(); }
    test::CTempFolder& Folder() { return m_files; }

    // The Basic service's processor listed under that name; null when none.
    IProcessor* FindProcessor(const wchar_t* name)
    {
        for (int index = 0; index < m_manager->GetServiceCount(); ++index) {
            IService* service = m_manager->GetService(index);
            if (service == nullptr || std::wstring(service->GetKey()) != L"Basic")
                continue;
            IEnumProviders* providers = nullptr;
            IProvider* provider = nullptr;
            if (service->EnumProviders(&providers) == 0 ||
                service->FindProvider(&IID_IProcessorProvider, &provider) == 0)
                return nullptr;
            IEnumProcessors* list = nullptr;
            if (static_cast<IProcessorProvider*>(provider)->EnumProcessors(&list) == 0)
                return nullptr;
            IProcessor* processor = nullptr;
            while (list->Next(&processor) != 0) {
                if (processor != nullptr && std::wstring(processor->GetName()) == name)
                    return processor;
            }
        }
        return nullptr;
    }

private:
    test::CFakeSettings m_settings;
    test::CTempFolder m_cache;
    test::CTempFolder m_files;
    std::unique_ptr<CServiceMgr> m_manager;
};

} // namespace decoration
