#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The paint viewer as the host lists it: a viewer with a window of its own
// for every format, taking the current image in memory (input mode 2). Its
// score is 0 for every item, so the host offers it among the viewer
// commands but never picks it by itself, and it reuses no worker (the host
// makes a fresh one per request). Owned by the provider's viewer
// enumerator; holds its provider, not owned. Main thread.
class CViewerPaint final : public IOffSiteViewer
{
public:
    explicit CViewerPaint(IViewerProvider* provider) : m_provider(provider) {}

    CViewerPaint(const CViewerPaint&) = delete;
    CViewerPaint& operator=(const CViewerPaint&) = delete;

    // IKnown, IViewer and IOffSiteViewer.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    IViewerProvider* GetProvider() override { return m_provider; }
    // The viewer's icon from the library at that size, shared.
    HICON GetIcon(int reserved, int size) override;
    // 1 (it can show any format) with the score 0.
    int GetScore(const wchar_t* extension, int* score) override;
    int GetInputMode() override { return kInputCurrentImage; }
    int CanReuseSession() override { return 0; }
    int Reserved9() override { return 0; }
    int CanViewLocation(const wchar_t*, ILocation*) override { return 0; }
    // A new viewing worker (the caller releases it); 0 for a null
    // out-pointer or when memory runs out. Defined beside the worker.
    int CreateService(IOffSiteViewerService** session) override;

private:
    ~CViewerPaint() override = default;

    IViewerProvider* m_provider;
    CString m_name;
    CString m_description;
};

} // namespace paint
