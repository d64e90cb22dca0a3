#include "base/core/Platform.h"

#include "dialogs/batch/PackageWizard.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/startup/StartupStyle.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "browser/accessors/ItemAccessors.h"
#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/batch/BatchDialogs.h"
#include "dialogs/batch/DialogPackageStyleSetting.h"
#include "dialogs/settings/DialogTransformation.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/selection/ItemSelection.h"
#include "transitions/DialogTransitionThemes.h"
#include "transitions/TransitionThemeMgr.h"
#include "window/dialogs/FileDialog.h"

#include <string>

namespace {

constexpr wchar_t kIconFilter[] = L"Icon File(*.ico)|*.ico|";
constexpr int kRangeIds[] = {IDC_BATCH_SCOPE_ALL, IDC_BATCH_SCOPE_SELECTED, IDC_BATCH_SCOPE_PAGES,
                             IDC_BATCH_PAGE_FROM, IDC_BATCH_PAGE_TO};

CModule* OrProgram(CModule* module)
{
    return module != nullptr ? module : GetBatchDialogModule();
}

CString TrimmedPath(const wchar_t* text)
{
    std::wstring path = text != nullptr ? text : L"";
    const size_t first = path.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return CString();
    path = path.substr(first, path.find_last_not_of(L" \t") - first + 1);
    // The folders are made with "\" separators only.
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return CString(path.c_str());
}

// A drive-qualified or network path: a folder relative to wherever the
// program happens to run is not one the user can find the package in.
bool IsFullPath(const CString& path)
{
    const wchar_t* text = path.GetText();
    const bool drive = ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z')) &&
                       text[1] == L':' && text[2] == L'\\';
    return drive || (text[0] == L'\\' && text[1] == L'\\');
}

CString Lowered(const CString& text)
{
    std::wstring copy = text.GetText();
    if (!copy.empty())
        ::CharLowerBuffW(copy.data(), static_cast<DWORD>(copy.size()));
    return CString(copy.c_str());
}

bool IsFromConfiguration(const CPackageJobOption& option)
{
    return option.itemSource == CPackageJobOption::kSourceList;
}

void ShowPageError(const wchar_t* text)
{
    ShowErrorMessage(text);
}

} // namespace

bool ParsePackageOutputPath(const wchar_t* typed, const wchar_t* extension, CPackageOutputPath& output)
{
    const CString path = TrimmedPath(typed);
    CString folder;
    CString title;
    CString typedExtension;
    if (!IsFullPath(path) || !SplitPath(path, folder, title, typedExtension) || folder.IsEmpty() ||
        title.IsEmpty())
        return false;
    if (!IsDriveRoot(folder) && folder.GetLength() > 3)
        RemoveTrailingSlash(folder);
    typedExtension = Lowered(typedExtension);
    CString name = title;
    // Any other extension stays part of the name, the right one follows.
    if (!typedExtension.IsEmpty() && !(typedExtension == extension)) {
        name += L".";
        name += typedExtension;
    }
    if (!CCryptoStreamHelper::IsSafeFileName(name))
        return false;
    output.folder = folder;
    output.name = name;
    MakePath(folder, name, extension, output.path);
    return true;
}

bool GetPackageTargetPath(const CPackageOutputPath& output, const wchar_t* extension, CString& target)
{
    return MakeFreeFilePath(output.folder, output.name, extension, target);
}

// --- pages ---

CDialogCreatePage::CDialogCreatePage(CDialogCreateWizard& wizard, CModule* module, UINT templateId)
    : CBatchOptionPage(module, templateId), m_wizard(wizard)
{}

CPackageJobOption& CDialogCreatePage::Option()
{
    return m_wizard.GetOptions();
}

void CDialogCreateBasic::Load()
{
    PresetTransition();
    CString path;
    if (!Option().outputFolder.IsEmpty())
        MakePath(Option().outputFolder, Option().outputName, GetDefaultExtension(), path);
    SetDlgItemText(IDC_PACKAGE_OUTPUT, path);
    SetDlgItemText(IDC_PACKAGE_TITLE, Option().package.GetTitle());
    SetDlgItemText(IDC_PACKAGE_ICON, Option().iconFile);
    CheckDlgButton(IDC_PACKAGE_SPECIFY_ICON, Option().specifyIcon ? BST_CHECKED : BST_UNCHECKED);
    EnableIcon();
    ShowTargetName();
}

void CDialogCreateBasic::EnableIcon()
{
    const BOOL icon = IsDlgButtonChecked(IDC_PACKAGE_SPECIFY_ICON) ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_window, IDC_PACKAGE_ICON), icon);
    ::EnableWindow(::GetDlgItem(m_window, IDC_PACKAGE_ICON_BROWSE), icon);
}

void CDialogCreateBasic::ShowTargetName()
{
    CString typed;
    GetDlgItemText(IDC_PACKAGE_OUTPUT, typed);
    CPackageOutputPath output;
    CString target;
    CString text;
    if (ParsePackageOutputPath(typed, GetDefaultExtension(), output) &&
        GetPackageTargetPath(output, GetDefaultExtension(), target)) {
        // A file of that name is never replaced: the job writes the next
        // free name, and this says which.
        if (target == output.path)
            text.Format(L"It will be saved as %s", target.GetText());
        else
            text.Format(L"%s exists; it will be saved as %s", output.path.GetText(), target.GetText());
    }
    SetDlgItemText(IDC_PACKAGE_TARGET, text);
}

LRESULT CDialogCreateBasic::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        if (id == IDC_PACKAGE_SPECIFY_ICON && code == BN_CLICKED) {
            EnableIcon();
        } else if (id == IDC_PACKAGE_OUTPUT && code == EN_CHANGE) {
            ShowTargetName();
        } else if ((id == IDC_PACKAGE_OUTPUT_BROWSE || id == IDC_PACKAGE_ICON_BROWSE) && code == BN_CLICKED) {
            const bool output = id == IDC_PACKAGE_OUTPUT_BROWSE;
            const int edit = output ? IDC_PACKAGE_OUTPUT : IDC_PACKAGE_ICON;
            CString path;
            GetDlgItemText(edit, path);
            const auto& choose = m_wizard.GetDialogs().file;
            if (choose && choose(m_window, output, output ? GetFileFilter() : kIconFilter, path))
                SetDlgItemText(edit, path);
            return 0;
        }
    }
    return CDialogCreatePage::HandleMessage(message, wParam, lParam);
}

bool CDialogCreateBasic::Save()
{
    CString typed;
    GetDlgItemText(IDC_PACKAGE_OUTPUT, typed);
    if (TrimmedPath(typed).IsEmpty()) {
        ShowPageError(L"No output file specified. Please specify output file.");
        return false;
    }
    CPackageOutputPath output;
    if (!ParsePackageOutputPath(typed, GetDefaultExtension(), output))
        return false;
    if (!FolderExists(output.folder) && !CreateDirectoryTree(output.folder))
        return false;
    CString title;
    GetDlgItemText(IDC_PACKAGE_TITLE, title);
    const bool specifyIcon = IsDlgButtonChecked(IDC_PACKAGE_SPECIFY_ICON);
    CString icon;
    GetDlgItemText(IDC_PACKAGE_ICON, icon);
    icon = TrimmedPath(icon);
    if (specifyIcon && (icon.IsEmpty() || !FileExists(icon))) {
        ShowPageError(L"No icon file specified. Please specify icon file.");
        return false;
    }
    Option().outputFolder = output.folder;
    Option().outputName = output.name;
    Option().package.SetTitle(title);
    Option().specifyIcon = specifyIcon;
    Option().iconFile = icon;
    // The edit shows the path as it was taken, and the name beside it.
    SetDlgItemText(IDC_PACKAGE_OUTPUT, output.path);
    ShowTargetName();
    return true;
}

CDialogCreatePackageBasic::CDialogCreatePackageBasic(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreateBasic(wizard, module, IDD_CREATE_PACKAGE_PAGE)
{}

void CDialogCreatePackageBasic::PresetTransition()
{
    CStartupStyle& style = Option().package.GetStyle();
    int theme = style.GetTransitionIndex();
    bool random = style.GetRandomTransitions() != 0;
    if (m_wizard.GetDialogs().currentTransition)
        m_wizard.GetDialogs().currentTransition(theme, random);
    style.SetTransitionIndex(theme);
    style.SetRandomTransitions(random ? 1 : 0);
    Option().transitionIndex = theme;
}

CDialogCreateScreenSaverBasic::CDialogCreateScreenSaverBasic(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreateBasic(wizard, module, IDD_CREATE_PACKAGE_PAGE)
{}

void CDialogCreateScreenSaverBasic::Load()
{
    CDialogCreateBasic::Load();
    // A screen saver shows no window title.
    ::EnableWindow(::GetDlgItem(m_window, IDC_PACKAGE_TITLE), FALSE);
}

void CDialogCreateScreenSaverBasic::PresetTransition()
{
    CStartupStyle& style = Option().package.GetStyle();
    style.SetTransitionIndex(1);
    style.SetRandomTransitions(0);
    Option().transitionIndex = 1;
}

CDialogCreatePackageScope::CDialogCreatePackageScope(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreatePage(wizard, module, IDD_CREATE_PACKAGE_SCOPE)
{
    SetSelection(&Option().selection);
}

CDialogCreateScreenSaverScope::CDialogCreateScreenSaverScope(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreatePage(wizard, module, IDD_CREATE_SCREENSAVER_SCOPE)
{
    SetSelection(&Option().selection);
}

void CDialogCreateScreenSaverScope::Load()
{
    const bool allowed = m_wizard.IsPackingAllowed();
    ::EnableWindow(::GetDlgItem(m_window, IDC_PACKAGE_PACK_IMAGES), allowed ? TRUE : FALSE);
    SetFromConfiguration(!allowed || IsFromConfiguration(Option()));
}

void CDialogCreateScreenSaverScope::SetFromConfiguration(bool fromConfiguration)
{
    CheckDlgButton(IDC_PACKAGE_PACK_IMAGES, fromConfiguration ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_PACKAGE_FROM_CONFIGURATION, fromConfiguration ? BST_CHECKED : BST_UNCHECKED);
    CPackageJobOption& option = Option();
    option.itemSource = fromConfiguration ? CPackageJobOption::kSourceList : CPackageJobOption::kSourceBrowse;
    option.noOpenLocation = !m_wizard.IsPackingAllowed();
    option.package.SetUsesListFile(fromConfiguration ? 1 : 0);
    if (fromConfiguration)
        option.listFiles.clear();
    // The range is not read when no browsed item is packed.
    SetSelection(fromConfiguration ? nullptr : &option.selection);
    EnableRange();
}

void CDialogCreateScreenSaverScope::EnableRange()
{
    if (IsFromConfiguration(Option())) {
        for (int id : kRangeIds)
            ::EnableWindow(::GetDlgItem(m_window, id), FALSE);
        return;
    }
    const CItemSelection& selection = Option().selection;
    const bool pages = IsDlgButtonChecked(IDC_BATCH_SCOPE_PAGES);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_ALL), TRUE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_SELECTED),
                   selection.GetPositions().GetSize() > 0 ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_PAGES),
                   selection.HasFlag(CItemSelection::kFlagNoRange) ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_PAGE_FROM), pages ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_PAGE_TO), pages ? TRUE : FALSE);
}

int CDialogCreateScreenSaverScope::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // A run before may have left the range unread; the controls show it
    // again.
    SetSelection(&Option().selection);
    return CDialogCreatePage::OnInitDialog(wParam, lParam);
}

LRESULT CDialogCreateScreenSaverScope::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == IDC_PACKAGE_PACK_IMAGES || id == IDC_PACKAGE_FROM_CONFIGURATION)
            SetFromConfiguration(id == IDC_PACKAGE_FROM_CONFIGURATION);
    }
    return CDialogCreatePage::HandleMessage(message, wParam, lParam);
}

CDialogCreatePackageSecurity::CDialogCreatePackageSecurity(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreatePage(wizard, module, IDD_CREATE_PACKAGE_SECURITY)
{}

void CDialogCreatePackageSecurity::Load()
{
    const CPackageJobOption& option = Option();
    const bool protect = option.protection != 0;
    SetDlgItemText(IDC_PACKAGE_PASSWORD, protect ? option.password : CString());
    SetDlgItemText(IDC_PACKAGE_CONFIRMATION, protect ? option.password : CString());
    CheckDlgButton(IDC_PACKAGE_PROTECT, protect ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PACKAGE_ENCRYPT, !protect || option.protection == 2 ? BST_CHECKED : BST_UNCHECKED);
    const COutputControlSetting& allowed = option.package.GetOutputControl();
    CheckDlgButton(IDC_PACKAGE_ALLOW_SAVE, allowed.GetAllowSave() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PACKAGE_ALLOW_PRINT, allowed.GetAllowPrint() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PACKAGE_ALLOW_COPY, allowed.GetAllowCopy() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PACKAGE_ALLOW_WALLPAPER,
                   allowed.GetAllowSetWallpaper() != 0 ? BST_CHECKED : BST_UNCHECKED);
    EnablePassword();
}

void CDialogCreatePackageSecurity::EnablePassword()
{
    const BOOL protect = IsDlgButtonChecked(IDC_PACKAGE_PROTECT) ? TRUE : FALSE;
    for (int id : {IDC_PACKAGE_PASSWORD, IDC_PACKAGE_CONFIRMATION, IDC_PACKAGE_ENCRYPT})
        ::EnableWindow(::GetDlgItem(m_window, id), protect);
    ShowProtectionNote();
}

void CDialogCreatePackageSecurity::ShowProtectionNote()
{
    // Without encryption the password only guards the package's own viewer:
    // the pictures are plain JPEG entries that any tool can read from the
    // file, and the page must not let anyone think otherwise.
    const wchar_t* note = L"Anyone who has the package can view its images.";
    if (IsDlgButtonChecked(IDC_PACKAGE_PROTECT)) {
        note = IsDlgButtonChecked(IDC_PACKAGE_ENCRYPT)
                   ? L"The images are encrypted with the password: without it they can be neither shown "
                     L"nor read from the file."
                   : L"The package asks for the password before it shows the images, but the images are not "
                     L"encrypted: they can still be read from the file without it.";
    }
    SetDlgItemText(IDC_PACKAGE_PROTECTION_NOTE, note);
}

LRESULT CDialogCreatePackageSecurity::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_PACKAGE_PROTECT)
            EnablePassword();
        else if (LOWORD(wParam) == IDC_PACKAGE_ENCRYPT)
            ShowProtectionNote();
    }
    return CDialogCreatePage::HandleMessage(message, wParam, lParam);
}

bool CDialogCreatePackageSecurity::Save()
{
    CPackageJobOption& option = Option();
    if (IsDlgButtonChecked(IDC_PACKAGE_PROTECT)) {
        CString password;
        CString confirmation;
        GetDlgItemText(IDC_PACKAGE_PASSWORD, password);
        GetDlgItemText(IDC_PACKAGE_CONFIRMATION, confirmation);
        if (password.IsEmpty()) {
            ShowPageError(L"Please enter a valid password. Empty password is not allowed.");
            return false;
        }
        if (!(password == confirmation)) {
            ShowPageError(L"The password and its confirmation is not the same.");
            return false;
        }
        option.password = password;
        option.protection = IsDlgButtonChecked(IDC_PACKAGE_ENCRYPT) ? 2 : 1;
    } else {
        // The text stays as it was; protection 0 never uses it.
        option.protection = 0;
    }
    COutputControlSetting& allowed = option.package.GetOutputControl();
    allowed.SetAllowSave(IsDlgButtonChecked(IDC_PACKAGE_ALLOW_SAVE) ? 1 : 0);
    allowed.SetAllowPrint(IsDlgButtonChecked(IDC_PACKAGE_ALLOW_PRINT) ? 1 : 0);
    allowed.SetAllowCopy(IsDlgButtonChecked(IDC_PACKAGE_ALLOW_COPY) ? 1 : 0);
    allowed.SetAllowSetWallpaper(IsDlgButtonChecked(IDC_PACKAGE_ALLOW_WALLPAPER) ? 1 : 0);
    return true;
}

bool CDialogCreateOptions::OnSetActive()
{
    // Images named by the configuration are shown as they are.
    ::EnableWindow(::GetDlgItem(m_window, IDC_PACKAGE_TRANSFORM),
                   IsFromConfiguration(Option()) ? FALSE : TRUE);
    return CDialogCreatePage::OnSetActive();
}

LRESULT CDialogCreateOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return CDialogCreatePage::HandleMessage(message, wParam, lParam);
    const CPackageWizardDialogs& dialogs = m_wizard.GetDialogs();
    CStartupStyle& style = Option().package.GetStyle();
    switch (LOWORD(wParam)) {
    case IDC_PACKAGE_TRANSFORM:
        if (dialogs.transformation)
            dialogs.transformation(m_window, m_wizard.GetSampleImage(), Option().transformation);
        return 0;
    case IDC_PACKAGE_TRANSITION: {
        int theme = style.GetTransitionIndex();
        bool random = style.GetRandomTransitions() != 0;
        if (dialogs.transition && dialogs.transition(m_window, m_wizard.GetSampleImage(), theme, random)) {
            style.SetTransitionIndex(theme);
            style.SetRandomTransitions(random ? 1 : 0);
            Option().transitionIndex = theme;
        }
        return 0;
    }
    case IDC_PACKAGE_VIEW: {
        CImageViewOption view(style);
        if (dialogs.view && dialogs.view(m_window, view))
            style.CImageViewOption::Assign(view);
        return 0;
    }
    case IDC_PACKAGE_STYLE: {
        CStartupStyle edited(style);
        if (dialogs.style && dialogs.style(m_window, edited))
            style = edited;
        return 0;
    }
    default:
        return CDialogCreatePage::HandleMessage(message, wParam, lParam);
    }
}

CDialogCreatePackageOptions::CDialogCreatePackageOptions(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreateOptions(wizard, module, IDD_CREATE_PACKAGE_OPTIONS)
{}

CDialogCreateScreenSaverOptions::CDialogCreateScreenSaverOptions(CDialogCreateWizard& wizard, CModule* module)
    : CDialogCreateOptions(wizard, module, IDD_CREATE_SCREENSAVER_OPTIONS)
{}

// --- wizards ---

CDialogCreateWizard::CDialogCreateWizard(HWND parent, CModule* module)
    : CWizard(OrProgram(module), parent), m_templates(OrProgram(module))
{
    m_dialogs.transformation = [this](HWND owner, const CImage* sample, CTransformationSetting& setting) {
        CDialogTransformation sheet(owner, CDialogTransformation::ChoiceFrom(setting));
        sheet.SetTitle(L"Transformation");
        if (sample != nullptr)
            sheet.SetPreview(sample);
        if (m_processors)
            sheet.SetAvailableProcessors(m_processors());
        sheet.SetProcessors(setting.processors);
        // The sheet edits its own copy: Cancel leaves the option alone.
        if (sheet.DoModal() != IDOK)
            return false;
        CDialogTransformation::ApplyChoice(sheet.GetChoice(), setting);
        setting.processors = sheet.TakeProcessors();
        return true;
    };
    m_dialogs.transition = [](HWND owner, const CImage* sample, int& theme, bool& random) {
        CDialogTransitionThemes dialog(owner, static_cast<CTransitionThemeMgr*>(nullptr));
        dialog.SetTheme(theme);
        dialog.SetRandom(random);
        dialog.SetPreviewImage(sample);
        if (dialog.DoModal() != IDOK)
            return false;
        theme = dialog.GetTheme();
        random = dialog.IsRandom();
        return true;
    };
    m_dialogs.style = [this](HWND owner, CStartupStyle& style) {
        CDialogPackageStyleSetting dialog(owner, m_templates);
        dialog.SetStyle(style);
        if (dialog.DoModal() != IDOK)
            return false;
        style = dialog.GetStyle();
        return true;
    };
    m_dialogs.file = [](HWND owner, bool save, const CString& filter, CString& path) {
        return save ? BrowseForSaveFile(owner, filter, path) : BrowseForOpenFile(owner, filter, path);
    };
    m_dialogs.currentTransition = [](int& theme, bool& random) {
        if (CTransitionThemeMgr* themes = GetTransitionThemeManager()) {
            theme = themes->GetCurrentTheme();
            random = themes->IsRandom();
        }
    };
}

void CDialogCreateWizard::SetDialogs(const CPackageWizardDialogs& dialogs)
{
    if (dialogs.transformation)
        m_dialogs.transformation = dialogs.transformation;
    if (dialogs.transition)
        m_dialogs.transition = dialogs.transition;
    if (dialogs.view)
        m_dialogs.view = dialogs.view;
    if (dialogs.style)
        m_dialogs.style = dialogs.style;
    if (dialogs.file)
        m_dialogs.file = dialogs.file;
    if (dialogs.currentTransition)
        m_dialogs.currentTransition = dialogs.currentTransition;
}

bool CDialogCreateWizard::SetSampleImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid())
        return false;
    return m_sample.Copy(*image, true, true);
}

void CDialogCreateWizard::SetPreviewImage(IImage* image)
{
    for (CDialogCreatePage* page : m_wizardPages)
        page->SetPreviewImage(image);
    CImage sample;
    if (image != nullptr && CopyImageToCImage(image, sample) == 0)
        SetSampleImage(&sample);
}

void CDialogCreateWizard::AddWizardPage(CDialogCreatePage& page, const wchar_t* title)
{
    page.SetTitle(title);
    AddPage(&page);
    m_wizardPages.push_back(&page);
}

int CDialogCreateWizard::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CWizard::OnInitDialog(wParam, lParam);
    CenterWindow();
    return result;
}

int CDialogCreateWizard::DoModal()
{
    if (m_wizardPages.empty())
        return IDCANCEL;
    // Finish is pressed on the last page: it is the one that accepts.
    CDialogCreatePage& last = *m_wizardPages.back();
    last.ResetAccepted();
    const int result = CWizard::DoModal();
    return result > 0 && result != IDCANCEL && last.IsAccepted() ? IDOK : IDCANCEL;
}

CDialogCreatePackageWizard::CDialogCreatePackageWizard(HWND parent, CModule* module)
    : CDialogCreateWizard(parent, module), m_basic(*this, OrProgram(module)),
      m_scope(*this, OrProgram(module)), m_security(*this, OrProgram(module)),
      m_optionsPage(*this, OrProgram(module))
{
    SetTitle(L"Create Package");
    for (CDialogCreatePage* page :
         std::initializer_list<CDialogCreatePage*>{&m_basic, &m_scope, &m_security, &m_optionsPage})
        AddWizardPage(*page, L"Create Package");
}

CDialogCreateScreenSaverWizard::CDialogCreateScreenSaverWizard(HWND parent, CModule* module)
    : CDialogCreateWizard(parent, module), m_basic(*this, OrProgram(module)),
      m_scope(*this, OrProgram(module)), m_optionsPage(*this, OrProgram(module))
{
    m_options.outputKind = CPackageJobOption::kOutputScreenSaver;
    m_options.outputName = L"ScreenSaver";
    m_options.package.SetScreenSaver(1);
    m_allowPacking = false;
    SetTitle(L"Create Screen Saver");
    for (CDialogCreatePage* page :
         std::initializer_list<CDialogCreatePage*>{&m_basic, &m_scope, &m_optionsPage})
        AddWizardPage(*page, L"Create Screen Saver");
}

void CDialogCreateScreenSaverWizard::SetAllowPacking(bool allow)
{
    m_allowPacking = allow;
}
