#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceProviderBase.h"

class CServiceWia;

// The Acquire service's source provider: it takes every "acquire:" location
// (ParseAcquireUri's quick form), is interactive, holds no containers and
// makes one CSourceServiceWia per search. Made and released by the
// service's provider list; CreateService runs on the search thread.
class CSourceProviderWia final : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderWia(CServiceWia* service);

    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t* uri) override;
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 1; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

protected:
    ~CSourceProviderWia() override = default;

private:
    CServiceWia* m_wiaService;
};

// The Acquire service's explorer provider: its one explorer picks a device
// and opens its location; made on the first request and kept until the
// provider goes. Main thread only.
class CExplorerProviderWia final : public CSourceProviderBase<IExplorerProvider, IID_IExplorerProvider>
{
public:
    explicit CExplorerProviderWia(CServiceWia* service);

    // The enumerator stays the provider's; 0 without an output or when it
    // cannot be made.
    int EnumExplorers(IEnumExplorers** explorers) override;

protected:
    ~CExplorerProviderWia() override = default;

private:
    CServiceWia* m_wiaService;
    CKnownPtr<IEnumExplorers> m_explorers;
};
