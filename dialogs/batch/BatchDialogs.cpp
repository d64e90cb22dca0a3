#include "base/core/Platform.h"

#include "dialogs/batch/BatchDialogs.h"

#include "base/files/Path.h"
#include "base/system/Module.h"
#include "dialogs/batch/BatchDialogIds.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/batch/BatchImageFiles.h"

namespace {

// Numbers the pages accept; beyond them a field is refused.
constexpr int kMaxDimension = 1000000;

CModule* OrProgram(CModule* module)
{
    return module != nullptr ? module : GetBatchDialogModule();
}

// IDOK when the page took its fields and the sheet ended with them.
int SheetAnswer(int result, const CBatchOptionPage& page)
{
    return result > 0 && result != IDCANCEL && page.IsAccepted() ? IDOK : IDCANCEL;
}

CString Trimmed(const CString& text)
{
    const wchar_t* start = text.GetText();
    while (*start == L' ' || *start == L'\t')
        ++start;
    CString result = start;
    size_t length = result.GetLength();
    while (length > 0 && (result[length - 1] == L' ' || result[length - 1] == L'\t'))
        --length;
    return result.Mid(0, length);
}

} // namespace

CModule* GetBatchDialogModule()
{
    static CModule module;
    static const bool initialised = module.Initialize(GetModuleHandleW(nullptr));
    (void)initialised;
    return &module;
}

// --- pages ---

CBatchConvertPage::CBatchConvertPage(CModule* module, CBatchConvertOption& option)
    : CBatchOptionPage(module, IDD_BATCH_CONVERT_PAGE), m_option(option)
{
    SetSelection(&m_option.selection);
}

void CBatchConvertPage::Load()
{
    SetDlgItemText(IDC_BATCH_FIELD1, m_option.format);
    SetDlgItemText(IDC_BATCH_FIELD2, m_option.targetFolder);
    SetInt(IDC_BATCH_FIELD3, m_option.quality);
}

bool CBatchConvertPage::Save()
{
    CString format;
    CString folder;
    int quality = 0;
    GetDlgItemText(IDC_BATCH_FIELD1, format);
    GetDlgItemText(IDC_BATCH_FIELD2, folder);
    format = Trimmed(format);
    folder = Trimmed(folder);
    if (format.GetLength() > 0 && format[0] == L'.')
        format = format.Mid(1);
    if (!IsBatchOutputFormat(format) || !GetInt(IDC_BATCH_FIELD3, quality) || quality < 1 || quality > 100)
        return false;
    if (!folder.IsEmpty() && !FolderExists(folder))
        return false;
    m_option.format = format;
    m_option.targetFolder = folder;
    m_option.quality = quality;
    return true;
}

CBatchRenamePage::CBatchRenamePage(CModule* module, CBatchRenameOption& option)
    : CBatchOptionPage(module, IDD_BATCH_RENAME_PAGE), m_option(option)
{
    SetSelection(&m_option.selection);
}

void CBatchRenamePage::Load()
{
    SetDlgItemText(IDC_BATCH_FIELD1, m_option.pattern);
    SetInt(IDC_BATCH_FIELD2, m_option.start);
    SetInt(IDC_BATCH_FIELD3, m_option.step);
}

bool CBatchRenamePage::Save()
{
    CString pattern;
    int start = 0;
    int step = 0;
    GetDlgItemText(IDC_BATCH_FIELD1, pattern);
    if (pattern.IsEmpty() || !GetInt(IDC_BATCH_FIELD2, start) || !GetInt(IDC_BATCH_FIELD3, step) || step == 0)
        return false;
    m_option.pattern = pattern;
    m_option.start = start;
    m_option.step = step;
    return true;
}

CSearchByImageSizePage::CSearchByImageSizePage(CModule* module, CSearchByImageSizeOption& option)
    : CBatchOptionPage(module, IDD_SEARCH_BY_SIZE_PAGE), m_option(option)
{
    SetSelection(&m_option.selection);
}

void CSearchByImageSizePage::Load()
{
    SetInt(IDC_BATCH_FIELD1, m_option.minWidth);
    SetInt(IDC_BATCH_FIELD2, m_option.minHeight);
    SetInt(IDC_BATCH_FIELD3, m_option.maxWidth);
    SetInt(IDC_BATCH_FIELD4, m_option.maxHeight);
}

bool CSearchByImageSizePage::Save()
{
    int values[4] = {};
    const int ids[4] = {IDC_BATCH_FIELD1, IDC_BATCH_FIELD2, IDC_BATCH_FIELD3, IDC_BATCH_FIELD4};
    for (int i = 0; i < 4; ++i) {
        if (!GetInt(ids[i], values[i]) || values[i] < 0 || values[i] > kMaxDimension)
            return false;
    }
    // A maximum below its minimum matches nothing: refused.
    if ((values[2] > 0 && values[2] < values[0]) || (values[3] > 0 && values[3] < values[1]))
        return false;
    m_option.minWidth = values[0];
    m_option.minHeight = values[1];
    m_option.maxWidth = values[2];
    m_option.maxHeight = values[3];
    return true;
}

CBatchEncryptPage::CBatchEncryptPage(CModule* module, CBatchEncryptOption& option)
    : CBatchOptionPage(module, IDD_BATCH_ENCRYPT_PAGE), m_option(option)
{}

void CBatchEncryptPage::Load()
{
    SetDlgItemText(IDC_BATCH_FIELD1, m_option.folder);
    CheckDlgButton(IDC_BATCH_CHECK, m_option.includeSubfolders ? BST_CHECKED : BST_UNCHECKED);
    if (!m_option.encrypt)
        ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_FIELD3), FALSE);
}

bool CBatchEncryptPage::Save()
{
    CString folder;
    CString password;
    CString confirmation;
    GetDlgItemText(IDC_BATCH_FIELD1, folder);
    GetDlgItemText(IDC_BATCH_FIELD2, password);
    GetDlgItemText(IDC_BATCH_FIELD3, confirmation);
    folder = Trimmed(folder);
    if (folder.IsEmpty() || !FolderExists(folder) || password.IsEmpty())
        return false;
    if (m_option.encrypt && !(password == confirmation))
        return false;
    m_option.folder = folder;
    m_option.password = password;
    m_option.includeSubfolders = IsDlgButtonChecked(IDC_BATCH_CHECK);
    return true;
}

CCreatePackagePage::CCreatePackagePage(CModule* module, CPackageJobOption& option)
    : CBatchOptionPage(module, IDD_CREATE_PACKAGE_PAGE), m_option(option)
{
    SetSelection(&m_option.selection);
}

void CCreatePackagePage::Load()
{
    SetDlgItemText(IDC_BATCH_FIELD1, m_option.outputFolder);
    SetDlgItemText(IDC_BATCH_FIELD2, m_option.outputName);
}

bool CCreatePackagePage::Save()
{
    CString folder;
    CString name;
    GetDlgItemText(IDC_BATCH_FIELD1, folder);
    GetDlgItemText(IDC_BATCH_FIELD2, name);
    folder = Trimmed(folder);
    name = Trimmed(name);
    if (folder.IsEmpty() || !FolderExists(folder) || name.IsEmpty() || !name.IsValidFileName())
        return false;
    m_option.outputFolder = folder;
    m_option.outputName = name;
    return true;
}

// --- sheets and wizards ---

template <class Sheet, class Options, class Page>
CBatchJobSheet<Sheet, Options, Page>::CBatchJobSheet(HWND parent, CModule* module)
    : Sheet(OrProgram(module), parent), m_page(OrProgram(module), m_options)
{
    this->AddPage(&m_page);
}

template <class Sheet, class Options, class Page> int CBatchJobSheet<Sheet, Options, Page>::DoModal()
{
    m_page.ResetAccepted();
    return SheetAnswer(Sheet::DoModal(), m_page);
}

template class CBatchJobSheet<CPropertySheet, CBatchConvertOption, CBatchConvertPage>;
template class CBatchJobSheet<CWizard, CBatchRenameOption, CBatchRenamePage>;
template class CBatchJobSheet<CWizard, CSearchByImageSizeOption, CSearchByImageSizePage>;
template class CBatchJobSheet<CWizard, CBatchEncryptOption, CBatchEncryptPage>;
template class CBatchJobSheet<CWizard, CPackageJobOption, CCreatePackagePage>;

CDialogBatchEncrypt::CDialogBatchEncrypt(HWND parent, bool encrypt, CModule* module)
    : CBatchJobSheet(parent, module)
{
    m_options.encrypt = encrypt;
}

CDialogCreateScreenSaverWizard::CDialogCreateScreenSaverWizard(HWND parent, CModule* module)
    : CDialogCreatePackageWizard(parent, module)
{
    m_options.outputKind = CPackageJobOption::kOutputScreenSaver;
    m_options.outputName = L"ScreenSaver";
    m_options.package.SetScreenSaver(1);
    SetTitle(L"Create Screen Saver");
}

void CDialogCreateScreenSaverWizard::SetNoOpenLocation()
{
    m_options.itemSource = CPackageJobOption::kSourceList;
    m_options.noOpenLocation = true;
    m_options.package.SetUsesListFile(1);
    m_page.SetSelection(nullptr);
}

CDialogBatchPrintOption::CDialogBatchPrintOption(HWND parent, CModule* module)
    : CDialog(OrProgram(module), IDD_BATCH_PRINT_OPTION, parent)
{}

int CDialogBatchPrintOption::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    SetDlgItemText(IDC_BATCH_FIELD1, m_options.documentName);
    int size[2] = {0, 0};
    if (m_preview != nullptr && m_preview->GetSize(size) == 1 && size[0] > 0 && size[1] > 0) {
        CString text;
        text.Format(L"Current image: %d x %d", size[0], size[1]);
        SetDlgItemText(IDC_BATCH_PREVIEW, text);
    }
    return TRUE;
}

LRESULT CDialogBatchPrintOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        CString name;
        GetDlgItemText(IDC_BATCH_FIELD1, name);
        name = Trimmed(name);
        if (!name.IsEmpty())
            m_options.documentName = name;
        EndDialog(m_window, IDOK);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(m_window, IDCANCEL);
        return 0;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
