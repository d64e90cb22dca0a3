#include "base/core/Platform.h"

#include "program/application/ProgramShellParts.h"

#include "operations/associations/FileTypeRegisterHelper.h"
#include "appcore/resources/ResourcePictures.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "mainwindow/wizard/WizardPage.h"
#include "window/drawing/MemDC.h"

void CProgramShellIntegrationRemover::DeleteProgramsMenuShortcuts(const wchar_t* productName,
                                                                  const wchar_t* uninstallName)
{
    ::DeleteProgramsMenuShortcuts(productName, uninstallName);
}

void CProgramShellIntegrationRemover::DeleteDesktopShortcut(const wchar_t* productName)
{
    ::DeleteDesktopShortcut(productName);
}

void CProgramShellIntegrationRemover::DeleteQuickLaunchShortcut(const wchar_t* productName)
{
    ::DeleteQuickLaunchShortcut(productName);
}

void CProgramShellIntegrationRemover::DeleteUninstallEntry(const wchar_t* productName)
{
    // The entry's key is the program's own whatever name it displays.
    ::DeleteUninstallEntry();
}

void CProgramShellIntegrationRemover::RemoveDesktopVerbs()
{
    CFileTypeRegisterHelper helper;
    helper.RemoveDesktopVerbs();
}

bool PaintProgramPicture(UINT pictureId, HDC dc, const RECT& rect)
{
    CMemDC picture;
    if (dc == nullptr || !LoadBitmapIntoDC(pictureId, picture))
        return false;
    const int previousMode = ::SetStretchBltMode(dc, HALFTONE);
    POINT previousOrigin{};
    ::SetBrushOrgEx(dc, 0, 0, &previousOrigin);
    const BOOL drawn = ::StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                    picture.GetDC(), 0, 0, picture.GetWidth(), picture.GetHeight(), SRCCOPY);
    ::SetBrushOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
    if (previousMode != 0)
        ::SetStretchBltMode(dc, previousMode);
    return drawn != FALSE;
}

void InstallProgramShellParts()
{
    static CProgramShellIntegrationRemover remover;
    SetShellIntegrationRemover(&remover);
    CWizardPage::SetPicturePainter(&PaintProgramPicture);
}
