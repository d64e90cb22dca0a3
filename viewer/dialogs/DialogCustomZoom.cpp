#include "base/core/Platform.h"

#include "viewer/dialogs/DialogCustomZoom.h"

#include "appcore/settings/AppContext.h"

CDialogCustomZoom::CDialogCustomZoom(HWND parent, const CModule* module, CAppContext* settings)
    : CDialogValueEntry(kTemplateId, kRatioId, kMaxDigits, parent, module),
      m_settings(settings != nullptr ? settings : GetAppContext())
{}

CString CDialogCustomZoom::GetPresetText()
{
    int ratio = m_ratio;
    if (ratio == 0 && m_settings != nullptr)
        m_settings->GetCustomZoom(&ratio);
    if (ratio < 1)
        ratio = kDefaultRatio;
    CString text;
    text.Format(L"%d", ratio);
    return text;
}

bool CDialogCustomZoom::IsAcceptable(const CString& text) const
{
    return ReadLeadingInteger(text.GetText()) >= 1;
}

void CDialogCustomZoom::Accept(const CString& text)
{
    m_ratio = ReadLeadingInteger(text.GetText());
    if (m_settings != nullptr)
        m_settings->SetCustomZoom(m_ratio);
}
