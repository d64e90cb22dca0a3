#include "base/core/Platform.h"

#include "dialogs/favorites/DialogOptionsFavorite.h"

#include "browser/favorites/FavoriteMgr.h"
#include "dialogs/favorites/FavoritePageIds.h"

#include <cwchar>

namespace {

const wchar_t* FirstAddress(const CFavorite& favorite)
{
    const CStringArray& addresses = favorite.GetAddresses();
    return addresses.GetSize() > 0 ? addresses[0].GetText() : L"";
}

} // namespace

CDialogOptionsFavorite::CDialogOptionsFavorite(CFavoriteMgr* favorites)
    : COptionsListPage(IDD_OPTIONS_FAVORITE, IDC_OPTIONS_FAVORITE_LIST, IDI_OPTIONS_FAVORITE),
      m_favorites(favorites)
{}

CDialogOptionsFavorite::~CDialogOptionsFavorite() = default;

CFavoriteMgr* CDialogOptionsFavorite::GetManager() const
{
    return m_favorites != nullptr ? m_favorites : GetFavoriteManager();
}

CFavorite* CDialogOptionsFavorite::GetRowFavorite(int row) const
{
    return static_cast<CFavorite*>(GetRowObject(row));
}

int CDialogOptionsFavorite::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    COptionsListPage::OnInitDialog(wParam, lParam);
    InitList({{L"Name", 150}, {L"Folder", 300}});
    if (CFavoriteMgr* manager = GetManager()) {
        for (const auto& favorite : manager->GetFavorites())
            AppendRow({favorite->GetNameText().GetText(), FirstAddress(*favorite)}, favorite.get());
    }
    UpdateButtons();
    return TRUE;
}

void CDialogOptionsFavorite::UpdateButtons()
{
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_DELETE), GetSelectedRow() >= 0);
}

bool CDialogOptionsFavorite::RenameRow(int row, const wchar_t* name)
{
    CFavoriteMgr* manager = GetManager();
    CFavorite* favorite = GetRowFavorite(row);
    if (manager == nullptr || favorite == nullptr || name == nullptr || *name == L'\0' ||
        favorite->GetNameText() == name)
        return false;
    CFavorite renamed(*favorite);
    renamed.SetName(name);
    if (!manager->UpdateFavorite(renamed))
        return false;
    // The manager copied the new name into the object the row shows.
    SetRowTexts(row, {favorite->GetNameText().GetText()});
    ReportStoredChange();
    return true;
}

bool CDialogOptionsFavorite::DeleteSelected()
{
    CFavoriteMgr* manager = GetManager();
    const int row = GetSelectedRow();
    CFavorite* favorite = GetRowFavorite(row);
    if (manager == nullptr || favorite == nullptr || !ConfirmDelete())
        return false;
    // The id outlives the favorite, which the manager deletes.
    const CString id(favorite->GetId());
    if (!manager->RemoveFavorite(id.GetText()))
        return false;
    DeleteRow(row);
    ReportStoredChange();
    return true;
}

LRESULT CDialogOptionsFavorite::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_OPTIONS_DELETE && HIWORD(wParam) == BN_CLICKED) {
            DeleteSelected();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(m_listId))
            break;
        if (header->code == NM_DBLCLK) {
            const int row = GetSelectedRow();
            if (row >= 0)
                ::SendMessageW(m_list.GetHandle(), LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
            return 0;
        }
        if (header->code == LVN_ENDLABELEDITW) {
            const auto* edit = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
            RenameRow(edit->item.iItem, edit->item.pszText);
            // The row's text is set by the rename itself, only when stored.
            return FALSE;
        }
        if (IsSelectionChange(header)) {
            UpdateButtons();
            return 0;
        }
        break;
    }
    }
    return COptionsListPage::HandleMessage(message, wParam, lParam);
}
