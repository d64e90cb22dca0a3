#pragma once

#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

// Asks for the text to look for in the pictures' names and addresses.
class CDialogFind : public CDialogValueEntry
{
public:
    static constexpr UINT kTemplateId = 132;
    static constexpr int kTextId = 1003;

    explicit CDialogFind(HWND parent, const CModule* module = nullptr);

    // Shown when the dialog opens.
    void SetText(const wchar_t* text) { m_text = text != nullptr ? text : L""; }
    // After IDOK the entered text, never empty; the preset otherwise.
    const CString& GetText() const { return m_text; }

protected:
    CString GetPresetText() override { return m_text; }
    bool IsAcceptable(const CString& text) const override { return !text.IsEmpty(); }
    void Accept(const CString& text) override { m_text = text; }

private:
    CString m_text;
};
