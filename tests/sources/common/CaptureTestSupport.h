#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageBMP.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageSourceBase.h"
#include "services/model/WorkerInterfaces.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the capture output tests share: controllers that record every
// capture they are handed, a source provider whose service answers with a real
// service manager (so the read-back check asks the program's own Basic
// service), a picture of known pixels in the three forms a capture service
// has, and a system temporary folder of the test's own.
namespace test {

struct CCapturedItem
{
    std::wstring uri;
    std::wstring name;
    std::wstring format;
    std::wstring extension;
    std::wstring cachedPath;
    int flags = 0;
    int64_t fileSize = -1;
};

// What an item reported by a capture worker says of itself.
inline CCapturedItem DescribeCapture(IImageSource* source)
{
    CCapturedItem item;
    item.uri = source->GetUri();
    item.name = source->GetName();
    item.format = source->GetFormat();
    item.extension = source->GetExtension();
    item.flags = source->GetItemFlags();
    item.fileSize = source->GetFileSize();
    void* cached = nullptr;
    ILocation* location = source->GetLocation();
    if (location != nullptr && location->QueryInterface(IID_ICachedFileLocation, &cached) != 0 &&
        cached != nullptr)
        item.cachedPath = static_cast<ICachedFileLocation*>(cached)->GetPath();
    return item;
}

// Records and owns what it is given; answers addResult (a negative answer
// leaves the item to the caller, as a real controller does).
class CCaptureController final : public ISourceServiceController
{
public:
    std::vector<CCapturedItem> items;
    int addResult = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 1; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        if (addResult < 0)
            return addResult;
        m_owned.emplace_back(source);
        items.push_back(DescribeCapture(source));
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

private:
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

// Records and owns the items of a whole capture run, from whichever thread
// reports them, and keeps the run's cancel callback for the test to call
// from its own thread as the browser would.
class CCaptureRunController final : public ISourceServiceController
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
        CCapturedItem item = DescribeCapture(source);
        std::lock_guard<std::mutex> lock(m_lock);
        m_owned.emplace_back(source);
        m_items.push_back(item);
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

    std::vector<CCapturedItem> Items()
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
    // For a further run with the same controller: the browser's next search
    // starts uncancelled. The items stay.
    void StartOver()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancelled = false;
    }

private:
    std::mutex m_lock;
    bool m_cancelled = false;
    CancelCallback m_callback = nullptr;
    void* m_context = nullptr;
    std::vector<CCapturedItem> m_items;
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

// A service that only lends a manager, and a source provider of it.
class CCaptureStandInService final : public IService
{
public:
    explicit CCaptureStandInService(IServiceManager* manager) : m_manager(manager) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return L"Clipboard"; }
    const wchar_t* GetName() override { return L"Clipboard"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

private:
    IServiceManager* m_manager;
};

class CCaptureStandInProvider final : public ISourceProvider
{
public:
    explicit CCaptureStandInProvider(IService* service) : m_service(service) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L""; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override
    {
        if (kind != nullptr)
            *kind = IID_ISourceProvider;
        return kind != nullptr ? 1 : 0;
    }
    IService* GetService() override { return m_service; }
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t*) override { return 0; }
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 1; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService**) override { return 0; }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

private:
    IService* m_service;
};

// The program's manager with its Basic service, and a provider over it.
class CCaptureManager
{
public:
    CCaptureManager()
    {
        CServiceMgrOptions options;
        options.programPath = m_folder / L"Pixavon.exe";
        m_manager = std::make_unique<CServiceMgr>(options);
        EXPECT_EQ(m_manager->Start(), 0);
        m_service = std::make_unique<CCaptureStandInService>(m_manager.get());
        m_provider = std::make_unique<CCaptureStandInProvider>(m_service.get());
    }
    ISourceProvider* Provider() { return m_provider.get(); }
    IServiceManager* Manager() { return m_manager.get(); }

private:
    CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    std::unique_ptr<CCaptureStandInService> m_service;
    std::unique_ptr<CCaptureStandInProvider> m_provider;
};

// The known picture: 8 x 6, the left half red, the right half blue, the top
// row green.
inline uint32_t PatternColor(int x, int y)
{
    if (y == 0)
        return 0x00FF00;
    return x < 4 ? 0xFF0000 : 0x0000FF;
}

// As a BMP file in memory (24-bit).
inline void WritePatternBmp(CMemoryStream& out)
{
    CImageBMP image;
    ASSERT_TRUE(image.Create(8, 6, 24));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            image.SetPixelColor(x, 5 - y, PatternColor(x, y), false);
    }
    ASSERT_EQ(image.Encode(&out, false), 0);
    out.Seek(0, 0, nullptr);
}

// As a top-down 32-bit DIB section.
inline HBITMAP CreatePatternBitmap()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -6;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return nullptr;
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            pixels[y * 8 + x] = PatternColor(x, y);
    }
    GdiFlush();
    return bitmap;
}

// As a global block holding a packed 24-bit DIB, bottom-up.
inline HGLOBAL CreatePatternDib()
{
    const int stride = 24; // 8 pixels of 3 bytes
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + stride * 6);
    if (block == nullptr)
        return nullptr;
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 8, 6, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    memcpy(bytes, &header, sizeof(header));
    uint8_t* rows = bytes + sizeof(header);
    for (int y = 0; y < 6; ++y) {
        uint8_t* row = rows + (5 - y) * stride;
        for (int x = 0; x < 8; ++x) {
            const uint32_t color = PatternColor(x, y);
            row[x * 3] = static_cast<uint8_t>(color);
            row[x * 3 + 1] = static_cast<uint8_t>(color >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(color >> 16);
        }
    }
    GlobalUnlock(block);
    return block;
}

// Points the process's temporary folder (TMP and TEMP) at a folder of its
// own while it lives, so the program's capture folder under it belongs to
// this test alone and strangers can be planted beside it.
class CPrivateTempFolder
{
public:
    CPrivateTempFolder()
    {
        Save(L"TMP", m_oldTmp, m_hadTmp);
        Save(L"TEMP", m_oldTemp, m_hadTemp);
        SetEnvironmentVariableW(L"TMP", m_folder.Path());
        SetEnvironmentVariableW(L"TEMP", m_folder.Path());
    }
    ~CPrivateTempFolder()
    {
        SetEnvironmentVariableW(L"TMP", m_hadTmp ? m_oldTmp.c_str() : nullptr);
        SetEnvironmentVariableW(L"TEMP", m_hadTemp ? m_oldTemp.c_str() : nullptr);
    }
    CPrivateTempFolder(const CPrivateTempFolder&) = delete;
    CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;

    // With its trailing "\".
    const CString& Path() const { return m_folder.Path(); }
    CString operator/(const wchar_t* name) const { return m_folder / name; }

private:
    static void Save(const wchar_t* name, std::wstring& value, bool& had)
    {
        wchar_t buffer[1024] = {};
        const DWORD length = GetEnvironmentVariableW(name, buffer, 1024);
        had = length > 0 && length < 1024;
        value = had ? buffer : L"";
    }

    CTempFolder m_folder;
    std::wstring m_oldTmp;
    std::wstring m_oldTemp;
    bool m_hadTmp = false;
    bool m_hadTemp = false;
};

// Names of the files (not folders) directly in folder, sorted.
inline std::vector<std::wstring> FilesIn(const CString& folder)
{
    std::vector<std::wstring> names;
    CString pattern = folder;
    if (pattern.IsEmpty() || pattern[pattern.GetLength() - 1] != L'\\')
        pattern += L'\\';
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

} // namespace test
