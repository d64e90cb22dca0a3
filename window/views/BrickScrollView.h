#pragma once

#include "base/core/Platform.h"

#include "window/views/ItemScrollView.h"

// The item scroll view whose items are equal cells in a grid, like bricks in
// a wall: a fixed number of items per line, lines following each other along
// the main axis. Vertical orientation: a line is a row (items left to right,
// rows downwards); otherwise a line is a column (items top to bottom, columns
// left to right). Derived views draw each cell in DrawItem, which also gets
// the indexes of the empty cells after the last item and must ignore them.
// Window thread only.
class CBrickScrollView : public CItemScrollView
{
public:
    bool IsLayoutValid() override { return m_cellSize.cx >= 1 && m_cellSize.cy >= 1; }
    bool GetItemRect(int index, RECT& rect) override;
    int ItemFromPoint(POINT point, bool exact) override;
    void OnDraw(HDC dc) override;
    void UpdateVisibleLines() override;
    void RecalcLayout() override;
    CSize GetTotalSize() override;
    CSize GetLineSize() override { return m_cellSize; }
    int GetItemOffset(int index) override;
    void ExcludeItemsFromClip(HDC dc) override;
    bool GetVisibleRange(int& first, int& last) override;
    int GetItemExtent(int index) override { return GetLineExtent(); }

    virtual int GetPreferredWidth();
    virtual int GetPreferredHeight();
    virtual void DrawLines(HDC dc, int firstLine);
    virtual void DrawCell(HDC dc, int line, int position);

    int GetItemsPerLine() const { return m_itemsPerLine; }
    void SetItemsPerLine(int count);
    CSize GetCellSize() const { return m_cellSize; }
    // Sizes below 1 x 1 are ignored.
    void SetCellSize(SIZE size);
    int GetPreferredItemCount() const { return m_preferredItemCount; }
    void SetPreferredItemCount(int count);
    CRect GetCellRect(int line, int position) const;
    bool GetItemCell(int index, int& line, int& position) const;
    int GetItemLine(int index) const;
    int GetLineExtent() const { return IsVertical() ? m_cellSize.cy : m_cellSize.cx; }
    int GetLineCount() const;
    int LineFromPos(int position) const;
    int OffsetInLine(int position) const;
    int GetFirstVisibleLine() const;
    int GetFirstVisibleItem() const;
    bool IsPointInCell(int line, int position, POINT point) const;
    int SelectNextLine(int index);
    int SelectPreviousLine(int index);
    int GetVisibleLines() const { return m_visibleLines; }
    int GetGridColumns() const { return m_gridColumns; }
    int GetGridRows() const { return m_gridRows; }

protected:
    int m_preferredItemCount = 0;
    int m_itemsPerLine = 1;
    CSize m_cellSize{0, 0};
    int m_visibleLines = 0;
    int m_gridColumns = 0;
    int m_gridRows = 0;
};
