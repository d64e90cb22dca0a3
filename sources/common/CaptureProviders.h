#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceProviderBase.h"

#include <cstddef>
#include <new>

// The explorers of a capture service's explorer provider, in menu order,
// filled once by the provider and released with the list.
class CCaptureExplorerList final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    explicit CCaptureExplorerList(IKnown* owner) : CEnumBasic(owner) {}

    // Takes the explorer; a null one (failed creation) is left out.
    void Add(IExplorer* explorer) { Append(explorer); }

protected:
    ~CCaptureExplorerList() override = default;
};

// The source provider a capture service (clipboard, window, scanner) keeps:
// it answers for its service's locations only, holds no containers and is
// interactive (a capture run lasts until the browser cancels it, so nested
// searches of lists and shortcuts never start one). A service derives from it
// with its own service type, says which locations are its own and makes the
// worker of one search:
//
//   class CSourceProviderWindow final : public CCaptureSourceProvider<CCaptureServiceBase>
//   {
//       int CanSearch(const wchar_t* uri) override;
//       ISourceService* MakeWorker(CCaptureServiceBase& service) override;
//   };
//
// Made and released by its service's provider list on the main thread;
// CreateService runs on the search thread.
template <class TService>
class CCaptureSourceProvider : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    HICON GetIcon(int, int) override { return nullptr; }
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 1; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

    int CreateService(ISourceService** worker) final
    {
        if (worker == nullptr || m_captureService == nullptr)
            return 0;
        *worker = MakeWorker(*m_captureService);
        return *worker != nullptr ? 1 : 0;
    }

protected:
    template <size_t N>
    CCaptureSourceProvider(TService* service, const CTextEntry (&texts)[N], UINT nameId, UINT descriptionId)
        : CSourceProviderBase(service, L"SourceProvider", texts, nameId, descriptionId),
          m_captureService(service)
    {}
    ~CCaptureSourceProvider() override = default;

    // The worker of one search, copying the service's capture settings as
    // they are now; null when it cannot be made.
    virtual ISourceService* MakeWorker(TService& service) = 0;

private:
    TService* m_captureService;
};

// The explorer provider a capture service keeps: its explorers are made on
// the first request and kept until the provider goes, and every request gets
// them from the first again. A service derives from it and adds its explorers
// to the list in menu order. Main thread only.
template <class TService>
class CCaptureExplorerProvider : public CSourceProviderBase<IExplorerProvider, IID_IExplorerProvider>
{
public:
    // The enumerator stays the provider's; 0 without an output or when it
    // cannot be made.
    int EnumExplorers(IEnumExplorers** explorers) final
    {
        if (explorers == nullptr)
            return 0;
        if (!m_explorers) {
            auto* list = new (std::nothrow) CCaptureExplorerList(this);
            if (list == nullptr)
                return 0;
            AddExplorers(*list);
            m_explorers.Attach(list);
        }
        m_explorers->Reset();
        *explorers = m_explorers.Get();
        return 1;
    }

    // Null only when the provider was made without one.
    TService* GetCaptureService() const { return m_captureService; }

protected:
    template <size_t N>
    CCaptureExplorerProvider(TService* service, const CTextEntry (&texts)[N], UINT nameId, UINT descriptionId)
        : CSourceProviderBase(service, L"ExplorerProvider", texts, nameId, descriptionId),
          m_captureService(service)
    {}
    ~CCaptureExplorerProvider() override = default;

    virtual void AddExplorers(CCaptureExplorerList& list) = 0;

private:
    TService* m_captureService;
    CKnownPtr<IEnumExplorers> m_explorers;
};
