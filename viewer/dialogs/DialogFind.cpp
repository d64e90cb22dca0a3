#include "base/core/Platform.h"

#include "viewer/dialogs/DialogFind.h"

CDialogFind::CDialogFind(const wchar_t* text, HWND parent, const CModule* module)
    : CDialogValueEntry(kTemplateId, parent, module, false)
{
    m_value = text != nullptr ? text : L"";
}
