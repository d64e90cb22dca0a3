#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceProviderBase.h"

class CCaptureServiceBase;

// The Clipboard service's own providers. Made by the service's constructor
// and released with its provider list, on the main thread; workers they
// create run on the caller's thread.

// Answers for "clipboard" locations and makes one watch per search; a watch
// is interactive (it runs until the browser cancels it), so nested searches
// of lists and shortcuts never start one.
class CSourceProviderClipboard final : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderClipboard(CCaptureServiceBase* service);

    HICON GetIcon(int reserved, int size) override;
    int CanSearch(const wchar_t* uri) override;
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 1; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    // The watch copies the service's capture output settings as they are now.
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

protected:
    ~CSourceProviderClipboard() override = default;

private:
    CCaptureServiceBase* m_capture;
};

// Offers "Clipboard" (open the clipboard) and "Clipboard Folder" (open the
// folder of the captures); the explorers are made on the first request and
// kept.
class CExplorerProviderClipboard final : public CSourceProviderBase<IExplorerProvider, IID_IExplorerProvider>
{
public:
    explicit CExplorerProviderClipboard(CCaptureServiceBase* service);

    int EnumExplorers(IEnumExplorers** explorers) override;

    CCaptureServiceBase* GetCaptureService() const { return m_capture; }

protected:
    ~CExplorerProviderClipboard() override = default;

private:
    CCaptureServiceBase* m_capture;
    CKnownPtr<IEnumExplorers> m_explorers;
};
