#include "base/core/Platform.h"

#include "dialogs/basic/DialogBasicSetting.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "browser/listview/ImageListView.h"
#include "dialogs/basic/DialogBasicSettingIds.h"
#include "dialogs/common/SettingDialogModule.h"
#include "mainwindow/folderview/FolderView.h"
#include "operations/associations/FileTypeRegisterHelper.h"
#include "services/basic/PasswordHandler.h"

namespace {

constexpr wchar_t kFolderSingleExpand[] = L"FolderSingleExpand";
constexpr wchar_t kStartMenuShortcut[] = L"StartMenuShortcut";
constexpr wchar_t kDesktopShortcut[] = L"DesktopShortcut";
constexpr wchar_t kQuickLaunchShortcut[] = L"QuickLaunchShortcut";
constexpr wchar_t kUninstallShortcut[] = L"UninstallShortcut";
constexpr wchar_t kDesktopContextMenu[] = L"DesktopContextMenu";
constexpr wchar_t kDefaultProductName[] = L"Pixavon";

constexpr wchar_t kUninstallEntryFailure[] =
    L"Failed to add/remove uninstall entry from Add or Remove Programs. Please make sure that you run the "
    L"program with Administrator rights to make this change.";
constexpr wchar_t kDesktopMenuFailure[] =
    L"Error happened while updating desktop context menu. You may not have the rights to make such changes. "
    L"Please run as administrator to make changes to desktop context menu.";

// The General page's boxes in the order their values are handed to the
// setters.
constexpr int kGeneralBoxes[CDialogBasicSettingGeneral::kBoxCount] = {
    IDC_BASIC_AUTO_LOCATE,          IDC_BASIC_FOLDER_RECURSIVE,
    IDC_BASIC_OPEN_IN_SAME_WINDOW,  IDC_BASIC_FOLDER_FULL_SCREEN,
    IDC_BASIC_AUTO_HIDE_CURSOR,     IDC_BASIC_OPEN_LAST,
    IDC_BASIC_SHOW_HIDDEN,          IDC_BASIC_FOLDER_FIRST_SORT,
    IDC_BASIC_FOLDER_SINGLE_EXPAND, IDC_BASIC_SAVE_AFTER_MODIFICATION,
    IDC_BASIC_SAVE_SHOW_PROGRESS,   IDC_BASIC_STARTUP_ASSOCIATIONS,
};

// Desktop background verbs and their bits in "DesktopContextMenu".
struct CMenuBox
{
    int id;
    int bit;
};
constexpr CMenuBox kMenuBoxes[] = {
    {IDC_BASIC_MENU_PROGRAM, 1},
    {IDC_BASIC_MENU_CLIPBOARD, 2},
    {IDC_BASIC_MENU_WINDOW, 4},
};

int AsFlag(int value)
{
    return value != 0 ? 1 : 0;
}

} // namespace

// --- the shell ---

bool CBasicSettingShell::CreateStartMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName)
{
    return ::CreateProgramsMenuShortcuts(group, uninstallName);
}

bool CBasicSettingShell::RemoveStartMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName)
{
    return ::DeleteProgramsMenuShortcuts(group, uninstallName);
}

bool CBasicSettingShell::CreateDesktopShortcut(const wchar_t* name)
{
    return ::CreateDesktopShortcut(name);
}

bool CBasicSettingShell::RemoveDesktopShortcut(const wchar_t* name)
{
    return ::DeleteDesktopShortcut(name);
}

bool CBasicSettingShell::CreateQuickLaunchShortcut(const wchar_t* name)
{
    return ::CreateQuickLaunchShortcut(name);
}

bool CBasicSettingShell::RemoveQuickLaunchShortcut(const wchar_t* name)
{
    return ::DeleteQuickLaunchShortcut(name);
}

bool CBasicSettingShell::CreateUninstallEntry(const wchar_t* displayName, const wchar_t* publisher)
{
    return ::WriteUninstallEntry(displayName, publisher);
}

bool CBasicSettingShell::RemoveUninstallEntry()
{
    return ::DeleteUninstallEntry();
}

CAssociationEnvironment CBasicSettingShell::GetAssociationEnvironment(CAppContext& settings)
{
    CAssociationEnvironment environment = GetProgramAssociationEnvironment();
    environment.settings = &settings;
    return environment;
}

// --- pages ---

CBasicSettingPage::CBasicSettingPage(CDialogBasicSetting& sheet, UINT templateId)
    : CPropertyPage(GetSettingDialogModule(), templateId), m_sheet(sheet)
{}

void CBasicSettingPage::EnableItem(int id, bool enable)
{
    ::EnableWindow(::GetDlgItem(m_window, id), enable ? TRUE : FALSE);
}

CAppContext& CBasicSettingPage::Settings() const
{
    return m_sheet.GetSettings();
}

const CBasicSettingTargets& CBasicSettingPage::Targets() const
{
    return m_sheet.GetTargets();
}

void CBasicSettingPage::ShowFailure(UINT textId, const wchar_t* builtIn)
{
    CString text;
    if (!LoadMessageText(textId, text) || text.IsEmpty())
        text = builtIn;
    AppMessageBoxEx(m_window, text, nullptr, MB_OK | MB_ICONERROR);
}

// General

CDialogBasicSettingGeneral::CDialogBasicSettingGeneral(CDialogBasicSetting& sheet)
    : CBasicSettingPage(sheet, IDD_BASIC_SETTING_GENERAL)
{}

int CDialogBasicSettingGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CAppContext& settings = Settings();
    int singleExpand = 1;
    settings.ReadInt(nullptr, kFolderSingleExpand, &singleExpand);
    const int values[kBoxCount] = {
        settings.GetAutoLocate(),
        settings.GetFolderRecursive(),
        settings.GetOpenInSameWindow(),
        settings.GetFolderFullScreen(),
        settings.GetAutoHideCursor(),
        settings.GetOpenLast(),
        settings.GetShowHidden(),
        settings.GetFolderFirstSort(),
        singleExpand,
        settings.GetSaveAfterModification(),
        settings.GetSaveShowProgress(),
        settings.GetStartupFileAssociations(),
    };
    for (int i = 0; i < kBoxCount; ++i) {
        m_shown[i] = AsFlag(values[i]);
        SetCheck(kGeneralBoxes[i], m_shown[i]);
    }
    return TRUE;
}

bool CDialogBasicSettingGeneral::OnOK()
{
    int checked[kBoxCount];
    bool differs = false;
    for (int i = 0; i < kBoxCount; ++i) {
        checked[i] = GetCheck(kGeneralBoxes[i]);
        differs = differs || checked[i] != m_shown[i];
    }
    if (!differs)
        return true;
    CAppContext& settings = Settings();
    settings.SetAutoLocate(checked[0]);
    settings.SetFolderRecursive(checked[1]);
    settings.SetOpenInSameWindow(checked[2]);
    settings.SetFolderFullScreen(checked[3]);
    settings.SetAutoHideCursor(checked[4]);
    settings.SetOpenLast(checked[5]);
    settings.SetShowHidden(checked[6]);
    settings.SetFolderFirstSort(checked[7]);
    settings.WriteInt(nullptr, kFolderSingleExpand, checked[8]);
    settings.SetSaveAfterModification(checked[9]);
    settings.SetSaveShowProgress(checked[10]);
    settings.SetStartupFileAssociations(checked[11]);
    if (Targets().folderView != nullptr)
        Targets().folderView->SetSingleExpand(checked[8]);
    for (int i = 0; i < kBoxCount; ++i)
        m_shown[i] = checked[i];
    m_changed = 1;
    return true;
}

// Thumbnail

CDialogBasicSettingThumbnail::CDialogBasicSettingThumbnail(CDialogBasicSetting& sheet)
    : CBasicSettingPage(sheet, IDD_BASIC_SETTING_THUMBNAIL)
{}

int CDialogBasicSettingThumbnail::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    m_iconFromFile = AsFlag(Settings().GetIconFromFile());
    m_showFolder = AsFlag(Settings().GetShowFolder());
    SetCheck(IDC_BASIC_ICON_FROM_FILE, m_iconFromFile);
    SetCheck(IDC_BASIC_SHOW_FOLDER, m_showFolder);
    const CImageListView* view = Targets().thumbnailView;
    if (view != nullptr) {
        const CImageListViewContext& context = view->GetContext();
        SetCheck(IDC_BASIC_SHOW_EXIF, context.GetShowExif());
        SetCheck(IDC_BASIC_SHOW_NAME, context.GetShowUri());
        SetCheck(IDC_BASIC_SHOW_EXTENSION, context.GetShowExtension());
        SetCheck(IDC_BASIC_HIDE_KNOWN_EXTENSION, context.GetHideKnownExtension());
    } else {
        // Nothing to show them for: they stay unchecked and OK passes them by.
        for (int id : {IDC_BASIC_SHOW_EXIF, IDC_BASIC_SHOW_NAME, IDC_BASIC_SHOW_EXTENSION,
                       IDC_BASIC_HIDE_KNOWN_EXTENSION})
            EnableItem(id, false);
    }
    EnableHideKnown();
    return TRUE;
}

void CDialogBasicSettingThumbnail::EnableHideKnown()
{
    EnableItem(IDC_BASIC_HIDE_KNOWN_EXTENSION,
               Targets().thumbnailView != nullptr && GetCheck(IDC_BASIC_SHOW_EXTENSION) != 0);
}

LRESULT CDialogBasicSettingThumbnail::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_BASIC_SHOW_EXTENSION && HIWORD(wParam) == BN_CLICKED) {
        EnableHideKnown();
        return 0;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogBasicSettingThumbnail::OnOK()
{
    const int iconFromFile = GetCheck(IDC_BASIC_ICON_FROM_FILE);
    const int showFolder = GetCheck(IDC_BASIC_SHOW_FOLDER);
    if (iconFromFile != m_iconFromFile || showFolder != m_showFolder) {
        Settings().SetShowFolder(showFolder);
        Settings().SetIconFromFile(iconFromFile);
        m_iconFromFile = iconFromFile;
        m_showFolder = showFolder;
        m_changed = 1;
    }
    CImageListView* view = Targets().thumbnailView;
    if (view == nullptr)
        return true;
    const CImageListViewContext& context = view->GetContext();
    const int showName = GetCheck(IDC_BASIC_SHOW_NAME);
    if (showName != AsFlag(context.GetShowUri())) {
        view->ApplyShowUri(showName);
        m_changed = 1;
    }
    const int showExif = GetCheck(IDC_BASIC_SHOW_EXIF);
    if (showExif != AsFlag(context.GetShowExif())) {
        view->ApplyShowExif(showExif);
        m_changed = 1;
    }
    const int showExtension = GetCheck(IDC_BASIC_SHOW_EXTENSION);
    const int hideKnown = GetCheck(IDC_BASIC_HIDE_KNOWN_EXTENSION);
    if (showExtension != AsFlag(context.GetShowExtension()) ||
        hideKnown != AsFlag(context.GetHideKnownExtension())) {
        view->ApplyShowExtension(showExtension, hideKnown);
        m_changed = 1;
    }
    return true;
}

// Shortcuts

CDialogBasicSettingShortcut::CDialogBasicSettingShortcut(CDialogBasicSetting& sheet)
    : CBasicSettingPage(sheet, IDD_BASIC_SETTING_SHORTCUT)
{}

int CDialogBasicSettingShortcut::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CAppContext& settings = Settings();
    m_startMenu = 0;
    m_desktop = 0;
    m_quickLaunch = 0;
    m_uninstall = 0;
    m_menuBits = 1;
    settings.ReadInt(nullptr, kStartMenuShortcut, &m_startMenu);
    settings.ReadInt(nullptr, kDesktopShortcut, &m_desktop);
    settings.ReadInt(nullptr, kQuickLaunchShortcut, &m_quickLaunch);
    settings.ReadInt(nullptr, kUninstallShortcut, &m_uninstall);
    settings.ReadInt(nullptr, kDesktopContextMenu, &m_menuBits);
    m_startMenu = AsFlag(m_startMenu);
    m_desktop = AsFlag(m_desktop);
    m_quickLaunch = AsFlag(m_quickLaunch);
    m_uninstall = AsFlag(m_uninstall);
    SetCheck(IDC_BASIC_START_MENU, m_startMenu);
    SetCheck(IDC_BASIC_DESKTOP_ICON, m_desktop);
    SetCheck(IDC_BASIC_QUICK_LAUNCH, m_quickLaunch);
    SetCheck(IDC_BASIC_UNINSTALL_ENTRY, m_uninstall);
    for (const CMenuBox& box : kMenuBoxes)
        SetCheck(box.id, m_menuBits & box.bit);
    return TRUE;
}

int CDialogBasicSettingShortcut::ReadMenuBits() const
{
    // Bits the page has no box for stay as they were stored.
    int bits = m_menuBits;
    for (const CMenuBox& box : kMenuBoxes)
        bits = GetCheck(box.id) != 0 ? bits | box.bit : bits & ~box.bit;
    return bits;
}

bool CDialogBasicSettingShortcut::OnOK()
{
    const int startMenu = GetCheck(IDC_BASIC_START_MENU);
    const int desktop = GetCheck(IDC_BASIC_DESKTOP_ICON);
    const int quickLaunch = GetCheck(IDC_BASIC_QUICK_LAUNCH);
    const int uninstall = GetCheck(IDC_BASIC_UNINSTALL_ENTRY);
    const int menuBits = ReadMenuBits();
    if (startMenu == m_startMenu && desktop == m_desktop && quickLaunch == m_quickLaunch &&
        uninstall == m_uninstall && menuBits == m_menuBits)
        return true;

    CAppContext& settings = Settings();
    CBasicSettingShell& shell = m_sheet.GetShell();
    const CShortcutNames& names = Targets().names;
    const CString product(names.product.IsEmpty() ? CString(kDefaultProductName) : names.product);
    CString uninstallName(names.uninstallShortcut);
    if (uninstallName.IsEmpty())
        uninstallName.Format(L"Uninstall %ls", product.GetText());

    // The shortcuts' own failures are not the user's to fix: the choice is
    // stored whatever the shell did.
    if (startMenu != m_startMenu) {
        if (startMenu != 0)
            shell.CreateStartMenuShortcuts(product, uninstallName);
        else
            shell.RemoveStartMenuShortcuts(product, uninstallName);
        settings.WriteInt(nullptr, kStartMenuShortcut, startMenu);
        m_startMenu = startMenu;
    }
    if (desktop != m_desktop) {
        if (desktop != 0)
            shell.CreateDesktopShortcut(product);
        else
            shell.RemoveDesktopShortcut(product);
        settings.WriteInt(nullptr, kDesktopShortcut, desktop);
        m_desktop = desktop;
    }
    if (quickLaunch != m_quickLaunch) {
        if (quickLaunch != 0)
            shell.CreateQuickLaunchShortcut(product);
        else
            shell.RemoveQuickLaunchShortcut(product);
        settings.WriteInt(nullptr, kQuickLaunchShortcut, quickLaunch);
        m_quickLaunch = quickLaunch;
    }
    if (uninstall != m_uninstall) {
        const bool done = uninstall != 0 ? shell.CreateUninstallEntry(product, names.publisher)
                                         : shell.RemoveUninstallEntry();
        if (done) {
            settings.WriteInt(nullptr, kUninstallShortcut, uninstall);
            m_uninstall = uninstall;
        } else {
            ShowFailure(IDS_BASIC_UNINSTALL_ENTRY_FAILURE, kUninstallEntryFailure);
        }
    }
    if (menuBits != m_menuBits) {
        CFileTypeRegisterHelper helper(shell.GetAssociationEnvironment(settings));
        const bool stored = helper.SetDesktopVerbChoice(menuBits);
        const bool applied = helper.ApplyDesktopVerbs();
        m_menuBits = menuBits;
        if (!stored || !applied)
            ShowFailure(IDS_BASIC_DESKTOP_MENU_FAILURE, kDesktopMenuFailure);
    }
    m_changed = 1;
    return true;
}

// Encryption

CDialogBasicSettingEncrypt::CDialogBasicSettingEncrypt(CDialogBasicSetting& sheet)
    : CBasicSettingPage(sheet, IDD_BASIC_SETTING_ENCRYPT)
{}

int CDialogBasicSettingEncrypt::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    m_enableEncrypted = AsFlag(Settings().GetEnableEncrypted());
    m_sharePassword = AsFlag(Settings().GetSharePassword());
    SetCheck(IDC_BASIC_ENABLE_ENCRYPTED, m_enableEncrypted);
    SetCheck(IDC_BASIC_SHARE_PASSWORD, m_sharePassword);
    CPasswordHandler* passwords = Targets().passwords;
    if (passwords != nullptr) {
        CString text;
        passwords->GetOptions(m_showPassword, m_savePassword, text);
        SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), text.GetLength() * sizeof(wchar_t));
        m_showPassword = AsFlag(m_showPassword);
        m_savePassword = AsFlag(m_savePassword);
        SetCheck(IDC_BASIC_SAVE_PASSWORD, m_savePassword);
        SetCheck(IDC_BASIC_SHOW_PASSWORD, m_showPassword);
    } else {
        EnableItem(IDC_BASIC_SAVE_PASSWORD, false);
        EnableItem(IDC_BASIC_SHOW_PASSWORD, false);
    }
    const CImageListView* view = Targets().thumbnailView;
    if (view != nullptr)
        SetCheck(IDC_BASIC_SHOW_ENCRYPT_ICON, view->GetContext().GetShowEncrypt());
    else
        EnableItem(IDC_BASIC_SHOW_ENCRYPT_ICON, false);
    return TRUE;
}

bool CDialogBasicSettingEncrypt::OnOK()
{
    const int enableEncrypted = GetCheck(IDC_BASIC_ENABLE_ENCRYPTED);
    const int sharePassword = GetCheck(IDC_BASIC_SHARE_PASSWORD);
    if (enableEncrypted != m_enableEncrypted || sharePassword != m_sharePassword) {
        Settings().SetEnableEncrypted(enableEncrypted);
        Settings().SetSharePassword(sharePassword);
        m_enableEncrypted = enableEncrypted;
        m_sharePassword = sharePassword;
        m_changed = 1;
    }
    CPasswordHandler* passwords = Targets().passwords;
    if (passwords != nullptr) {
        const int savePassword = GetCheck(IDC_BASIC_SAVE_PASSWORD);
        const int showPassword = GetCheck(IDC_BASIC_SHOW_PASSWORD);
        CString text;
        passwords->SetOptions(showPassword, savePassword, text);
        // Remembered passwords that leave the store (saving switched off)
        // must leave the committed store too.
        if (passwords->SaveOptions(m_showPassword, showPassword, m_savePassword, savePassword, text))
            m_changed = 1;
        SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), text.GetLength() * sizeof(wchar_t));
        m_showPassword = showPassword;
        m_savePassword = savePassword;
    }
    CImageListView* view = Targets().thumbnailView;
    if (view != nullptr) {
        const int showEncrypt = GetCheck(IDC_BASIC_SHOW_ENCRYPT_ICON);
        if (showEncrypt != AsFlag(view->GetContext().GetShowEncrypt())) {
            view->ApplyShowEncrypt(showEncrypt);
            m_changed = 1;
        }
    }
    return true;
}

// Software Update

CDialogBasicSettingUpdate::CDialogBasicSettingUpdate(CDialogBasicSetting& sheet)
    : CBasicSettingPage(sheet, IDD_BASIC_SETTING_UPDATE)
{}

int CDialogBasicSettingUpdate::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    m_checkUpdate = AsFlag(Settings().GetCheckUpdate());
    SetCheck(IDC_BASIC_CHECK_UPDATE, m_checkUpdate);
    return TRUE;
}

bool CDialogBasicSettingUpdate::OnOK()
{
    const int checkUpdate = GetCheck(IDC_BASIC_CHECK_UPDATE);
    if (checkUpdate == m_checkUpdate)
        return true;
    Settings().SetCheckUpdate(checkUpdate);
    m_checkUpdate = checkUpdate;
    m_changed = 1;
    return true;
}

// --- the sheet ---

CDialogBasicSetting::CDialogBasicSetting(HWND parent, int center, const CBasicSettingTargets& targets)
    : CPropertySheet(GetSettingDialogModule(), parent), m_targets(targets),
      m_settings(targets.settings != nullptr ? targets.settings : GetAppContext()), m_center(center),
      m_general(*this), m_thumbnail(*this), m_shortcut(*this), m_encrypt(*this), m_update(*this)
{
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    // Image packages and screen savers make no shortcuts, and an installer
    // keeps its own.
    m_hasShortcuts = m_settings->GetRunMode() == kRunModeNormal &&
                     !IsInstalledByInstaller(m_settings->GetRegistryRoot().IsEmpty()
                                                 ? nullptr
                                                 : m_settings->GetRegistryRoot().GetText());
    AddPage(&m_general);
    AddPage(&m_thumbnail);
    if (m_hasShortcuts)
        AddPage(&m_shortcut);
    AddPage(&m_encrypt);
    AddPage(&m_update);
}

bool CDialogBasicSetting::IsChanged() const
{
    return m_general.IsChanged() || m_thumbnail.IsChanged() || m_shortcut.IsChanged() ||
           m_encrypt.IsChanged() || m_update.IsChanged();
}

int CDialogBasicSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CPropertySheet::OnInitDialog(wParam, lParam);
    if (m_center != 0)
        CenterWindow();
    return result;
}
