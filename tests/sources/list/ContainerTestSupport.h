#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageSourceBase.h"
#include "sources/SourceServices.h"
#include "sources/list/ContainerService.h"
#include "sources/common/SourceTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <vector>

// What the tests of the list and shortcut sources share: a controller that
// records what a search finds, and a service manager of the program's kind
// whose "Resource" and "Clipboard" keys are taken by two stand-ins, an
// archive-like container source for ".zip" files and an interactive source
// for "clipboard:" texts.
namespace test {

struct CListedItem
{
    std::wstring uri;
    std::wstring name;
    int flags;
};

// Records every item in order; cancels once cancelAfter items arrived (-1:
// never). The cancel function a worker registers is kept and can be fired
// as the browser would from another thread.
class CListingController : public CSourceTestController
{
public:
    std::vector<CListedItem> items;
    // Fires the registered cancel function, as the browser does from its
    // own thread, once this many items arrived (-1: never).
    int fireCancelAt = -1;

    int SetCancelCallback(CancelCallback callback, void* context) override
    {
        m_callback = callback;
        m_context = context;
        if (callback != nullptr)
            ++registrations;
        return 1;
    }

    bool HasCallback() const { return m_callback != nullptr; }
    std::vector<std::wstring> Uris() const
    {
        std::vector<std::wstring> uris;
        for (const CListedItem& item : items)
            uris.push_back(item.uri);
        return uris;
    }

    int registrations = 0;

protected:
    void Record(IImageSource* source) override
    {
        items.push_back({source->GetUri(), source->GetName(), source->GetItemFlags()});
        if (static_cast<int>(items.size()) == fireCancelAt && m_callback != nullptr)
            m_callback(m_context);
    }

private:
    CancelCallback m_callback = nullptr;
    void* m_context = nullptr;
};

// How often the stand-in capture source was asked to search.
inline std::atomic<int> g_captureSearches{0};

// The stand-in sources' one worker: an archive lists two entries of the
// file, "file?a.jpg" and "file?b.jpg"; a capture only counts.
class CStandInWorker final : public ISourceService
{
public:
    CStandInWorker(ISourceProvider* provider, bool capture) : m_provider(provider), m_capture(capture) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    ISourceProvider* GetProvider() override { return m_provider; }
    void SetController(ISourceServiceController* controller) override { m_controller = controller; }
    int Search(const wchar_t* uri) override
    {
        if (m_capture) {
            ++g_captureSearches;
            return kResultOk;
        }
        // The cancel function stops the listing before the next entry.
        m_controller->SetCancelCallback(&CStandInWorker::Stop, this);
        const int result = List(uri);
        m_controller->SetCancelCallback(nullptr, nullptr);
        return result;
    }

private:
    ~CStandInWorker() = default;

    static int Stop(void* context)
    {
        static_cast<CStandInWorker*>(context)->m_stopped = true;
        return 0;
    }

    int List(const wchar_t* uri)
    {
        for (const wchar_t* entry : {L"a.jpg", L"b.jpg"}) {
            if (m_stopped || m_controller->IsCancelled() != 0)
                return kResultCancelled;
            CKnownPtr<CImageSourceBase> source(new CImageSourceBase(m_provider));
            std::wstring item = std::wstring(uri) + L"?" + entry;
            source->SetUri(item.c_str());
            source->SetName(entry);
            source->SetFormat(L"jpg");
            if (m_controller->AddItem(source.Get()) < 0)
                return kResultFail;
            source.Detach();
        }
        return kResultOk;
    }

    ISourceProvider* m_provider;
    ISourceServiceController* m_controller = nullptr;
    bool m_capture;
    bool m_stopped = false;
};

class CStandInProvider final : public CContainerProvider<ISourceProvider, IID_ISourceProvider>
{
public:
    CStandInProvider(IService* service, bool capture)
        : CContainerProvider(service, L"SourceProvider", 0, 0), m_capture(capture)
    {}
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t* uri) override
    {
        if (m_capture)
            return _wcsnicmp(uri, L"clipboard:", 10) == 0 ? 1 : 0;
        const size_t length = wcslen(uri);
        return length > 4 && _wcsicmp(uri + length - 4, L".zip") == 0 &&
                       GetFileAttributesW(uri) != INVALID_FILE_ATTRIBUTES
                   ? 1
                   : 0;
    }
    int IsContainer(const wchar_t* uri, int* kind) override
    {
        if (m_capture || CanSearch(uri) == 0)
            return 0;
        if (kind != nullptr)
            *kind = 1;
        return 1;
    }
    int IsInteractive() override { return m_capture ? 1 : 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override
    {
        *worker = new CStandInWorker(this, m_capture);
        return 1;
    }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

private:
    ~CStandInProvider() override = default;

    bool m_capture;
};

class CStandInService final : public CContainerService
{
public:
    CStandInService(const wchar_t* key, bool capture) : CContainerService(key, 0, 0)
    {
        GetProviders()->Add(new CStandInProvider(this, capture));
    }

private:
    ~CStandInService() override = default;
};

inline IService* StandInSourceFactory(const wchar_t* key, bool (*probe)())
{
    if (wcscmp(key, L"Resource") == 0)
        return new CStandInService(L"Resource", false);
    if (wcscmp(key, L"Clipboard") == 0)
        return new CStandInService(L"Clipboard", true);
    return CreateSourceService(key, probe);
}

inline bool NoScanner()
{
    return false;
}

// The program's manager with the real Basic, List and ShellLink services and
// the two stand-ins, on a thread that has entered COM (the shell's shortcut
// object needs it).
class CSourcesFixture : public ::testing::Test
{
protected:
    CSourcesFixture()
    {
        m_com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        g_captureSearches = 0;
        m_manager = MakeSourceManager(m_program / L"Pixavon.exe", &StandInSourceFactory, &NoScanner);
        EXPECT_EQ(m_manager->Start(), 0);
    }
    ~CSourcesFixture() override
    {
        m_manager.reset();
        if (m_com)
            CoUninitialize();
    }

    IServiceManager* Manager() { return m_manager.get(); }

    // Searches the location as the browser's search thread does.
    int Search(const wchar_t* location, CListingController& controller)
    {
        ISourceProvider* provider = Manager()->FindSourceProvider(location);
        if (provider == nullptr)
            return kResultNotFound;
        ISourceService* raw = nullptr;
        if (provider->CreateService(&raw) == 0 || raw == nullptr)
            return kResultNoWorker;
        CKnownPtr<ISourceService> worker(raw);
        worker->SetController(&controller);
        return worker->Search(location);
    }

    static void WriteText(const CString& path, const char* text)
    {
        ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes(text)));
    }

    // The folder both sources' tests list: "pictures" with "a.jpg", "b.png"
    // and an empty subfolder "inner".
    void MakePictures()
    {
        CreateDirectoryW(m_files / L"pictures", nullptr);
        CreateDirectoryW(m_files / L"pictures\\inner", nullptr);
        WriteText(m_files / L"pictures\\a.jpg", "a");
        WriteText(m_files / L"pictures\\b.png", "b");
    }

    CTempFolder m_files;

private:
    CTempFolder m_program;
    bool m_com = false;
    std::unique_ptr<CServiceMgr> m_manager;
};

} // namespace test
