#pragma once

#include "base/core/Platform.h"

#include "sources/common/CaptureProviders.h"

class CCaptureServiceBase;

// The Clipboard service's own providers. Made by the service's constructor
// and released with its provider list, on the main thread; workers they
// create run on the caller's thread.

// Answers for "clipboard" locations and makes one watch per search.
class CSourceProviderClipboard final : public CCaptureSourceProvider<CCaptureServiceBase>
{
public:
    explicit CSourceProviderClipboard(CCaptureServiceBase* service);

    HICON GetIcon(int reserved, int size) override;
    int CanSearch(const wchar_t* uri) override;

protected:
    ~CSourceProviderClipboard() override = default;

    ISourceService* MakeWorker(CCaptureServiceBase& service) override;
};

// Offers "Clipboard" (open the clipboard) and "Clipboard Folder" (open the
// folder of the captures).
class CExplorerProviderClipboard final : public CCaptureExplorerProvider<CCaptureServiceBase>
{
public:
    explicit CExplorerProviderClipboard(CCaptureServiceBase* service);

protected:
    ~CExplorerProviderClipboard() override = default;

    void AddExplorers(CCaptureExplorerList& list) override;
};
