#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceProviderBase.h"

class CCaptureServiceBase;

// The Window service's source provider: it takes every "window:" location
// (ParseWindowUri's quick form), is interactive, holds no containers and
// makes one CSourceServiceWindow per search. Made and released by the
// service's provider list; CreateService runs on the search thread.
class CSourceProviderWindow final : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderWindow(CCaptureServiceBase* service);

    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t* uri) override;
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 1; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

protected:
    ~CSourceProviderWindow() override = default;

private:
    CCaptureServiceBase* m_captureService;
};

// The Window service's explorer provider: the explorers that start a capture
// run and open the capture folder, made on the first request and kept until
// the provider goes. Main thread only.
class CExplorerProviderWindow final : public CSourceProviderBase<IExplorerProvider, IID_IExplorerProvider>
{
public:
    explicit CExplorerProviderWindow(CCaptureServiceBase* service);

    // The enumerator stays the provider's; 0 without an output or when it
    // cannot be made.
    int EnumExplorers(IEnumExplorers** explorers) override;

protected:
    ~CExplorerProviderWindow() override = default;

private:
    CCaptureServiceBase* m_captureService;
    CKnownPtr<IEnumExplorers> m_explorers;
};
