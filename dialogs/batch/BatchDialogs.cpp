#include "base/core/Platform.h"

#include "dialogs/batch/BatchDialogs.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "base/system/Module.h"
#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/print/DialogPrintOptions.h"
#include "dialogs/settings/DialogTransformation.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/print/PrintPlacement.h"
#include "window/dialogs/FileDialog.h"
#include "window/dialogs/FolderDialog.h"
#include "window/print/PrinterMgr.h"

#include <commctrl.h>

#include <algorithm>
#include <span>

namespace {

// Numbers the pages accept; beyond them a field is refused.
constexpr int kMaxDimension = 1000000;
// The encrypted file stores the identifier's first 15 bytes.
constexpr int kMaxIdentifierLength = 15;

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

// The descriptions of a joined filter text ("description|patterns|...") as
// the list's entries, each with its entry number as item data.
void AddFilterDescriptions(HWND list, const wchar_t* filters)
{
    const wchar_t* text = filters;
    for (int field = 0; text != nullptr && *text != L'\0'; ++field) {
        const wchar_t* end = wcschr(text, L'|');
        const size_t length = end != nullptr ? static_cast<size_t>(end - text) : wcslen(text);
        if (field % 2 == 0 && length > 0) {
            const CString description(text, 0, length);
            const LRESULT index =
                ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.GetText()));
            if (index >= 0)
                ::SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), field / 2);
        }
        if (end == nullptr)
            break;
        text = end + 1;
    }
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

CString TargetExtensionOfFilter(const wchar_t* filter, int entry)
{
    if (filter == nullptr || entry < 0)
        return CString();
    // Fields 2n and 2n + 1 are the entry's description and its patterns.
    const int wanted = entry * 2 + 1;
    int field = 0;
    const wchar_t* text = filter;
    while (field < wanted) {
        text = wcschr(text, L'|');
        if (text == nullptr)
            return CString();
        ++text;
        ++field;
    }
    const wchar_t* fieldEnd = wcschr(text, L'|');
    const CString patterns(text, 0,
                           fieldEnd != nullptr ? static_cast<size_t>(fieldEnd - text) : wcslen(text));
    CString extension;
    const wchar_t* pattern = patterns.GetText();
    while (true) {
        const wchar_t* end = wcschr(pattern, L';');
        const size_t length = end != nullptr ? static_cast<size_t>(end - pattern) : wcslen(pattern);
        // "*.ext": the text after the star and the dot; the last pattern wins.
        if (length >= 3) {
            extension = CString(pattern, 2, length);
            if (wcschr(extension.GetText(), L'*') != nullptr)
                extension = CString();
        }
        if (end == nullptr)
            break;
        pattern = end + 1;
    }
    return extension;
}

void CBatchConvertPage::Load()
{
    const HWND types = ::GetDlgItem(m_window, IDC_BATCH_FIELD1);
    ::SendMessageW(types, CB_RESETCONTENT, 0, 0);
    // The entry's number in the filter text rides along as item data.
    AddFilterDescriptions(types, m_filters.GetText());
    ::SendMessageW(types, CB_SETCURSEL, 0, 0);
    SetDlgItemText(IDC_BATCH_FIELD2, m_option.targetFolder);
    const HWND quality = ::GetDlgItem(m_window, IDC_BATCH_FIELD3);
    ::SendMessageW(quality, TBM_SETRANGE, TRUE, MAKELPARAM(1, 100));
    ::SendMessageW(quality, TBM_SETPOS, TRUE, m_option.quality);
    ShowQuality();
    CheckDlgButton(IDC_BATCH_ON_LOCATION, m_option.destinationKind == CBatchConvertOption::kOnLocation
                                              ? BST_CHECKED
                                              : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_KEEP_ORIGINAL, m_option.keepOriginal ? BST_CHECKED : BST_UNCHECKED);
    EnableDestination();
}

void CBatchConvertPage::ShowQuality()
{
    const LRESULT position = ::SendDlgItemMessageW(m_window, IDC_BATCH_FIELD3, TBM_GETPOS, 0, 0);
    SetInt(IDC_BATCH_QUALITY_TEXT, static_cast<int>(position));
}

void CBatchConvertPage::EnableDestination()
{
    const bool onLocation = IsDlgButtonChecked(IDC_BATCH_ON_LOCATION) != 0;
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_FIELD2), onLocation ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_DESTINATION_MENU), onLocation ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_KEEP_ORIGINAL), onLocation ? TRUE : FALSE);
}

void CBatchConvertPage::ChooseDestination()
{
    const std::vector<CDestinationExplorers::CEntry> entries =
        m_explorers.list ? m_explorers.list() : std::vector<CDestinationExplorers::CEntry>();
    const int count = static_cast<int>(std::min<size_t>(
        entries.size(), ID_BATCH_LAST_STORAGE_EXPLORER - ID_BATCH_FIRST_STORAGE_EXPLORER + 1));
    CMenuOwner menu(::CreatePopupMenu());
    if (!menu)
        return;
    for (int i = 0; i < count; ++i) {
        const CDestinationExplorers::CEntry& entry = entries[static_cast<size_t>(i)];
        ::AppendMenuW(menu.Get(), MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED),
                      ID_BATCH_FIRST_STORAGE_EXPLORER + static_cast<UINT>(i), entry.name.GetText());
    }
    // Below the button, as a drop-down opens.
    RECT button{};
    ::GetWindowRect(::GetDlgItem(m_window, IDC_BATCH_DESTINATION_MENU), &button);
    const POINT below{button.left, button.bottom};
    const UINT chosen =
        m_explorers.track
            ? m_explorers.track(menu.Get(), m_window, below)
            : static_cast<UINT>(::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                 below.x, below.y, 0, m_window, nullptr));
    if (chosen < ID_BATCH_FIRST_STORAGE_EXPLORER ||
        chosen >= ID_BATCH_FIRST_STORAGE_EXPLORER + static_cast<UINT>(count))
        return;
    const int index = static_cast<int>(chosen - ID_BATCH_FIRST_STORAGE_EXPLORER);
    if (!entries[static_cast<size_t>(index)].enabled || !m_explorers.choose)
        return;
    CString folder;
    GetDlgItemText(IDC_BATCH_FIELD2, folder);
    if (m_explorers.choose(index, m_window, folder))
        SetDlgItemText(IDC_BATCH_FIELD2, folder);
}

LRESULT CBatchConvertPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_BATCH_ON_LOCATION && HIWORD(wParam) == BN_CLICKED)
        EnableDestination();
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_BATCH_DESTINATION_MENU && HIWORD(wParam) == BN_CLICKED)
        ChooseDestination();
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_window, IDC_BATCH_FIELD3)) {
        // The quality follows the slider at once, not only on OK.
        m_option.quality =
            static_cast<int>(::SendDlgItemMessageW(m_window, IDC_BATCH_FIELD3, TBM_GETPOS, 0, 0));
        ShowQuality();
    }
    return CBatchOptionPage::HandleMessage(message, wParam, lParam);
}

bool CBatchConvertPage::Save()
{
    CString folder;
    GetDlgItemText(IDC_BATCH_FIELD2, folder);
    folder = Trimmed(folder);
    const bool onLocation = IsDlgButtonChecked(IDC_BATCH_ON_LOCATION) != 0;
    // Writing to a location needs one named; an empty box is not "beside each image".
    if (!onLocation && (folder.IsEmpty() || !FolderExists(folder)))
        return false;
    const LRESULT chosen = ::SendDlgItemMessageW(m_window, IDC_BATCH_FIELD1, CB_GETCURSEL, 0, 0);
    if (chosen < 0)
        return false;
    const LRESULT entry =
        ::SendDlgItemMessageW(m_window, IDC_BATCH_FIELD1, CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0);
    const CString extension = TargetExtensionOfFilter(m_filters.GetText(), static_cast<int>(entry));
    if (extension.IsEmpty())
        return false;
    const int quality = static_cast<int>(::SendDlgItemMessageW(m_window, IDC_BATCH_FIELD3, TBM_GETPOS, 0, 0));
    m_option.format = extension;
    m_option.targetFolder = folder;
    m_option.quality = quality;
    m_option.destinationKind = onLocation ? CBatchConvertOption::kOnLocation : CBatchConvertOption::kToFolder;
    m_option.keepOriginal = IsDlgButtonChecked(IDC_BATCH_KEEP_ORIGINAL) != 0;
    return true;
}

CBatchConvertAdvancedPage::CBatchConvertAdvancedPage(CModule* module, CBatchConvertOption& option)
    : CBatchOptionPage(module, IDD_BATCH_CONVERT_ADVANCED_PAGE), m_option(option)
{}

void CBatchConvertAdvancedPage::Load()
{
    CheckDlgButton(IDC_BATCH_CHECK, m_option.rename ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_BATCH_FIELD1, m_option.prefix);
    SetInt(IDC_BATCH_FIELD2, m_option.nextIndex);
    SetInt(IDC_BATCH_FIELD3, m_option.leadingZeros > 0 ? m_option.leadingZeros : 0);
    const int action = m_option.conflictAction;
    CheckDlgButton(IDC_BATCH_CONFLICT_SKIP, action == kConflictActionSkip ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_CONFLICT_REPLACE,
                   action == kConflictActionReplace ? BST_CHECKED : BST_UNCHECKED);
    // Asking is not offered for a batch: it shows as a new name.
    CheckDlgButton(IDC_BATCH_CONFLICT_FREE, action != kConflictActionSkip && action != kConflictActionReplace
                                                ? BST_CHECKED
                                                : BST_UNCHECKED);
    EnableNaming();
    ShowTransformation();
}

void CBatchConvertAdvancedPage::EnableNaming()
{
    const BOOL rename = IsDlgButtonChecked(IDC_BATCH_CHECK) != 0 ? TRUE : FALSE;
    for (int id : {IDC_BATCH_FIELD1, IDC_BATCH_FIELD2, IDC_BATCH_FIELD3})
        ::EnableWindow(::GetDlgItem(m_window, id), rename);
}

void CBatchConvertAdvancedPage::ShowTransformation()
{
    const CTransformationSetting& setting = m_option.transformation;
    CString text;
    if (!setting.IsActive()) {
        text = L"No transformation";
    } else {
        if (setting.GetResizeByPixels() != 0)
            text.Format(L"%d x %d", setting.GetWidth(), setting.GetHeight());
        else
            text.Format(L"%d%%", setting.GetPercent());
        CString rest;
        rest.Format(L", %d\u00b0%s%s", setting.GetRotation(),
                    setting.GetFlipVertical() != 0 ? L", mirrored" : L"",
                    setting.GetFlipHorizontal() != 0 ? L", upside down" : L"");
        text += rest;
        if (setting.GetBitDepth() != 0) {
            CString depth;
            depth.Format(L", %d bit", setting.GetBitDepth());
            text += depth;
        }
        if (setting.HasProcessors()) {
            CString processors;
            processors.Format(L", %d processor(s)", setting.processors.GetCount());
            text += processors;
        }
    }
    SetDlgItemText(IDC_BATCH_TRANSFORM_TEXT, text);
}

LRESULT CBatchConvertAdvancedPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_BATCH_CHECK) {
            EnableNaming();
        } else if (LOWORD(wParam) == IDC_BATCH_TRANSFORM) {
            CDialogTransformation sheet(m_window, CDialogTransformation::ChoiceFrom(m_option.transformation));
            if (m_processors)
                sheet.SetAvailableProcessors(m_processors());
            sheet.SetProcessors(m_option.transformation.processors);
            // The sheet edits its own copy: Cancel leaves the record alone.
            if (sheet.DoModal() == IDOK) {
                CDialogTransformation::ApplyChoice(sheet.GetChoice(), m_option.transformation);
                m_option.transformation.processors = sheet.TakeProcessors();
                ShowTransformation();
            }
        }
    }
    return CBatchOptionPage::HandleMessage(message, wParam, lParam);
}

bool CBatchConvertAdvancedPage::Save()
{
    const bool rename = IsDlgButtonChecked(IDC_BATCH_CHECK) != 0;
    CString prefix;
    GetDlgItemText(IDC_BATCH_FIELD1, prefix);
    prefix = Trimmed(prefix);
    int next = m_option.nextIndex;
    int zeros = m_option.leadingZeros;
    if (rename) {
        // The prefix becomes part of every file name: it must not carry a
        // folder, a drive or a device into it.
        if (!GetInt(IDC_BATCH_FIELD2, next) || next < 0 || !GetInt(IDC_BATCH_FIELD3, zeros) || zeros < 0 ||
            zeros > 9)
            return false;
        CString sample;
        sample.Format(L"%s%d", prefix.GetText(), next);
        if (!CCryptoStreamHelper::IsSafeFileName(sample))
            return false;
    }
    int action = kConflictActionFreeName;
    if (IsDlgButtonChecked(IDC_BATCH_CONFLICT_SKIP))
        action = kConflictActionSkip;
    else if (IsDlgButtonChecked(IDC_BATCH_CONFLICT_REPLACE))
        action = kConflictActionReplace;
    m_option.rename = rename;
    m_option.prefix = prefix;
    m_option.nextIndex = next;
    m_option.leadingZeros = zeros;
    m_option.conflictAction = action;
    return true;
}

CBatchRenamePage::CBatchRenamePage(CModule* module, CBatchRenameOption& option)
    : CBatchOptionPage(module, IDD_BATCH_RENAME_PAGE), m_option(option)
{
    SetSelection(&m_option.selection);
}

void CBatchRenamePage::Load()
{
    static const wchar_t* const kNames[] = {L"IMAGE_<#>",    L"IMAGE_<##>",     L"IMAGE_<###>",
                                            L"IMAGE_<####>", L"<@*:Lowercase>", L"<@*:Uppercase>"};
    static const wchar_t* const kExtensions[] = {L"<@.:Lowercase>", L"<@.:Uppercase>"};
    static const wchar_t* const kReferences[] = {L"<&><#>.<*>", L"<&> <#>.<*>", L"<&>_<#>.<*>"};
    const auto fill = [this](int id, std::span<const wchar_t* const> entries) {
        const HWND list = ::GetDlgItem(m_window, id);
        ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
        for (const wchar_t* entry : entries)
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    };
    fill(IDC_BATCH_FIELD1, kNames);
    fill(IDC_BATCH_FIELD2, kExtensions);
    fill(IDC_BATCH_FIELD3, kReferences);

    const CRenamingTemplate& renaming = m_option.renaming;
    CheckDlgButton(IDC_BATCH_RENAME_NAME, renaming.m_changeName ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_RENAME_EXTENSION, renaming.m_changeExtension ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_RENAME_REFERENCE, renaming.m_referenceOldName ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_RENAME_SKIP, renaming.m_skipWhenNoMatch ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_BATCH_FIELD1, renaming.m_nameTemplate.GetText());
    SetDlgItemText(IDC_BATCH_FIELD2, renaming.m_extensionTemplate.GetText());
    SetDlgItemText(IDC_BATCH_FIELD3, renaming.m_pattern.GetPattern());
    EnableTemplates();

    const HWND list = ::GetDlgItem(m_window, IDC_BATCH_PREVIEW_LIST);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const wchar_t* titles[] = {L"Old File Name", L"New File Name"};
    RECT box{0, 0, 100, 0};
    ::MapDialogRect(m_window, &box);
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = box.right;
        column.pszText = const_cast<wchar_t*>(titles[i]);
        column.iSubItem = i;
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    m_previewReady = true;
    FillPreview();
}

void CBatchRenamePage::EnableTemplates()
{
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED ? TRUE : FALSE; };
    const BOOL reference = checked(IDC_BATCH_RENAME_REFERENCE);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_FIELD1), checked(IDC_BATCH_RENAME_NAME));
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_FIELD2), checked(IDC_BATCH_RENAME_EXTENSION));
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_FIELD3), reference);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_RENAME_SKIP), reference);
}

bool CBatchRenamePage::ReadTemplate(CRenamingTemplate& renaming, const wchar_t** refused)
{
    const wchar_t* unused = nullptr;
    const wchar_t*& part = refused != nullptr ? *refused : unused;
    part = nullptr;
    CString name;
    CString extension;
    CString reference;
    GetDlgItemText(IDC_BATCH_FIELD1, name);
    GetDlgItemText(IDC_BATCH_FIELD2, extension);
    GetDlgItemText(IDC_BATCH_FIELD3, reference);
    // The parts are set on a copy, so a refused field changes nothing.
    renaming = m_option.renaming;
    renaming.m_changeName = IsDlgButtonChecked(IDC_BATCH_RENAME_NAME) == BST_CHECKED;
    renaming.m_changeExtension = IsDlgButtonChecked(IDC_BATCH_RENAME_EXTENSION) == BST_CHECKED;
    renaming.m_referenceOldName = IsDlgButtonChecked(IDC_BATCH_RENAME_REFERENCE) == BST_CHECKED;
    if (renaming.m_changeName && !renaming.m_nameTemplate.SetPattern(Trimmed(name))) {
        part = L"name";
        return false;
    }
    if (renaming.m_changeExtension && !renaming.m_extensionTemplate.SetPattern(Trimmed(extension))) {
        part = L"extension";
        return false;
    }
    if (renaming.m_referenceOldName) {
        if (!renaming.m_pattern.SetPattern(Trimmed(reference))) {
            part = L"reference";
            return false;
        }
    } else {
        renaming.m_pattern.SetPattern(L"");
    }
    renaming.m_skipWhenNoMatch = IsDlgButtonChecked(IDC_BATCH_RENAME_SKIP) == BST_CHECKED;
    // A template that references groups needs a pattern to take them from.
    const bool references = (renaming.m_changeName && renaming.m_nameTemplate.HasReferences()) ||
                            (renaming.m_changeExtension && renaming.m_extensionTemplate.HasReferences());
    return renaming.IsValid() && (!references || renaming.m_pattern.IsValid());
}

bool CBatchRenamePage::Save()
{
    CRenamingTemplate renaming;
    const wchar_t* refused = nullptr;
    if (!ReadTemplate(renaming, &refused)) {
        if (refused != nullptr) {
            CString message;
            message.Format(L"Invalid format for %s template. Please check and enter again.", refused);
            ShowErrorMessage(message);
        }
        return false;
    }
    m_option.renaming = renaming;
    return true;
}

void CBatchRenamePage::SetPreviewNames(std::vector<CString> names)
{
    if (names.size() > kMaxPreviewRows)
        names.resize(kMaxPreviewRows);
    m_names = std::move(names);
}

void CBatchRenamePage::FillPreview()
{
    const HWND list = ::GetDlgItem(m_window, IDC_BATCH_PREVIEW_LIST);
    if (list == nullptr)
        return;
    ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // A copy, started afresh: the preview never moves the run's numbers.
    CRenamingTemplate renaming;
    const bool valid = ReadTemplate(renaming, nullptr);
    renaming.Reset();
    for (size_t i = 0; i < m_names.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(m_names[i].GetText());
        const int row =
            static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        CString newName;
        if (valid && !renaming.MakeNewName(m_names[i], newName))
            newName = CString();
        LVITEMW sub{};
        sub.iSubItem = 1;
        sub.pszText = const_cast<wchar_t*>(newName.GetText());
        ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
    }
}

LRESULT CBatchRenamePage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A choice from a template list is read once the list has put it into
    // its edit box, which happens after the selection is announced.
    constexpr UINT kRefreshPreview = WM_APP + 40;
    if (message == kRefreshPreview) {
        FillPreview();
        return 0;
    }
    if (message == WM_COMMAND && m_previewReady) {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        const bool templateList = id == IDC_BATCH_FIELD1 || id == IDC_BATCH_FIELD2 || id == IDC_BATCH_FIELD3;
        if (code == BN_CLICKED && (id == IDC_BATCH_RENAME_NAME || id == IDC_BATCH_RENAME_EXTENSION ||
                                   id == IDC_BATCH_RENAME_REFERENCE || id == IDC_BATCH_RENAME_SKIP)) {
            EnableTemplates();
            FillPreview();
        } else if (templateList && code == CBN_EDITCHANGE) {
            FillPreview();
        } else if (templateList && code == CBN_SELCHANGE) {
            ::PostMessageW(m_window, kRefreshPreview, 0, 0);
        }
    }
    if (message == WM_NOTIFY && lParam != 0 &&
        reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE && m_previewReady)
        FillPreview();
    return CBatchOptionPage::HandleMessage(message, wParam, lParam);
}

CSearchByImageSizePage::CSearchByImageSizePage(CModule* module, CSearchByImageSizeOption& option)
    : CBatchOptionPage(module, IDD_SEARCH_BY_SIZE_PAGE), m_option(option)
{
    SetSelection(&m_option.selection);
}

CSearchBySizeRulePage::CSearchBySizeRulePage(CModule* module, CSearchByImageSizeOption& option)
    : CBatchOptionPage(module, IDD_SEARCH_BY_SIZE_RULE_PAGE), m_option(option)
{}

void CSearchBySizeRulePage::Load()
{
    const HWND rules = ::GetDlgItem(GetHandle(), IDC_BATCH_RULE);
    ::SendMessageW(rules, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* rule : {L"Image Area", L"Image Width and Height", L"Image Width or Height"})
        ::SendMessageW(rules, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rule));
    ::SendMessageW(rules, CB_SETCURSEL, static_cast<WPARAM>(m_option.size.rule), 0);
    SetInt(IDC_BATCH_FIELD1, m_option.size.minWidth);
    SetInt(IDC_BATCH_FIELD2, m_option.size.minHeight);
    SetInt(IDC_BATCH_FIELD3, m_option.size.maxWidth);
    SetInt(IDC_BATCH_FIELD4, m_option.size.maxHeight);
}

bool CSearchBySizeRulePage::Save()
{
    int values[4] = {};
    const int ids[4] = {IDC_BATCH_FIELD1, IDC_BATCH_FIELD2, IDC_BATCH_FIELD3, IDC_BATCH_FIELD4};
    for (int i = 0; i < 4; ++i) {
        CString text;
        GetDlgItemText(ids[i], text);
        if (Trimmed(text).IsEmpty())
            values[i] = 0;
        else if (!GetInt(ids[i], values[i]) || values[i] < 0 || values[i] > kMaxDimension)
            return false;
    }
    const int rule = static_cast<int>(::SendDlgItemMessageW(GetHandle(), IDC_BATCH_RULE, CB_GETCURSEL, 0, 0));
    if (rule < CImageSizeSearchOption::kRuleArea || rule > CImageSizeSearchOption::kRuleWidthOrHeight)
        return false;
    // Stored first, so coming back shows what was typed; then checked.
    m_option.size.rule = rule;
    m_option.size.minWidth = values[0];
    m_option.size.minHeight = values[1];
    m_option.size.maxWidth = values[2];
    m_option.size.maxHeight = values[3];
    // A maximum below its minimum matches nothing: refused. The area rule
    // compares products, in 64 bits.
    if (rule == CImageSizeSearchOption::kRuleArea)
        return values[2] == 0 || values[3] == 0 ||
               static_cast<int64_t>(values[0]) * values[1] <= static_cast<int64_t>(values[2]) * values[3];
    return !((values[2] > 0 && values[2] < values[0]) || (values[3] > 0 && values[3] < values[1]));
}

CSearchBySizeOutputPage::CSearchBySizeOutputPage(CModule* module, CSearchByImageSizeOption& option)
    : CBatchOptionPage(module, IDD_SEARCH_BY_SIZE_OUTPUT_PAGE), m_option(option)
{}

void CSearchBySizeOutputPage::Load()
{
    SetDlgItemText(IDC_BATCH_FILE, m_option.outputFile);
}

LRESULT CSearchBySizeOutputPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_BATCH_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        const CString filter = L"List File(*.lst)|*.lst|";
        CString path;
        GetDlgItemText(IDC_BATCH_FILE, path);
        path = Trimmed(path);
        const bool chosen =
            m_chooser ? m_chooser(m_window, filter, path) : BrowseForSaveFile(m_window, filter, path);
        if (chosen)
            SetDlgItemText(IDC_BATCH_FILE, path);
        return 0;
    }
    return CBatchOptionPage::HandleMessage(message, wParam, lParam);
}

bool CSearchBySizeOutputPage::Save()
{
    CString file;
    GetDlgItemText(IDC_BATCH_FILE, file);
    file = Trimmed(file);
    m_option.outputFile = file;
    if (file.IsEmpty()) {
        ShowErrorMessage(L"No output file specified. Please specify the output file.");
        return false;
    }
    return true;
}

CBatchEncryptPage::CBatchEncryptPage(CModule* module, CBatchEncryptOption& option)
    : CBatchOptionPage(module, IDD_BATCH_ENCRYPT_PAGE), m_option(option)
{}

void CBatchEncryptPage::Load()
{
    SetDlgItemText(IDC_BATCH_FIELD1, m_option.folder);
    const HWND types = ::GetDlgItem(m_window, IDC_BATCH_TYPES);
    ::SendMessageW(types, CB_RESETCONTENT, 0, 0);
    AddFilterDescriptions(types, m_filters.GetText());
    SetDlgItemText(IDC_BATCH_TYPES, m_option.types);
    CheckDlgButton(IDC_BATCH_CHECK, m_option.includeSubfolders ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_COUNT_FIRST, m_option.countFirst ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BATCH_FAST_DECISION, m_option.fastDecision ? BST_CHECKED : BST_UNCHECKED);
}

LRESULT CBatchEncryptPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_BATCH_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        // The chooser starts at the folder last taken from the page, not at
        // whatever the edit holds now, and remembers its choice for the
        // next folder chooser.
        CAppContext* settings = m_settings != nullptr ? m_settings : GetAppContext();
        const CString start = m_option.folder.IsEmpty() ? settings->GetCurrentDirectory() : m_option.folder;
        CString chosen;
        if (ShowFolderDialog(m_window, start, L"Please select a folder below.", chosen) &&
            !chosen.IsEmpty()) {
            settings->SetCurrentDirectory(chosen);
            SetDlgItemText(IDC_BATCH_FIELD1, chosen);
        }
        return 0;
    }
    return CBatchOptionPage::HandleMessage(message, wParam, lParam);
}

bool CBatchEncryptPage::Save()
{
    CString folder;
    CString types;
    GetDlgItemText(IDC_BATCH_FIELD1, folder);
    GetDlgItemText(IDC_BATCH_TYPES, types);
    folder = Trimmed(folder);
    // Stored before the check, as the chooser starts from what was stored.
    m_option.folder = folder;
    m_option.types = Trimmed(types);
    m_option.includeSubfolders = IsDlgButtonChecked(IDC_BATCH_CHECK);
    m_option.countFirst = IsDlgButtonChecked(IDC_BATCH_COUNT_FIRST);
    m_option.fastDecision = IsDlgButtonChecked(IDC_BATCH_FAST_DECISION);
    if (folder.IsEmpty() || !FolderExists(folder)) {
        ShowErrorMessage(L"No source folder specified. Please specify the folder.");
        return false;
    }
    return true;
}

CBatchPasswordPage::CBatchPasswordPage(CModule* module, CBatchEncryptOption& option)
    : CBatchOptionPage(module, IDD_BATCH_PASSWORD_PAGE), m_option(option)
{}

void CBatchPasswordPage::Load()
{
    SetDlgItemText(IDC_BATCH_FIELD2, m_option.password);
    SetDlgItemText(IDC_BATCH_FIELD3, m_option.password);
    ::SendDlgItemMessageW(m_window, IDC_BATCH_FIELD4, EM_LIMITTEXT, kMaxIdentifierLength, 0);
    SetDlgItemText(IDC_BATCH_FIELD4, m_option.identifier);
    if (!m_option.encrypt)
        ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_FIELD3), FALSE);
}

bool CBatchPasswordPage::Save()
{
    CString password;
    CString confirmation;
    CString identifier;
    GetDlgItemText(IDC_BATCH_FIELD2, password);
    GetDlgItemText(IDC_BATCH_FIELD3, confirmation);
    GetDlgItemText(IDC_BATCH_FIELD4, identifier);
    if (identifier.GetLength() > kMaxIdentifierLength)
        return false;
    if (password.IsEmpty()) {
        ShowErrorMessage(L"Please enter a valid password. Empty password is not allowed.");
        return false;
    }
    if (m_option.encrypt) {
        if (!(password == confirmation)) {
            ShowErrorMessage(L"The password and its confirmation is not the same.");
            return false;
        }
    }
    m_option.password = password;
    m_option.identifier = identifier;
    return true;
}

bool CBatchPasswordPage::OnWizardFinish()
{
    if (!m_option.encrypt)
        return CBatchOptionPage::OnWizardFinish();
    // Asked only when the fields are right, and only on Finish.
    CString password = m_option.password;
    CString identifier = m_option.identifier;
    if (!CBatchOptionPage::OnWizardFinish())
        return false;
    CString question;
    question.Format(L"The data cannot be restored if you forget the password. Are you sure that you want to "
                    L"encrypt the selected file types in folder %s?",
                    m_option.folder.GetText());
    if (AskYesNo(question) == IDYES)
        return true;
    // A No keeps the wizard open as it was.
    m_option.password = password;
    m_option.identifier = identifier;
    ResetAccepted();
    return false;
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

CDialogBatchConvertOption::CDialogBatchConvertOption(HWND parent, CModule* module)
    : CBatchJobSheet(parent, module), m_advanced(OrProgram(module), m_options)
{
    m_page.SetTitle(L"General");
    m_advanced.SetTitle(L"Advanced");
    AddPage(&m_advanced);
}

CDialogSearchByImageSizeWizard::CDialogSearchByImageSizeWizard(HWND parent, CModule* module)
    : CBatchJobSheet(parent, module), m_rulePage(OrProgram(module), m_options),
      m_outputPage(OrProgram(module), m_options)
{
    m_page.SetTitle(L"Search By Image Size");
    m_rulePage.SetTitle(L"Search By Image Size");
    m_outputPage.SetTitle(L"Search By Image Size");
    AddPage(&m_rulePage);
    AddPage(&m_outputPage);
}

int CDialogSearchByImageSizeWizard::DoModal()
{
    // Finish is pressed on the output page: it is the one that accepts.
    m_outputPage.ResetAccepted();
    return SheetAnswer(CWizard::DoModal(), m_outputPage);
}

CDialogBatchEncrypt::CDialogBatchEncrypt(HWND parent, bool encrypt, CModule* module)
    : CBatchJobSheet(parent, module), m_passwordPage(OrProgram(module), m_options)
{
    m_options.encrypt = encrypt;
    AddPage(&m_passwordPage);
}

int CDialogBatchEncrypt::DoModal()
{
    // Finish is pressed on the password page: it is the one that accepts.
    m_passwordPage.ResetAccepted();
    return SheetAnswer(CWizard::DoModal(), m_passwordPage);
}

namespace {

constexpr int kMarginIds[] = {IDC_BATCH_PRINT_MARGIN_LEFT, IDC_BATCH_PRINT_MARGIN_TOP,
                              IDC_BATCH_PRINT_MARGIN_RIGHT, IDC_BATCH_PRINT_MARGIN_BOTTOM};
constexpr int kMarginTextLimit = 5;
constexpr int kPreviewBorder = 5;

// The locale the placement measures in, so what the edits show is what
// prints.
bool PrintLocaleIsMetric()
{
    const CDeviceMetrics& metrics = GetDeviceMetrics();
    if (metrics.isMetricLocale != nullptr)
        return metrics.isMetricLocale();
    return GetSystemDeviceMetrics().isMetricLocale();
}

int PageSetupToMillimetre(int value, bool metric)
{
    return metric ? value / 100 : ::MulDiv(value, 254, 10000);
}

int MillimetreToPageSetup(int value, bool metric)
{
    return metric ? value * 100 : ::MulDiv(value, 10000, 254);
}

} // namespace

CDialogBatchPrintOption::CDialogBatchPrintOption(HWND parent, CModule* module)
    : CDialog(OrProgram(module), IDD_BATCH_PRINT_OPTION, parent)
{}

bool CDialogBatchPrintOption::SetImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid() || !m_sample.Copy(*image, true, true))
        return false;
    return m_preview.SetImage(&m_sample);
}

int CDialogBatchPrintOption::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    m_initialised = false;
    if (m_shared == nullptr)
        m_ownLayout = m_options.layout;
    CreatePreview();
    static constexpr const wchar_t* kImagesPerPage[] = {L"1 Up", L"2 Up",  L"4 Up",
                                                        L"8 Up", L"16 Up", L"32 Up"};
    for (const wchar_t* text : kImagesPerPage)
        ::SendDlgItemMessageW(m_window, IDC_BATCH_PRINT_MULTIPLE, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(text));
    m_initialImagesPerPage = Shared().GetImagesPerPage();
    const int layout = m_initialImagesPerPage;
    ::SendDlgItemMessageW(m_window, IDC_BATCH_PRINT_MULTIPLE, CB_SETCURSEL,
                          layout >= 0 && layout <= 5 ? layout : 0, 0);
    CheckDlgButton(IDC_BATCH_PRINT_AUTO_ORIENTATION,
                   Shared().IsAutoOrientation() ? BST_CHECKED : BST_UNCHECKED);
    for (int id : kMarginIds)
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kMarginTextLimit, 0);
    ShowMargins();
    SetDlgItemText(IDC_BATCH_FIELD1, m_options.documentName);
    EnableControls();
    m_initialised = true;
    return TRUE;
}

void CDialogBatchPrintOption::CreatePreview()
{
    m_preview.SetBorder(kPreviewBorder);
    m_preview.SetMultiImagePreview(1);
    m_preview.SetPrintOptionSource(&Shared());
    m_preview.CreateOverFrame(this, IDC_BATCH_PRINT_PREVIEW_VIEW, IDC_BATCH_PRINT_PREVIEW_FRAME);
}

void CDialogBatchPrintOption::EnableControls()
{
    const LRESULT layout = ::SendDlgItemMessageW(m_window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCURSEL, 0, 0);
    const bool several = layout > 0;
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_PRINT_AUTO_ORIENTATION), several ? FALSE : TRUE);
    for (int id : kMarginIds)
        ::EnableWindow(::GetDlgItem(m_window, id), several ? TRUE : FALSE);
}

void CDialogBatchPrintOption::ShowMargins()
{
    const bool metric = PrintLocaleIsMetric();
    const RECT& margins = *Shared().GetOffsets();
    const int values[] = {margins.left, margins.top, margins.right, margins.bottom};
    for (size_t i = 0; i < std::size(kMarginIds); ++i)
        ::SetDlgItemInt(m_window, kMarginIds[i],
                        static_cast<UINT>(std::max(0, PageSetupToMillimetre(values[i], metric))), FALSE);
}

bool CDialogBatchPrintOption::ReadMargins(RECT& margins, bool focusRefused)
{
    const bool metric = PrintLocaleIsMetric();
    int values[4] = {};
    for (size_t i = 0; i < std::size(kMarginIds); ++i) {
        BOOL read = FALSE;
        const UINT millimetres = ::GetDlgItemInt(m_window, kMarginIds[i], &read, FALSE);
        if (!read) {
            if (focusRefused)
                ::SetFocus(::GetDlgItem(m_window, kMarginIds[i]));
            return false;
        }
        values[i] = MillimetreToPageSetup(static_cast<int>(millimetres), metric);
    }
    margins = RECT{values[0], values[1], values[2], values[3]};
    return true;
}

void CDialogBatchPrintOption::RunTransformation()
{
    CDialogTransformation sheet(m_window, CDialogTransformation::ChoiceFrom(m_options.transformation));
    // The sheet runs without Apply and context help of its own.
    sheet.SetTitle(L"Transformation");
    if (m_sample.IsValid())
        sheet.SetPreview(&m_sample);
    if (m_processors)
        sheet.SetAvailableProcessors(m_processors());
    sheet.SetProcessors(m_options.transformation.processors);
    // The sheet edits its own copy: Cancel leaves the options alone.
    if (sheet.DoModal() == IDOK) {
        CDialogTransformation::ApplyChoice(sheet.GetChoice(), m_options.transformation);
        m_options.transformation.processors = sheet.TakeProcessors();
    }
}

void CDialogBatchPrintOption::RunPrintOptions()
{
    CDialogPrintOptions options(m_window, Shared());
    if (m_sample.IsValid())
        options.SetImage(&m_sample);
    options.SetMultiImagePreview(1);
    options.SetTitle(m_options.documentName);
    options.DoModal();
    // Size, alignment, page margins or the printer may have changed.
    if (m_preview.GetHandle() != nullptr)
        m_preview.Refresh(true);
}

LRESULT CDialogBatchPrintOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CDialog::HandleMessage(message, wParam, lParam);
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_BATCH_PRINT_MULTIPLE && code == CBN_SELCHANGE) {
        const LRESULT layout = ::SendDlgItemMessageW(m_window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCURSEL, 0, 0);
        if (layout != CB_ERR) {
            Shared().SetImagesPerPage(static_cast<int>(layout));
            if (m_preview.GetHandle() != nullptr)
                m_preview.Refresh(true);
        }
        EnableControls();
        return 0;
    }
    if (code == EN_CHANGE && std::find(std::begin(kMarginIds), std::end(kMarginIds), static_cast<int>(id)) !=
                                 std::end(kMarginIds)) {
        RECT margins{};
        // A margin being typed that is not a number yet changes nothing.
        if (m_initialised && ReadMargins(margins, false)) {
            Shared().SetOffsets(margins);
            if (m_preview.GetHandle() != nullptr)
                m_preview.Refresh(true);
        }
        return 0;
    }
    if (id == IDC_BATCH_PRINT_TRANSFORM && code == BN_CLICKED) {
        RunTransformation();
        return 0;
    }
    if (id == IDC_BATCH_PRINT_OPTIONS && code == BN_CLICKED) {
        RunPrintOptions();
        return 0;
    }
    if (id == IDOK) {
        RECT margins{};
        if (!ReadMargins(margins, true))
            return 0;
        const LRESULT layout = ::SendDlgItemMessageW(m_window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCURSEL, 0, 0);
        if (layout == CB_ERR)
            return 0;
        Shared().SetAutoOrientation(IsDlgButtonChecked(IDC_BATCH_PRINT_AUTO_ORIENTATION) != 0);
        Shared().SetOffsets(margins);
        Shared().SetImagesPerPage(static_cast<int>(layout));
        m_options.layout = Shared();
        CString name;
        GetDlgItemText(IDC_BATCH_FIELD1, name);
        name = Trimmed(name);
        if (!name.IsEmpty())
            m_options.documentName = name;
        EndDialog(m_window, IDOK);
        return 0;
    }
    if (id == IDCANCEL) {
        Shared().SetImagesPerPage(m_initialImagesPerPage);
        EndDialog(m_window, IDCANCEL);
        return 0;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
