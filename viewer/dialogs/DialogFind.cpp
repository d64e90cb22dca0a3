#include "base/core/Platform.h"

#include "viewer/dialogs/DialogFind.h"

CDialogFind::CDialogFind(HWND parent, const CModule* module)
    : CDialogValueEntry(kTemplateId, kTextId, 0, parent, module)
{}
