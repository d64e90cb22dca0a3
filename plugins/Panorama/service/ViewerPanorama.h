#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace panorama {

// The panorama viewer as the host lists it: a viewer of its own window for
// every format, taking the current image in memory (input mode 2). Its score
// is 0 for every item, so the host offers it among the viewer commands but
// never picks it by itself. Each run is a viewing service it makes. Owned by
// the provider's viewer enumerator; holds its provider, not owned. Main
// thread.
class CViewerPanorama final : public IOffSiteViewer
{
public:
    explicit CViewerPanorama(IViewerProvider* provider) : m_provider(provider) {}

    CViewerPanorama(const CViewerPanorama&) = delete;
    CViewerPanorama& operator=(const CViewerPanorama&) = delete;

    // IKnown, IViewer and IOffSiteViewer.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    IViewerProvider* GetProvider() override { return m_provider; }
    // The viewer's icon from the library, shared.
    HICON GetIcon(int reserved, int size) override;
    // 1 (it can show any format) with the score 0.
    int GetScore(const wchar_t* extension, int* score) override;
    int GetInputMode() override { return kInputCurrentImage; }
    int CanReuseSession() override { return 0; }
    int Reserved9() override { return 0; }
    int CanViewLocation(const wchar_t*, ILocation*) override { return 0; }
    // A new viewing service (the caller releases it); 0 for a null
    // out-pointer or when memory runs out.
    int CreateService(IOffSiteViewerService** session) override;

private:
    ~CViewerPanorama() override = default;

    IViewerProvider* m_provider;
    CString m_name;
    CString m_description;
};

} // namespace panorama
