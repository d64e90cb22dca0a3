#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The paint viewer embedded in a host window ("PaintOnSiteViewer"), for
// every format with the score 0, taking the current image in memory (input
// mode 2). The program itself never embeds one; a host that does makes a
// worker per embedding. Owned by the provider's viewer enumerator; holds its
// provider, not owned. Main thread.
class COnSiteViewerPaint final : public IOnSiteViewer
{
public:
    static constexpr const wchar_t* kKey = L"PaintOnSiteViewer";

    explicit COnSiteViewerPaint(IViewerProvider* provider) : m_provider(provider) {}

    COnSiteViewerPaint(const COnSiteViewerPaint&) = delete;
    COnSiteViewerPaint& operator=(const COnSiteViewerPaint&) = delete;

    // IKnown, IViewer and IOnSiteViewer.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    IViewerProvider* GetProvider() override { return m_provider; }
    const wchar_t* GetKey() override { return kKey; }
    HICON GetIcon(int reserved, int size) override;
    // 1 with the score 0.
    int GetScore(const wchar_t* extension, int* score) override;
    int GetInputMode() override { return kInputCurrentImage; }
    int Reserved9() override { return 0; }
    // A new embedded worker (the caller releases it); 0 for a null
    // out-pointer or when memory runs out. Defined beside the worker.
    int CreateService(IOnSiteViewerService** session) override;

private:
    ~COnSiteViewerPaint() override = default;

    IViewerProvider* m_provider;
    CString m_name;
    CString m_description;
};

} // namespace paint
