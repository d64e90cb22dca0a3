#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "sources/clipboard/ServiceClipboard.h"
#include "sources/clipboard/SourceServiceClipboard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the clipboard source's tests share: the program's manager with the
// Clipboard service (the other sources stand in as placeholders), a
// controller that records the captures from whichever thread reports them
// and keeps the watch's cancel callback, and packed DIBs of known pixels.
namespace clipboard_test {

inline IService* CreateClipboardServiceOnly(const wchar_t* key, bool (*)())
{
    return key != nullptr && wcscmp(key, L"Clipboard") == 0 ? new CServiceClipboard : nullptr;
}

struct CReportedCapture
{
    std::wstring uri;
    std::wstring name;
    std::wstring extension;
    std::wstring cachedPath;
};

class CWatchController final : public ISourceServiceController
{
public:
    // Called on the reporting thread with each item before it is kept.
    std::function<void()> onAdd;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_cancelled ? 1 : 0;
    }
    int SetCancelCallback(CancelCallback callback, void* context) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_callback = callback;
        m_context = context;
        return 0;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        if (onAdd)
            onAdd();
        CReportedCapture item{source->GetUri(), source->GetName(), source->GetExtension(), L""};
        if (ILocation* location = source->GetLocation(); location != nullptr) {
            ICachedFileLocation* cached = nullptr;
            if (location->QueryInterface(IID_ICachedFileLocation, reinterpret_cast<void**>(&cached)) && cached)
                item.cachedPath = cached->GetPath();
        }
        std::lock_guard<std::mutex> lock(m_lock);
        m_owned.emplace_back(source);
        m_items.push_back(item);
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

    std::vector<CReportedCapture> Items()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_items;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_items.size();
    }
    bool HasCallback()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_callback != nullptr;
    }
    // Cancels as the browser does: the flag, then the stored callback.
    bool Cancel()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancelled = true;
        return m_callback != nullptr && m_callback(m_context) == 0;
    }

private:
    std::mutex m_lock;
    bool m_cancelled = false;
    CancelCallback m_callback = nullptr;
    void* m_context = nullptr;
    std::vector<CReportedCapture> m_items;
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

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

// The names of the files directly in folder, sorted.
inline std::vector<std::wstring> FilesIn(const CString& folder)
{
    std::vector<std::wstring> names;
    CString pattern = folder;
    pattern += L"*";
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace clipboard_test
