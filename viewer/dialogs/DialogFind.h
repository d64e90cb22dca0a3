#pragma once

#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

// Asks for the text to look for in the pictures' names.
class CDialogFind : public CDialogValueEntry
{
public:
    static constexpr UINT kTemplateId = 138;

    CDialogFind(const wchar_t* text, HWND parent, const CModule* module = nullptr);

    // The entered text after IDOK (never empty); the preset otherwise.
    const CString& GetText() const { return m_value; }
};
