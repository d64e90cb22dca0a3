#include "base/core/Platform.h"

#include "program/application/ProgramFrameCommandServices.h"

#include "program/application/Application.h"
#include "appcore/messages/MessageBoxes.h"
#include "program/operations/BrowserItemOperations.h"
#include "program/application/WallpaperList.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "browser/filters/Filter.h"
#include "dialogs/about/DialogAbout.h"
#include "dialogs/listconfig/DialogListConfigure.h"
#include "dialogs/open/DialogOpen.h"
#include "program/application/ProgramOpenDialogHost.h"
#include "program/slider/WallpaperSlider.h"
#include "operations/implementers/ImplementerSave.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/streams/MemoryStream.h"
#include "controls/help/HelpWindow.h"
#include "controls/input/DialogInputName.h"
#include "dialogs/basic/DialogBasicSetting.h"
#include "dialogs/settings/SettingDialogs.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/MainFrame.h"
#include "program/application/StringIds.h"
#include "services/manager/ServiceMgr.h"
#include "transitions/DialogTransitionThemes.h"
#include "transitions/TransitionThemeMgr.h"
#include "appcore/viewoptions/ImageViewOption.h"
#include "window/print/PrintDialog.h"
#include "window/print/PrinterMgr.h"

namespace {

constexpr UINT kFavoriteNameTextId = 1753;
constexpr UINT kBasicSettingsTitleId = 1247;
constexpr UINT kViewSettingsTitleId = 1960;
// The program's icon on the help window.
constexpr UINT kHelpIconId = 50;

CString LoadServiceText(UINT id, const wchar_t* fallback)
{
    CString text;
    if (!LoadMessageText(id, text) || text.IsEmpty())
        text = fallback;
    return text;
}

} // namespace

bool CProgramFrameCommandServices::RunOpenDialog(HWND owner, CStringArray& paths, CFilter& filter,
                                                 bool& newWindow, bool& useFilter)
{
    CProgramOpenDialogHost host(m_application.GetMainFrame());
    CDialogOpen dialog(owner, nullptr, &host);
    if (dialog.DoModal() != IDOK)
        return false;
    const CStringArray& addresses = dialog.GetAddresses();
    for (int i = 0; i < addresses.GetSize(); ++i)
        paths.Add(addresses[i]);
    filter = dialog.GetFilter();
    newWindow = dialog.IsNewWindow();
    useFilter = dialog.IsSearchOptions();
    return true;
}

void CProgramFrameCommandServices::RunAboutDialog(HWND owner)
{
    CDialogAbout dialog(owner);
    dialog.DoModal();
}

bool CProgramFrameCommandServices::IsWallpaperSliderAvailable()
{
    return ::IsWallpaperSliderAvailable();
}

bool CProgramFrameCommandServices::IsWallpaperSliderRunningElsewhere()
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    return slider != nullptr && slider->IsRunningElsewhere();
}

void CProgramFrameCommandServices::PauseWallpaperSlider(bool pause)
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    if (slider == nullptr || !slider->IsRunning())
        return;
    if (pause)
        slider->Pause();
    else
        slider->Resume();
}

bool CProgramFrameCommandServices::Uninstall()
{
    return m_application.UninstallFromMenu(false) > 0;
}

namespace {

constexpr UINT kWallpaperListTitleId = 1763;

} // namespace

void CProgramFrameCommandServices::SaveAllModifiedImages(CImageController* controller, HWND)
{
    SaveModifiedItems(controller, CImplementerSave::kModeInPlace, CString(), true);
}

int CProgramFrameCommandServices::ReplaceWallpaperList(const CStringArray& addresses)
{
    return SaveWallpaperListAndRestart(kWallpaperListReplace, addresses);
}

int CProgramFrameCommandServices::AppendToWallpaperList(const CStringArray& addresses)
{
    // A slider running here takes the new addresses into its own list; no
    // restart is needed.
    return SaveWallpaperList(kWallpaperListAppend, addresses, true);
}

bool CProgramFrameCommandServices::EditWallpaperList(HWND owner)
{
    CString path;
    if (!GetWallpaperListFilePath(path) || path.IsEmpty())
        return false;
    CString title;
    LoadMessageText(kWallpaperListTitleId, title);
    CDialogListConfigure dialog(owner, title, path);
    return dialog.DoModal() == IDOK && dialog.IsListChanged();
}

void CProgramFrameCommandServices::RestartWallpaperSlider()
{
    ::RestartWallpaperSlider(kWallpaperListReplace);
}

// --- command sheets ---

void CProgramFrameCommandServices::RunPrintSetup(HWND owner)
{
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr || !printers->CheckPrinter(owner, false))
        return;
    CPrintDialog dialog(true, owner,
                        PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE);
    printers->DoPrintDialog(dialog);
}

bool CProgramFrameCommandServices::RunTransitionThemes(HWND owner, const CImage* preview, int& theme)
{
    CTransitionThemeMgr* themes = GetTransitionThemeManager();
    if (themes == nullptr)
        return false;
    CDialogTransitionThemes dialog(owner, themes);
    dialog.SetTheme(themes->GetCurrentTheme());
    dialog.SetRandom(themes->IsRandom());
    dialog.SetPreviewImage(preview);
    if (dialog.DoModal() != IDOK)
        return false;
    themes->SetRandom(dialog.IsRandom());
    theme = dialog.GetTheme();
    return true;
}

bool CProgramFrameCommandServices::AskFavoriteName(HWND owner, CString& name)
{
    CDialogInputName dialog(owner);
    dialog.SetCaption(LoadServiceText(kFavoriteNameTextId, L"Favorite Name"));
    dialog.SetName(name);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetName();
    return true;
}

bool CProgramFrameCommandServices::RunBasicSettings(HWND owner)
{
    CAppContext* settings = m_application.GetSettings();
    if (settings == nullptr)
        return false;
    CBasicSettingTargets targets;
    targets.settings = settings;
    // Centred on the main window; over the options sheet it keeps the
    // place the sheet control gives it.
    int center = 0;
    if (CMainFrame* frame = m_application.GetMainFrame()) {
        targets.thumbnailView = frame->GetThumbnailView();
        targets.folderView = frame->GetFolderView();
        center = owner == frame->GetHandle() ? 1 : 0;
    }
    if (CServiceMgr* manager = CServiceMgr::GetInstance())
        targets.passwords = manager->GetPasswordHandler();
    targets.names.product = LoadServiceText(IDS_PRODUCT_NAME, L"Pixavon");
    CString uninstallFormat = LoadServiceText(IDS_UNINSTALL_SHORTCUT, L"Uninstall %ls");
    targets.names.uninstallShortcut.Format(uninstallFormat.GetText(), targets.names.product.GetText());
    LoadMessageText(IDS_PUBLISHER, targets.names.publisher);
    CDialogBasicSetting sheet(owner, center, targets);
    sheet.SetTitle(LoadServiceText(kBasicSettingsTitleId, L"Basic"));
    return sheet.DoModal() == IDOK && sheet.IsChanged();
}

bool CProgramFrameCommandServices::RunViewSettings(HWND owner, CImageViewOption& edited,
                                                   const CImageViewOption& original)
{
    const CString title = LoadServiceText(kViewSettingsTitleId, L"View");
    CDialogViewSetting sheet(owner, 1);
    sheet.SetTitle(title);
    sheet.GetInitialOption().Assign(original);
    sheet.GetEditedOption().Assign(edited);
    if (sheet.DoModal() != IDOK || !sheet.IsChanged())
        return false;
    edited.Assign(sheet.GetEditedOption());
    return true;
}

void CProgramFrameCommandServices::RunHelpWindow(HWND owner, const wchar_t* title, const void* document,
                                                 DWORD size)
{
    // The document is copied into a stream of its own (first buffer 4096
    // bytes): the resource's memory is read-only.
    CMemoryStream stream(nullptr, 4096);
    if (stream.Write(document, static_cast<uint32_t>(size)) != size || !stream.Seek(0, 0, nullptr))
        return;
    CHelpWindow::ShowHelpWindow(owner, title, kHelpIconId, &stream, ::GetModuleHandleW(nullptr));
}
