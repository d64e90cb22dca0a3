#include "base/core/Platform.h"

#include "viewer/dialogs/DialogCustomZoom.h"

#include <cwchar>

CDialogCustomZoom::CDialogCustomZoom(int percent, HWND parent, const CModule* module)
    : CDialogValueEntry(kTemplateId, parent, module, true)
{
    m_value.Format(L"%d", percent);
}

int CDialogCustomZoom::GetPercent() const
{
    return static_cast<int>(std::wcstol(m_value.GetText(), nullptr, 10));
}
