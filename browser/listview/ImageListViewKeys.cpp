// The list view's keys: the wheel with Shift or Ctrl stepping the style and
// size, navigation commands in both layouts, type-to-find and the category
// keys of organize mode.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"

#include <algorithm>

namespace {

constexpr int kSizeStep = 8;
// Where a style switch by the wheel lands.
constexpr int kSwitchCaptionSize = 240;
constexpr int kSwitchThumbnailSize = 196;

} // namespace

int CImageListView::StepStyleByWheel(UINT keys, short delta)
{
    if (delta == 0)
        return 0;
    const bool ctrl = (keys & MK_CONTROL) != 0;
    const bool towardsUser = delta < 0;
    const bool extraLarge = m_extraLargeIcon.cx > 0 && m_extraLargeIcon.cy > 0;
    const int style = m_context.GetThumbnailStyle();
    const int thumbnail = m_context.GetThumbnailSize();
    const int caption = m_context.GetCaptionSize();
    const int minCaption = CImageListViewContext::kMinCaptionSize;
    const int maxCaption = CImageListViewContext::kMaxCaptionSize;

    int newStyle = style;
    int size = style == kListStyleThumbnails ? thumbnail : caption;
    switch (style) {
    case kListStyleThumbnails:
        if (towardsUser) {
            if (thumbnail > CImageListViewContext::kMinThumbnailSize) {
                size = std::max(thumbnail - kSizeStep, CImageListViewContext::kMinThumbnailSize);
            } else {
                newStyle = extraLarge ? kListStyleTiles : kListStyleLargeIcons;
                size = kSwitchCaptionSize;
            }
        } else {
            size = std::min(thumbnail + kSizeStep, CImageListViewContext::kMaxThumbnailSize);
        }
        break;
    case kListStyleLargeIcons:
    case kListStyleSmallIcons:
    case kListStyleTiles:
        if (ctrl && towardsUser && caption - kSizeStep >= minCaption) {
            size = caption - kSizeStep;
        } else if (ctrl && !towardsUser && caption + kSizeStep <= maxCaption) {
            size = caption + kSizeStep;
        } else if (towardsUser) {
            newStyle = style == kListStyleLargeIcons   ? kListStyleSmallIcons
                       : style == kListStyleSmallIcons ? kListStyleDetails
                                                       : kListStyleLargeIcons;
            size = kSwitchCaptionSize;
        } else if (style == kListStyleSmallIcons) {
            newStyle = kListStyleLargeIcons;
            size = kSwitchCaptionSize;
        } else if (style == kListStyleLargeIcons && extraLarge) {
            newStyle = kListStyleTiles;
            size = kSwitchCaptionSize;
        } else {
            newStyle = kListStyleThumbnails;
            size = kSwitchThumbnailSize;
        }
        break;
    case kListStyleDetails:
        if (towardsUser)
            return 0;
        newStyle = kListStyleSmallIcons;
        size = kSwitchCaptionSize;
        break;
    default:
        return 0;
    }
    return ApplyStyle(newStyle, size);
}

int CImageListView::GetNavigationTarget(UINT id) const
{
    const int count = GetCount();
    const int active = m_context.GetActiveIndex();
    if (!m_context.GetAttached() || active < 0 || active >= count)
        return -1;
    const int perLine = std::max(1, m_layout.GetItemsPerLine());
    const bool vertical =
        CImageListLayout::IsVertical(m_context.GetThumbnailStyle(), m_context.GetScrollMode());
    // Across a line in the vertical layout is along a column in the
    // horizontal one.
    const int across = vertical ? 1 : perLine;
    const int along = vertical ? perLine : 1;
    int target = -1;
    switch (id) {
    case kCmdLeft:
    case kCmdShiftLeft:
        target = active - across;
        break;
    case kCmdRight:
    case kCmdShiftRight:
        target = active + across;
        break;
    case kCmdUp:
    case kCmdShiftUp:
        target = active - along;
        break;
    case kCmdDown:
    case kCmdShiftDown:
        target = active + along;
        break;
    case kCmdHome:
    case kCmdShiftHome:
        target = 0;
        break;
    case kCmdEnd:
    case kCmdShiftEnd:
        target = count - 1;
        break;
    default:
        return -1;
    }
    return target >= 0 && target < count ? target : -1;
}

int CImageListView::SearchOnTyping(int currentIndex, wchar_t character)
{
    return m_search.Find(m_controller, currentIndex, character);
}

void CImageListView::OnTypedCharacter(wchar_t character)
{
    if (!m_context.GetAttached())
        return;
    if (IsOrganizeMode()) {
        OnCategoryKey(character);
        return;
    }
    const int found = SearchOnTyping(m_context.GetActiveIndex(), character);
    if (found >= 0 && found < GetCount())
        MakeCurrentAndShow(found, false);
}

void CImageListView::OnCategoryKey(wchar_t character)
{
    if (m_operations == nullptr || m_context.GetSelectedCount() == 0)
        return;
    CString folder;
    if (!m_operations->GetCategoryFolder(character, folder) || folder.IsEmpty())
        return;
    const bool copy = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    TransferSelectionToFolder(folder.GetText(), copy);
}

bool CImageListView::TransferSelectionToFolder(const wchar_t* folder, bool copy)
{
    if (m_operations == nullptr || m_controller == nullptr || folder == nullptr || *folder == 0 ||
        m_context.GetSelectedCount() == 0)
        return false;
    const CPositionSet positions = m_context.GetSortedSelection();
    // While the searcher still places the item it looks for, new results
    // must not move the positions the operation works on.
    const bool hold = !m_controller->IsPositionStable();
    if (hold)
        m_controller->HoldSearchMerge();
    const int result =
        m_operations->MoveItems(m_controller, CString(folder), positions, copy, GetOwnerWindow());
    if (hold)
        m_controller->ReleaseSearchMerge();
    return result >= 0;
}

bool CImageListView::CollectSelectedSources(std::vector<IImageSource*>& sources)
{
    if (m_context.GetSelectedCount() == 0 || m_controller == nullptr)
        return false;
    const CPositionSet& positions = m_context.GetSortedSelection();
    for (int i = 0; i < positions.GetSize(); ++i) {
        CImageItem* item = m_controller->GetItem(positions.GetAt(i));
        if (item != nullptr && item->GetSource() != nullptr)
            sources.push_back(item->GetSource());
    }
    return true;
}

bool CImageListView::SaveSelectionWith(IExplorer* explorer)
{
    if (m_operations == nullptr || m_controller == nullptr || m_context.GetSelectedCount() != 1)
        return false;
    const int index = m_context.GetSelection().GetAt(0);
    const bool hold = !m_controller->IsPositionStable();
    if (hold)
        m_controller->HoldSearchMerge();
    const int result = m_operations->SaveItemWith(m_controller, index, m_window, explorer);
    if (hold)
        m_controller->ReleaseSearchMerge();
    return result >= 0;
}
