#include "base/core/Platform.h"

#include "dialogs/prompts/DialogControls.h"

#include "operations/explorers/ExplorerCatalog.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/controls/PromptTexts.h"
#include "appcore/settings/AppContext.h"
#include "operations/selection/ItemSelection.h"
#include "services/model/WorkerInterfaces.h"
#include "window/dialogs/Dialog.h"
#include "window/dialogs/FolderDialog.h"

#include <commctrl.h>
#include <cstdlib>
#include <string>

namespace {

CString GetItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    const int length = item != nullptr ? ::GetWindowTextLengthW(item) : 0;
    if (length <= 0)
        return CString();
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(item, buffer.data(), length + 1);
    return CString(buffer.c_str());
}

int GetItemInt(HWND dialog, int id)
{
    return _wtoi(GetItemText(dialog, id));
}

void SetItemInt(HWND dialog, int id, int value)
{
    CString text;
    text.Format(L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

void ShowErrorBox(HWND owner, const wchar_t* text)
{
    AppMessageBoxEx(owner, text, nullptr, MB_OK | MB_ICONERROR);
}

} // namespace

bool BrowseForFolder(HWND owner, CString& folder, const wchar_t* prompt, CAppContext* settings)
{
    if (settings == nullptr)
        settings = GetAppContext();
    const CString start = folder.IsEmpty() ? settings->GetCurrentDirectory() : folder;
    const CString title = prompt != nullptr ? CString(prompt) : GetPromptText(kTextSelectFolder);
    CString chosen;
    if (!ShowFolderDialog(owner, start, title, chosen) || chosen.IsEmpty())
        return false;
    folder = chosen;
    settings->SetCurrentDirectory(chosen);
    return true;
}

void InitItemSelection(IImageController* controller, CItemSelection& selection, HWND listView)
{
    const int count = controller != nullptr ? controller->GetCount() : 0;
    selection.SetKind(CItemSelection::kKindAll);
    selection.SetAllowedRange(CIndexRange(1, count));
    selection.SetRange(CIndexRange(1, count));
    selection.SetFlags(selection.GetFlags() | CItemSelection::kFlagNoSelection);
    if (listView == nullptr || !::IsWindowVisible(listView))
        return;
    const int selected = static_cast<int>(::SendMessageW(listView, LVM_GETSELECTEDCOUNT, 0, 0));
    if (selected < 1)
        return;
    selection.SetFlags(selection.GetFlags() & ~CItemSelection::kFlagNoSelection);
    // One selected item keeps the scope at all items but records its
    // position; several make the scope the selection.
    if (selected > 1)
        selection.SetKind(CItemSelection::kKindSelected);
    CPositionSet& positions = selection.GetPositions();
    positions.RemoveAll();
    int index = -1;
    while ((index = static_cast<int>(
                ::SendMessageW(listView, LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED))) >= 0)
        positions.Add(index);
    positions.Sort();
}

void SetSelectionScopeControls(HWND dialog, const CItemSelection& selection)
{
    ::SendDlgItemMessageW(dialog, kRangeFromId, EM_LIMITTEXT, 9, 0);
    ::SendDlgItemMessageW(dialog, kRangeToId, EM_LIMITTEXT, 9, 0);
    int kind = selection.GetKind();
    CDialog::ExchangeRadioGroupFrom(::GetDlgItem(dialog, kRangeAllId), 0, kind);
    SetItemInt(dialog, kRangeFromId, selection.GetRange().GetFirst());
    SetItemInt(dialog, kRangeToId, selection.GetRange().GetLast());
}

void EnableRangeControls(HWND dialog, const CItemSelection& selection)
{
    const bool pages = ::IsDlgButtonChecked(dialog, kRangePagesId) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(dialog, kRangeFromId), pages);
    ::EnableWindow(::GetDlgItem(dialog, kRangeToId), pages);
    if ((selection.GetFlags() & CItemSelection::kFlagNoSelection) != 0)
        ::EnableWindow(::GetDlgItem(dialog, kRangeSelectionId), FALSE);
    if ((selection.GetFlags() & CItemSelection::kFlagNoRange) != 0)
        ::EnableWindow(::GetDlgItem(dialog, kRangePagesId), FALSE);
}

bool GetRangeFromDialog(HWND dialog, CItemSelection& selection)
{
    int kind = -1;
    CDialog::ExchangeRadioGroupFrom(::GetDlgItem(dialog, kRangeAllId), 1, kind);
    if (kind == CItemSelection::kKindAll || kind == CItemSelection::kKindSelected) {
        selection.SetKind(kind);
        return true;
    }
    if (kind != CItemSelection::kKindRange)
        return false;
    if (::GetDlgItem(dialog, kRangeFromId) == nullptr || ::GetDlgItem(dialog, kRangeToId) == nullptr)
        return false;
    const int from = GetItemInt(dialog, kRangeFromId);
    const int to = GetItemInt(dialog, kRangeToId);
    const CIndexRange& allowed = selection.GetAllowedRange();
    const auto outside = [&allowed](int value) {
        return value < allowed.GetFirst() || value > allowed.GetLast();
    };
    if (outside(from) || outside(to)) {
        CString text;
        text.Format(GetPromptText(kTextPageOutOfRange), allowed.GetFirst(), allowed.GetLast());
        ShowErrorBox(dialog, text);
        return false;
    }
    if (to < from) {
        ShowErrorBox(dialog, GetPromptText(kTextFromAboveTo));
        return false;
    }
    selection.SetRange(CIndexRange(from, to));
    selection.SetKind(CItemSelection::kKindRange);
    return true;
}

bool FillFileTypeCombo(HWND combo, bool open, CString* filter, CExplorerCatalog* catalog)
{
    if (catalog == nullptr)
        catalog = GetExplorerCatalog();
    CString collected;
    catalog->CollectFilters(!open, collected);
    if (collected.IsEmpty())
        return false;
    if (filter != nullptr && filter != &collected)
        *filter = collected;
    // Fields 0, 2, 4 ... are the descriptions, the others their patterns.
    const wchar_t* text = collected.GetText();
    int field = 0;
    LPARAM added = 0;
    while (*text != L'\0') {
        const wchar_t* end = wcschr(text, L'|');
        const size_t length = end != nullptr ? static_cast<size_t>(end - text) : wcslen(text);
        if (field % 2 == 0 && length > 0) {
            const CString description(text, 0, length);
            const LRESULT index =
                ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.GetText()));
            if (index >= 0)
                ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), added);
            ++added;
        }
        if (end == nullptr)
            break;
        text = end + 1;
        ++field;
    }
    return true;
}
