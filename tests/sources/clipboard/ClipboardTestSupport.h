#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "sources/clipboard/ServiceClipboard.h"
#include "sources/clipboard/SourceServiceClipboard.h"
#include "sources/common/CaptureTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

// What the clipboard source's tests share: the program's manager with the
// Clipboard service (the other sources stand in as placeholders), the
// capture run controller, and packed DIBs of known pixels.
namespace clipboard_test {

inline IService* CreateClipboardServiceOnly(const wchar_t* key, bool (*)())
{
    return key != nullptr && wcscmp(key, L"Clipboard") == 0 ? new CServiceClipboard : nullptr;
}

// The watch's items arrive from the clipboard thread.
using CReportedCapture = test::CCapturedItem;
using CWatchController = test::CCaptureRunController;
using test::FilesIn;

// The manager, the registered Clipboard service with its output pointed at
// a folder of the test's own ("Shots" under it, PNG), and workers made by
// its source provider as the browser makes them.
class CClipboardServiceFixture
{
public:
    CClipboardServiceFixture()
    {
        CServiceMgrOptions options;
        options.programPath = m_folder / L"Pixavon.exe";
        options.sourceFactory = &CreateClipboardServiceOnly;
        m_manager = std::make_unique<CServiceMgr>(options);
        EXPECT_EQ(m_manager->Start(), 0);
        m_provider = m_manager->FindSourceProvider(L"clipboard:///");
        if (m_provider == nullptr) {
            ADD_FAILURE() << "no source provider for clipboard:///";
            return;
        }
        m_service = static_cast<CServiceClipboard*>(m_provider->GetService());
        COutputFormatSetting& output = m_service->GetOutputSetting();
        output.SetFileLocation(0);
        output.SetOutputPath(m_folder.Path());
        output.SetFolderNameTemplate(L"Shots");
        output.SetFileNameTemplate(L"");
        output.SetOutputFormat(2);
    }

    CServiceClipboard* Service() { return m_service; }
    ISourceProvider* Provider() { return m_provider; }
    CString ShotsFolder() const { return m_folder / L"Shots\\"; }

    // A new worker with the service's settings as they are now.
    CSourceServiceClipboard* NewWorker()
    {
        ISourceService* worker = nullptr;
        if (m_provider == nullptr || m_provider->CreateService(&worker) == 0 || worker == nullptr)
            return nullptr;
        return static_cast<CSourceServiceClipboard*>(worker);
    }

private:
    test::CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    ISourceProvider* m_provider = nullptr;
    CServiceClipboard* m_service = nullptr;
};

// A packed DIB of width x height at 24 or 32 bits, bottom-up, every pixel
// of one colour (0xRRGGBB; at 32 bits the fourth byte is alpha).
inline std::vector<uint8_t> MakePackedDib(int width, int height, int bits, uint32_t color, uint8_t alpha = 0)
{
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + stride * static_cast<size_t>(height), 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biCompression = BI_RGB;
    std::memcpy(dib.data(), &header, sizeof header);
    const int step = bits / 8;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib.data() + sizeof header + stride * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = row + static_cast<size_t>(x) * step;
            pixel[0] = static_cast<uint8_t>(color);
            pixel[1] = static_cast<uint8_t>(color >> 8);
            pixel[2] = static_cast<uint8_t>(color >> 16);
            if (step == 4)
                pixel[3] = alpha;
        }
    }
    return dib;
}

// A movable global block holding bytes, as the clipboard takes data.
inline HGLOBAL NewGlobalBlock(const void* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
    if (block != nullptr && size != 0) {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

} // namespace clipboard_test
