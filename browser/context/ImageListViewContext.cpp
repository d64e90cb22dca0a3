#include "base/core/Platform.h"

#include "browser/context/ImageListViewContext.h"

CImageListViewContext::~CImageListViewContext() = default;

void CImageListViewContext::SetScale(float value)
{
    m_scale = value < 0.0f ? 0.0f : value;
}

void CImageListViewContext::SetThumbnailStyle(int value)
{
    m_thumbnailStyle = value >= kStyleThumbnails && value <= kStyleTiles ? value : kStyleThumbnails;
}

void CImageListViewContext::SetThumbnailSize(int value)
{
    m_thumbnailSize =
        value >= kMinThumbnailSize && value <= kMaxThumbnailSize ? value : kDefaultThumbnailSize;
}

void CImageListViewContext::SetCaptionSize(int value)
{
    m_captionSize = value >= kMinCaptionSize && value <= kMaxCaptionSize ? value : kDefaultCaptionSize;
}

bool CImageListViewContext::IsVerticalScroll() const
{
    return m_scrollMode == 1 || m_thumbnailStyle == kStyleDetails;
}

int CImageListViewContext::GetScrollPosition() const
{
    return IsVerticalScroll() ? m_verticalPosition : m_horizontalPosition;
}

void CImageListViewContext::SetScrollPosition(int value)
{
    (IsVerticalScroll() ? m_verticalPosition : m_horizontalPosition) = value;
}

void CImageListViewContext::SetCrossPosition(int value)
{
    (IsVerticalScroll() ? m_horizontalPosition : m_verticalPosition) = value;
}

void CImageListViewContext::SetCurrentIndex(int index)
{
    m_currentIndex = index;
    m_selection.RemoveAll();
    if (index >= 0)
        m_selection.Add(index);
}

void CImageListViewContext::AddToSelection(int index, bool makeCurrent)
{
    if (!makeCurrent) {
        m_selection.Add(index);
        return;
    }
    if (m_selection.Find(index) < 0)
        m_selection.Add(index);
    m_currentIndex = index;
}

bool CImageListViewContext::RemoveFromSelection(int index)
{
    if (!m_selection.Remove(index))
        return false;
    if (m_currentIndex == index)
        m_currentIndex = -1;
    return true;
}

bool CImageListViewContext::IsSelected(int index) const
{
    return m_selection.Find(index) >= 0;
}

const CPositionSet& CImageListViewContext::GetSortedSelection()
{
    m_selection.Sort();
    return m_selection;
}

int CImageListViewContext::GetPrimaryIndex() const
{
    if (m_selection.GetSize() == 0)
        return -1;
    return m_currentIndex >= 0 ? m_currentIndex : m_selection.GetAt(0);
}

int CImageListViewContext::GetActiveIndex() const
{
    return m_currentIndex != -1 ? m_currentIndex : m_rangeAnchor;
}

int CImageListViewContext::GetRangeStart() const
{
    return m_rangeAnchor != -1 ? m_rangeAnchor : m_currentIndex;
}

void CImageListViewContext::ShiftForInsert(int index)
{
    if (m_currentIndex >= index)
        ++m_currentIndex;
    for (int i = 0; i < m_selection.GetSize(); ++i) {
        const int selected = m_selection.GetAt(i);
        if (selected >= index)
            m_selection.SetAt(i, selected + 1);
    }
}

void CImageListViewContext::ShiftForRemove(int index)
{
    ShiftForRemoveCounted(index, m_itemCount);
}

void CImageListViewContext::ApplyRemovals(const CPositionSet& positions)
{
    // While the later positions are handled, the earlier ones are still
    // items, so the count after each single removal is the final count plus
    // the removals not yet applied.
    for (int i = positions.GetSize() - 1; i >= 0; --i)
        ShiftForRemoveCounted(positions.GetAt(i), m_itemCount + i);
}

void CImageListViewContext::ShiftForRemoveCounted(int index, int countAfter)
{
    const bool removedCurrent = m_currentIndex == index;
    if (m_currentIndex > index)
        --m_currentIndex;
    for (int i = 0; i < m_selection.GetSize();) {
        const int selected = m_selection.GetAt(i);
        if (selected == index) {
            m_selection.RemoveAt(i);
            continue;
        }
        if (selected > index)
            m_selection.SetAt(i, selected - 1);
        ++i;
    }
    if (!removedCurrent)
        return;
    if (countAfter <= 0) {
        m_currentIndex = -1;
        return;
    }
    // The removed item was the last one: its index now names nothing.
    if (m_currentIndex >= countAfter)
        m_currentIndex = countAfter - 1;
    // The item that moved into the place may already be selected; adding it
    // twice would count it twice.
    if (m_selection.Find(m_currentIndex) < 0)
        m_selection.Add(m_currentIndex);
}
