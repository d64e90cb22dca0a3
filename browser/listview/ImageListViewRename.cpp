// The in-place rename: where the edit opens, what it preselects, and the
// check of the typed name before it reaches the item's storage.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"
#include "window/drawing/GuiText.h"

#include <cwchar>

namespace {

constexpr int kEditMargin = 2;
constexpr const wchar_t kInvalidNameMessage[] =
    L"A file name cannot be empty, \".\" or \"..\", nor contain a control character or any of the "
    L"following characters:\n"
    L"\\ / : * ? \" < > |";

const wchar_t* NameOf(CImageItem* item)
{
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    const wchar_t* name = source != nullptr ? source->GetName() : nullptr;
    return name != nullptr ? name : L"";
}

} // namespace

bool CImageListView::IsValidItemName(const wchar_t* name)
{
    if (name == nullptr || *name == 0)
        return false;
    if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0)
        return false;
    // A separator or a drive colon would move the file out of its folder;
    // the others no file name can carry, nor any control character (a line
    // break would also split the name in logs and on command lines).
    if (std::wcspbrk(name, L"\\/:*?\"<>|") != nullptr)
        return false;
    for (const wchar_t* c = name; *c != 0; ++c) {
        if (*c < 0x20)
            return false;
    }
    return true;
}

const wchar_t* CImageListView::GetInvalidNameMessage()
{
    return kInvalidNameMessage;
}

void CImageListView::RenameSelection()
{
    const int primary = m_context.GetPrimaryIndex();
    if (primary >= 0)
        BeginRename(primary);
}

bool CImageListView::GetItemNameRect(int index, RECT& rect)
{
    const int style = m_context.GetThumbnailStyle();
    if ((style == kListStyleThumbnails || style == kListStyleDetails) && !m_context.GetShowUri())
        return false;
    if (m_controller == nullptr || index < 0 || index >= GetCount() || index < GetFirstVisibleIndex())
        return false;
    CListCellRects rects;
    if (!GetItemCellRects(index, rects))
        return false;
    CImageItem* item = m_controller->GetItem(index);
    const wchar_t* name = NameOf(item);
    if (*name == 0)
        return false;

    CRect caption(rects.caption);
    CClientDC dc(m_window);
    CSelectedObject font(dc, GetDefaultGuiFont());
    CRect measured(0, 0, caption.Width(), 0);
    const UINT lines = style == kListStyleTiles ? DT_WORDBREAK : DT_SINGLELINE;
    ::DrawTextW(dc, name, -1, &measured, DT_CALCRECT | DT_NOPREFIX | lines);
    const int width = std::min(static_cast<int>(measured.Width()), caption.Width());
    const int height = std::min(static_cast<int>(measured.Height()), std::max(caption.Height(), 1));
    CRect placed;
    if (style == kListStyleThumbnails || style == kListStyleLargeIcons) {
        placed.left = caption.left + (caption.Width() - width) / 2;
        placed.top = caption.top;
    } else {
        placed.left = caption.left;
        placed.top = caption.top + (caption.Height() - height) / 2;
    }
    placed.right = placed.left + width;
    placed.bottom = placed.top + height;
    const CPoint origin = GetOrigin();
    placed.OffsetRect(-origin.x, -origin.y);
    rect = placed;
    return true;
}

bool CImageListView::BeginRename(int index)
{
    if (m_renameEdit != nullptr)
        EndRename();
    m_renameIndex = index;
    ReleaseMouse();
    CRect area;
    if (!GetItemNameRect(index, area))
        return false;
    area.InflateRect(kEditMargin, kEditMargin);
    const wchar_t* name = NameOf(m_controller->GetItem(index));
    if (*name == 0)
        return false;

    m_renameEdit = std::make_unique<CImageListViewEdit>(*this, index);
    if (!m_renameEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, area, m_window,
                              kRenameEditId)) {
        m_renameEdit.reset();
        m_renameIndex = -1;
        return false;
    }
    CImageListViewEdit* edit = m_renameEdit.get();
    ::SetWindowTextW(*edit, name);
    // The name's own extension stays out of the selection when it is the
    // item's, so typing replaces only the part before it.
    int end = -1;
    const wchar_t* dot = std::wcsrchr(name, L'.');
    const wchar_t* extension = m_controller->GetItem(index)->GetSource()->GetExtension();
    if (dot != nullptr && dot != name && extension != nullptr && *extension != 0 &&
        ::CompareStringOrdinal(dot + 1, -1, extension, -1, TRUE) == CSTR_EQUAL)
        end = static_cast<int>(dot - name);
    ::SendMessageW(*edit, EM_SETSEL, 0, end);
    ::SendMessageW(*edit, EM_SCROLLCARET, 0, 0);
    return true;
}

bool CImageListView::SetItemName(int index, const wchar_t* text)
{
    if (index == m_renameIndex)
        m_renameIndex = -1;
    if (m_controller == nullptr || text == nullptr)
        return false;
    CImageItem* item = m_controller->GetItem(index);
    if (item == nullptr)
        return false;
    if (std::wcscmp(NameOf(item), text) == 0)
        return true;
    if (!IsValidItemName(text)) {
        ShowErrorMessage(kInvalidNameMessage);
        return false;
    }
    if (m_operations == nullptr)
        return false;
    return m_operations->RenameItem(m_controller, index, GetOwnerWindow(), CString(text)) >= 0;
}

void CImageListView::EndRename()
{
    m_renameIndex = -1;
    if (m_renameEdit == nullptr)
        return;
    HWND edit = m_renameEdit->GetHandle();
    if (edit != nullptr && ::GetFocus() == edit) {
        // Losing the focus commits the text and destroys the edit.
        ::SetFocus(m_window);
        return;
    }
    if (edit != nullptr)
        m_renameEdit->Discard();
    else
        m_renameEdit.reset();
}

void CImageListView::OnRenameEditGone(CImageListViewEdit* edit)
{
    if (m_renameEdit.get() == edit)
        m_renameEdit.reset();
}
