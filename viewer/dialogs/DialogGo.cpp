#include "base/core/Platform.h"

#include "viewer/dialogs/DialogGo.h"

#include <cwchar>

CDialogGo::CDialogGo(int number, HWND parent, const CModule* module)
    : CDialogValueEntry(kTemplateId, parent, module, true)
{
    m_value.Format(L"%d", number);
}

int CDialogGo::GetNumber() const
{
    return static_cast<int>(std::wcstol(m_value.GetText(), nullptr, 10));
}
