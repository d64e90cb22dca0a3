#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The paint editor as the host lists it: a command of its own (style 2,
// index 2, so command 47251 + 2) for every format, taking the current image
// in memory (input mode 2). Each run is an editing worker it makes. Owned by
// the provider's editor enumerator; holds its provider, not owned. Main
// thread.
class CEditorPaint final : public IEditor
{
public:
    explicit CEditorPaint(IEditorProvider* provider) : m_provider(provider) {}

    CEditorPaint(const CEditorPaint&) = delete;
    CEditorPaint& operator=(const CEditorPaint&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // The editor's icon from the library at that size, shared.
    HICON GetIcon(int reserved, int size) override;
    int GetCommandStyle() override { return 2; }
    int GetCommandIndex() override { return 2; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return kInputCurrentImage; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 0; }
    IEditorProvider* GetProvider() override { return m_provider; }
    // A new editing worker (the caller releases it); 0 for a null
    // out-pointer or when memory runs out. Defined beside the worker.
    int CreateService(IEditorService** session) override;

private:
    ~CEditorPaint() override = default;

    IEditorProvider* m_provider;
    CString m_name;
    CString m_description;
};

} // namespace paint
