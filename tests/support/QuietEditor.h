#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceInterfaces.h"

namespace test {

// An editor that answers as a plain one of the program: named by the test,
// no icon, no provider, every format, the current image as its input, and no
// session of its own. It lives on the test's stack, so Release does
// nothing. Tests override what they script.
class CQuietEditor : public IEditor
{
public:
    explicit CQuietEditor(const wchar_t* name, int canEditUri = 0) : m_name(name), m_canEditUri(canEditUri) {}

    int inputMode = kInputCurrentImage;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return inputMode; }
    int CanEditUri(const wchar_t*, ILocation*) override { return m_canEditUri; }
    IEditorProvider* GetProvider() override { return nullptr; }
    int CreateService(IEditorService**) override { return 0; }

private:
    const wchar_t* m_name;
    int m_canEditUri;
};

// A quiet editor that is its own session: the test scripts Open.
class CQuietEditorSession : public CQuietEditor, public IEditorService
{
public:
    using CQuietEditor::CQuietEditor;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    IEditor* GetEditor() override { return this; }
    IEditorService* Clone() override { return nullptr; }
    void SetController(IEditorServiceController*) override {}
};

} // namespace test
