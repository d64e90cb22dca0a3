#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/AutoPositionDialog.h"

class CModule;

// The dialog that asks for one name: a prompt, the "&Name:" edit, OK and
// Cancel, opened centred on the pointer. OK is offered only while the edit
// holds text, so an accepted name is never empty. The template comes from the
// current language's module. Main thread only; made on the caller's stack.
class CDialogInputName : public CAutoPositionDialog
{
public:
    static constexpr UINT kTemplateId = 142;
    static constexpr int kNameId = 1010;
    static constexpr int kPromptId = 1548;

    // module: null for the module the program's texts come from.
    explicit CDialogInputName(HWND parent, const CModule* module = nullptr);
    ~CDialogInputName() override = default;

    // The text the edit opens with.
    void SetName(const wchar_t* name) { m_name = name; }
    // A word such as "Folder Name": it becomes the window title and, lower
    // cased, the prompt "Please enter the folder name.". Empty keeps the
    // template's title and prompt.
    void SetCaption(const wchar_t* caption) { m_caption = caption; }
    // Selects the name without its extension when the dialog opens, so typing
    // replaces the title and keeps the file type.
    void SetSelectTitle(bool select) { m_selectTitle = select; }
    // The entered text after IDOK; the initial text otherwise.
    const CString& GetName() const { return m_name; }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateOkButton();
    void OnOk();

    const CModule* m_resources;
    CString m_name;
    CString m_caption;
    bool m_selectTitle = false;
};
