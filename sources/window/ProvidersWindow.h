#pragma once

#include "base/core/Platform.h"

#include "sources/common/CaptureProviders.h"

class CCaptureServiceBase;

// The Window service's source provider: it takes every "window:" location
// (ParseWindowUri's quick form) and makes one CSourceServiceWindow per
// search.
class CSourceProviderWindow final : public CCaptureSourceProvider<CCaptureServiceBase>
{
public:
    explicit CSourceProviderWindow(CCaptureServiceBase* service);

    int CanSearch(const wchar_t* uri) override;

protected:
    ~CSourceProviderWindow() override = default;

    ISourceService* MakeWorker(CCaptureServiceBase& service) override;
};

// The Window service's explorer provider: the explorers that start a capture
// run and open the capture folder.
class CExplorerProviderWindow final : public CCaptureExplorerProvider<CCaptureServiceBase>
{
public:
    explicit CExplorerProviderWindow(CCaptureServiceBase* service);

protected:
    ~CExplorerProviderWindow() override = default;

    void AddExplorers(CCaptureExplorerList& list) override;
};
