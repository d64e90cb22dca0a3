#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/ControlBar.h"
#include "window/controls/ToolTipCtrl.h"
#include "window/drawing/PaintBuffer.h"

// A program-drawn grid of equal item cells with hover, press, selection and
// one tool tip per cell. It keeps no item data: an item is an index, and a
// subclass draws it, says whether it may be selected, gives its tip and says
// what a click does. Base of the cool bars and the swatch picker. Window
// thread only.
//
// An items-per-line of 0 is laid out as 1, so no layout, hit test or content
// size divides by zero. The selection is not moved when the count shrinks;
// GetSelection answers -1 for a stored index that no longer names an item.
class CItemPicker : public CControlBar
{
public:
    // Longest tip shown whole; longer ones are cut to it.
    static constexpr int kMaxTipLength = 79;

    CItemPicker() = default;
    ~CItemPicker() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 for an index outside the items, else 1.
    virtual int InvalidateItem(int index);
    virtual int GetContentWidth();
    virtual int GetContentHeight();
    virtual int GetCellRect(int line, int position, RECT* rect);
    virtual bool GetItemRect(int index, RECT* rect);
    virtual void GetClientArea(RECT* rect);
    virtual bool OnSelectionChanging(int oldIndex, int newIndex) { return true; }
    virtual void OnSelectionChanged(int index) {}
    virtual void OnItemRButtonDown(int index) {}
    virtual void OnItemRButtonUp(int index) {}
    virtual bool OnItemDoubleClick(int index) { return true; }
    virtual bool OnEraseBackground(HDC dc);
    virtual void OnPaint(HDC dc);
    virtual void DrawItem(HDC dc, int index, const RECT& rect) {}
    virtual bool CanSelectItem(int index) { return true; }
    virtual bool GetItemToolTip(int index, CString& text) { return false; }
    virtual bool ClickItem(int index);

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int index) override { InvalidateItem(index); }
    void OnHotLeave(int index) override { InvalidateItem(index); }
    void OnPressed(POINT point, int index) override { InvalidateItem(index); }
    void OnUnpressed(int index) override { InvalidateItem(index); }
    void OnReleasedOver(POINT point, int index) override { ClickItem(index); }

    void SetItemCount(int count);
    int GetItemCount() const { return m_itemCount; }
    void SetItemsPerLine(int count);
    int GetItemsPerLine() const { return m_itemsPerLine; }
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }
    void SetItemSize(SIZE size);
    SIZE GetItemSize() const { return m_itemSize; }
    void SetItemSpacing(SIZE spacing);
    SIZE GetItemSpacing() const { return m_spacing; }
    void SetMargins(const RECT& margins);
    RECT GetMargins() const { return m_margins; }
    // -1 also when the stored index is at or above the count.
    int GetSelection() const { return m_selection < m_itemCount ? m_selection : -1; }
    // 1 when set or confirmed, 0 when refused.
    int SelectItem(int index);
    // 0 without the picker's or the tip's window.
    int RefreshToolTips();

    HWND GetToolTipWindow() const { return m_toolTip.GetHandle(); }

protected:
    // Items per line as the layout uses it: never below 1.
    int LineLength() const { return m_itemsPerLine > 0 ? m_itemsPerLine : 1; }
    void InvalidateAll();
    bool OnToolTipNotify(NMHDR* header);

    int m_itemCount = 0;
    int m_orientation = 1;
    int m_itemsPerLine = 1;
    SIZE m_itemSize{};
    RECT m_margins{};
    SIZE m_spacing{};
    int m_selection = -1;
    CPaintBuffer m_paintBuffer;
    CToolTipCtrl m_toolTip;
};
