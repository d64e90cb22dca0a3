#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace pupilite {

// The red-eye editor as the host lists it: a command of its own (style 1,
// index 3, so command 47251 + 3) for every format, taking the current image
// in memory (input mode 2). Each run is an editing service it makes. Owned by
// the provider's editor enumerator; holds its provider, not owned. Main
// thread.
class CEditorPupilite final : public IEditor
{
public:
    explicit CEditorPupilite(IEditorProvider* provider) : m_provider(provider) {}

    CEditorPupilite(const CEditorPupilite&) = delete;
    CEditorPupilite& operator=(const CEditorPupilite&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // The editor's icon from the library, shared.
    HICON GetIcon(int reserved, int size) override;
    int GetCommandStyle() override { return 1; }
    int GetCommandIndex() override { return 3; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return kInputCurrentImage; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 0; }
    IEditorProvider* GetProvider() override { return m_provider; }
    // A new editing service (the caller releases it); 0 for a null
    // out-pointer or when memory runs out.
    int CreateService(IEditorService** session) override;

private:
    ~CEditorPupilite() override = default;

    IEditorProvider* m_provider;
    CString m_name;
    CString m_description;
};

} // namespace pupilite
