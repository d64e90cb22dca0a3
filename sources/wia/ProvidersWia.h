#pragma once

#include "base/core/Platform.h"

#include "sources/common/CaptureProviders.h"

class CServiceWia;

// The Acquire service's source provider: it takes every "acquire:" location
// (ParseAcquireUri's quick form) and makes one CSourceServiceWia per search.
class CSourceProviderWia final : public CCaptureSourceProvider<CServiceWia>
{
public:
    explicit CSourceProviderWia(CServiceWia* service);

    int CanSearch(const wchar_t* uri) override;

protected:
    ~CSourceProviderWia() override = default;

    ISourceService* MakeWorker(CServiceWia& service) override;
};

// The Acquire service's explorer provider: its one explorer picks a device
// and opens its location.
class CExplorerProviderWia final : public CCaptureExplorerProvider<CServiceWia>
{
public:
    explicit CExplorerProviderWia(CServiceWia* service);

protected:
    ~CExplorerProviderWia() override = default;

    void AddExplorers(CCaptureExplorerList& list) override;
};
