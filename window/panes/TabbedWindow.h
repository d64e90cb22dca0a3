#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/ControlBar.h"
#include "window/drawing/PaintBuffer.h"
#include "window/images/ImageList.h"
#include "window/panes/TabbedWindowObserver.h"

#include <memory>
#include <vector>

// An owner-drawn strip of tabs, each an image from an image list and an
// optional text; one tab is the current one. When the tabs do not fit, the
// strip shows a window of consecutive tabs with a scroll arrow at either end,
// shrinks wide tabs to share the room, and scrolls by selecting the tab just
// beyond the visible window (so a disabled tab there stops the scrolling).
// The observer may veto a change of the current tab. Each tab is one item of
// the event model; the left arrow answers first - 1, the right arrow
// last + 1. The image lists are held while the window exists and released,
// not destroyed, at WM_DESTROY. Window thread only.
class CTabbedWindow : public CControlBar
{
public:
    struct Tab
    {
        int image = -1;
        CString text;
        int enabled = 1;
        RECT rect{0, 0, 0, 0};
        int data = 0;
    };
    static constexpr int kArrowWidth = 16;

    CTabbedWindow();
    ~CTabbedWindow() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The layout pass.
    void OnSize(WPARAM type, LPARAM size) override;

    virtual void OnDraw(HDC dc);
    virtual void DrawBackground(HDC dc, const RECT& rect);
    virtual void DrawTab(HDC dc, int index, const Tab& tab);
    virtual void DrawTabText(HDC dc, const Tab& tab, const RECT& rect);
    virtual void DrawTabFrame(HDC dc, int index, const Tab& tab);
    virtual void DrawLeftArrow(HDC dc, const RECT& rect) {}
    virtual void DrawRightArrow(HDC dc, const RECT& rect) {}
    virtual void ScrollLeft() { SelectTab(m_first - 1); }
    virtual void ScrollRight() { SelectTab(m_last + 1); }
    virtual HFONT GetTabFont();

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidateTab(item); }
    void OnHotLeave(int item) override { InvalidateTab(item); }
    void OnPressed(POINT point, int item) override;

    int InsertTab(int index, int image, const CString& text, bool enabled, int data);
    int RemoveTab(int index);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    int GetTabData(int index) const;
    int SetTabData(int index, int value);
    int SetTabText(int index, const CString& text);
    int EnableTab(int index, bool enabled);
    int GetTabBounds(int index, RECT& rect) const;
    void InvalidateTab(int index);
    bool IsTabVisible(int index) const { return index >= m_first && index <= m_last; }
    int SelectTab(int index);
    int SetImageLists(HIMAGELIST normal, HIMAGELIST disabled, SIZE imageSize);
    void SetObserver(CTabbedWindowObserver* observer) { m_observer = observer; }
    int GetPreferredHeight() const;
    void Relayout() { OnSize(0, 0); }

    int GetCurrentTab() const { return m_current; }
    int GetFirstVisible() const { return m_first; }
    int GetLastVisible() const { return m_last; }
    bool HasLeftArrow() const { return m_leftArrow != nullptr; }
    bool HasRightArrow() const { return m_rightArrow != nullptr; }
    const Tab* GetTab(int index) const;
    int GetMargin() const { return m_margin; }
    int GetTopOffset() const { return m_topOffset; }

protected:
    RECT GetTabArea() const;
    int MeasureTabs(const RECT& area, int& fit);
    void ExpandVisibleRange(const RECT& area, int& first, int& last);
    void DistributeTabWidths(const RECT& rect, int first, int last);
    bool ValidIndex(int index) const { return index >= 0 && index < GetTabCount(); }

    CTabbedWindowObserver* m_observer = nullptr;
    CImageList m_normalImages;
    CImageList m_disabledImages;
    std::vector<std::unique_ptr<Tab>> m_tabs;
    Tab m_leftArrowRecord;
    Tab m_rightArrowRecord;
    Tab* m_leftArrow = nullptr;
    Tab* m_rightArrow = nullptr;
    int m_current = 0;
    int m_first = 0;
    int m_last = -1;
    SIZE m_imageSize{0, 0};
    int m_margin = 4;
    int m_topOffset = 2;
    int m_lineHeight = 0;
    CPaintBuffer m_paintBuffer;
};
