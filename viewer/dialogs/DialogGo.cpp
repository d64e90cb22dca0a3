#include "base/core/Platform.h"

#include "viewer/dialogs/DialogGo.h"

CDialogGo::CDialogGo(HWND parent, const CModule* module)
    : CDialogValueEntry(kTemplateId, kPositionId, kMaxDigits, parent, module)
{}

CString CDialogGo::GetPresetText()
{
    CString text;
    if (m_position > 0)
        text.Format(L"%d", m_position);
    return text;
}

bool CDialogGo::IsAcceptable(const CString& text) const
{
    return ReadLeadingInteger(text.GetText()) >= 1;
}

void CDialogGo::Accept(const CString& text)
{
    m_position = ReadLeadingInteger(text.GetText());
}
