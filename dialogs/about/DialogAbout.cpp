#include "base/core/Platform.h"

#include "dialogs/about/DialogAbout.h"

#include "window/dialogs/DlgTemplate.h"

CDialogAbout::CDialogAbout(HWND parent)
    : CFormDialog(parent, 0, L"About Pixavon", 200, 80, false), m_version(L"Version 1.0")
{}

bool CDialogAbout::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(10, 10, 180, 10, kProductId, kChild | SS_LEFT, kStatic, L"Pixavon") &&
           dialogTemplate.AddItem(10, 24, 180, 10, kVersionId, kChild | SS_LEFT, kStatic,
                                  m_version.GetText()) &&
           dialogTemplate.AddItem(10, 38, 180, 10, 0xFFFF, kChild | SS_LEFT, kStatic,
                                  L"An image viewer and manager.");
}
