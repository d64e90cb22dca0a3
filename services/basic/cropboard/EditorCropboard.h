#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

// The Basic service's one editor, the crop board: it takes the current image
// in memory (input mode 2) for every format and has its own command (style
// 2, index 1). Owned by the editor enumerator; holds its provider, not
// owned. Main thread.
class CEditorCropboard final : public IEditor
{
public:
    explicit CEditorCropboard(IEditorProvider* provider) : m_provider(provider) {}

    CEditorCropboard(const CEditorCropboard&) = delete;
    CEditorCropboard& operator=(const CEditorCropboard&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // Icon 270 of the program's own module, shared.
    HICON GetIcon(int reserved, int size) override;
    int GetCommandStyle() override { return 2; }
    int GetCommandIndex() override { return 1; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return kInputCurrentImage; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 0; }
    IEditorProvider* GetProvider() override { return m_provider; }
    // A new editor service (the caller releases it); 0 for a null
    // out-pointer.
    int CreateService(IEditorService** session) override;

protected:
    ~CEditorCropboard() override = default;

private:
    IEditorProvider* m_provider;
    CString m_name;
    CString m_description;
};
