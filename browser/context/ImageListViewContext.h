#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"

// The display settings and browsing state of one image list view: style and
// sizes, caption and mark flags, scroll mode and positions, and the selection.
// The view keeps one by value; the settings facade fills the persistent fields
// and the view writes them back as they change. The clamping setters live here
// so every path into the record obeys the same limits. UI thread only.
class CImageListViewContext
{
public:
    enum EStyle
    {
        kStyleThumbnails = 0,
        kStyleLargeIcons = 1,
        kStyleSmallIcons = 2,
        kStyleDetails = 3,
        kStyleTiles = 4,
    };

    static constexpr int kDefaultThumbnailSize = 196;
    static constexpr int kMinThumbnailSize = 48;
    static constexpr int kMaxThumbnailSize = 480;
    static constexpr int kDefaultCaptionSize = 240;
    static constexpr int kMinCaptionSize = 64;
    static constexpr int kMaxCaptionSize = 512;

    CImageListViewContext() = default;
    CImageListViewContext(const CImageListViewContext& other) = default;
    CImageListViewContext& operator=(const CImageListViewContext& other) = default;
    virtual ~CImageListViewContext();

    int GetAttached() const { return m_attached; }
    void SetAttached(int value) { m_attached = value; }
    int GetItemCount() const { return m_itemCount; }
    void SetItemCount(int value) { m_itemCount = value; }
    float GetScale() const { return m_scale; }
    // Below 0 is stored as 0.
    void SetScale(float value);
    int GetAnchorIndex() const { return m_anchorIndex; }
    void SetAnchorIndex(int value) { m_anchorIndex = value; }
    // -1: derived from the anchor at the next layout.
    int GetHorizontalPosition() const { return m_horizontalPosition; }
    void SetHorizontalPosition(int value) { m_horizontalPosition = value; }
    int GetVerticalPosition() const { return m_verticalPosition; }
    void SetVerticalPosition(int value) { m_verticalPosition = value; }
    // 1 vertical, 0 horizontal.
    int GetScrollMode() const { return m_scrollMode; }
    void SetScrollMode(int value) { m_scrollMode = value; }
    int GetCurrentIndex() const { return m_currentIndex; }
    // Makes index the only selected item; a negative index empties the
    // selection.
    void SetCurrentIndex(int index);
    int GetShowUri() const { return m_showUri; }
    void SetShowUri(int value) { m_showUri = value; }
    int GetShowExif() const { return m_showExif; }
    void SetShowExif(int value) { m_showExif = value; }
    int GetShowEncrypt() const { return m_showEncrypt; }
    void SetShowEncrypt(int value) { m_showEncrypt = value; }
    int GetShowExtension() const { return m_showExtension; }
    void SetShowExtension(int value) { m_showExtension = value; }
    int GetHideKnownExtension() const { return m_hideKnownExtension; }
    void SetHideKnownExtension(int value) { m_hideKnownExtension = value; }
    int GetRangeAnchor() const { return m_rangeAnchor; }
    void SetRangeAnchor(int value) { m_rangeAnchor = value; }
    int GetThumbnailStyle() const { return m_thumbnailStyle; }
    // Any value outside the five styles is stored as thumbnails.
    void SetThumbnailStyle(int value);
    int GetThumbnailSize() const { return m_thumbnailSize; }
    // Outside 48..480 the default size is stored.
    void SetThumbnailSize(int value);
    int GetBorder() const { return m_border; }
    void SetBorder(int value) { m_border = value; }
    int GetScrollBars() const { return m_scrollBars; }
    void SetScrollBars(int value) { m_scrollBars = value; }
    int GetCaptionSize() const { return m_captionSize; }
    // Outside 64..512 the default width is stored.
    void SetCaptionSize(int value);

    // The position along the scroll axis: vertical in the vertical scroll mode
    // and always in details, else horizontal. The cross position is the other.
    bool IsVerticalScroll() const;
    int GetScrollPosition() const;
    void SetScrollPosition(int value);
    void SetCrossPosition(int value);

    // With makeCurrent the index is added only when absent and becomes the
    // current index; without, it is appended even when present.
    void AddToSelection(int index, bool makeCurrent);
    // Removes the first occurrence; clears the current index when it was the
    // one removed. False when the index is not selected.
    bool RemoveFromSelection(int index);
    bool IsSelected(int index) const;
    int GetSelectedCount() const { return m_selection.GetSize(); }
    const CPositionSet& GetSelection() const { return m_selection; }
    // Sorts the stored selection ascending, then hands it out.
    const CPositionSet& GetSortedSelection();
    // -1 with nothing selected; the current index when set; else the first
    // selected index.
    int GetPrimaryIndex() const;
    // The current index, or the range anchor without one.
    int GetActiveIndex() const;
    // The range anchor, or the current index without one.
    int GetRangeStart() const;

    // An item was inserted at index: the current index and the selected
    // indexes at or above it move up by one.
    void ShiftForInsert(int index);
    // The item at index was removed and the item count already updated: the
    // indexes above it move down, the index leaves the selection, and when it
    // was the current item and items remain, the item now at its place becomes
    // selected. A removed last item leaves the current index on the new last
    // item, since its old value would name no item.
    void ShiftForRemove(int index);
    // The positions as they were before the removal (ascending), the item
    // count already updated; applied from the last to the first.
    void ApplyRemovals(const CPositionSet& positions);

private:
    void ShiftForRemoveCounted(int index, int countAfter);

    int m_attached = 0;
    int m_itemCount = 0;
    float m_scale = 1.0f;
    int m_anchorIndex = -1;
    int m_horizontalPosition = -1;
    int m_verticalPosition = -1;
    int m_scrollMode = 1;
    int m_currentIndex = -1;
    int m_showUri = 1;
    int m_showExif = 1;
    int m_showEncrypt = 1;
    int m_showExtension = 1;
    int m_hideKnownExtension = 1;
    CPositionSet m_selection;
    int m_rangeAnchor = -1;
    int m_thumbnailStyle = kStyleThumbnails;
    int m_thumbnailSize = kDefaultThumbnailSize;
    int m_border = 1;
    int m_scrollBars = 1;
    int m_captionSize = kDefaultCaptionSize;
};
