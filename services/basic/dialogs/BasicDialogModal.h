#pragma once

#include "base/core/Platform.h"

#include "base/system/Module.h"
#include "window/dialogs/Dialog.h"

// Runs a Basic dialog on its template from the text module: -1 without a
// module or template, otherwise IDOK or IDCANCEL (any other end is a cancel).
inline int RunBasicDialog(CDialog& dialog, const CModule* resources, UINT templateId)
{
    if (resources == nullptr)
        return -1;
    const int result = dialog.DoModalIndirect(resources->LoadDialogTemplate(templateId));
    return result == -1 || result == IDOK ? result : IDCANCEL;
}
