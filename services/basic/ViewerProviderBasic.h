#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/bases/EnumBasic.h"
#include "services/basic/ProviderBasic.h"

class CViewerProviderBasic;

// The view handlers in the order the image view's list takes them: GIF, then
// WebP. Each is made with the viewer provider as its owner.
class CEnumViewersBasic final : public CEnumBasic<IEnumViewers, IViewer, IID_IEnumViewers>
{
public:
    explicit CEnumViewersBasic(CViewerProviderBasic* provider);

protected:
    ~CEnumViewersBasic() override = default;
};

// The Basic service's viewer provider: its viewers are the animation
// players of the image view. Its enumerator is made on the first request,
// kept, rewound on every request and released with the provider (and with
// it both handlers). Main thread.
class CViewerProviderBasic final : public CProviderBasic<IViewerProvider, IID_IViewerProvider>
{
public:
    explicit CViewerProviderBasic(IService* service) : CProviderBasic(service, L"ViewerProvider", 1760, 1761)
    {}

    // Lent, not to be released; 0 for a null out-pointer or when the
    // enumerator cannot be made.
    int EnumViewers(IEnumViewers** viewers) override;

    // The owning service's manager; null without a service.
    IServiceManager* GetServiceManager();

protected:
    ~CViewerProviderBasic() override = default;

private:
    CKnownPtr<CEnumViewersBasic> m_viewers;
};
