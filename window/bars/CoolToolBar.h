#pragma once

#include "base/core/Platform.h"

#include "window/bars/CoolBar.h"

class CBackgroundPainter;
class CToolBarImageMgr;

// One entry of a subclass's static button table.
struct CCoolToolBarEntry
{
    WORD m_id;
    WORD m_unused;
    DWORD m_style;
};

// A cool bar that draws itself (background, separators, button frames and
// images from an image manager) and builds its buttons from a table. The
// drawing slots are for subclasses. Window thread only.
class CCoolToolBar : public CCoolBar
{
public:
    CCoolToolBar();
    ~CCoolToolBar() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnEraseBackground(HDC dc) override { return true; }
    void OnPaint(HDC dc) override;
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    bool GetItemToolTip(int index, CString& text) override;

    virtual bool CreateButtons() { return false; }
    virtual bool ClearButtons() { return true; }
    virtual void OnContextMenu(POINT point) {}
    virtual bool OnCreateBar() { return true; }
    virtual bool ResetLayout(int layout) { return true; }
    virtual void DrawBackground(HDC dc, const RECT& rect);
    virtual void DrawButtonState(HDC dc, int index, const RECT& rect);
    virtual void DrawSeparator(HDC dc, int index, const RECT& rect);
    virtual bool DrawButtonImage(HDC dc, int index, const RECT& rect, int image);
    virtual void DrawButtonText(HDC dc, int index, const RECT& rect) {}
    // state: 0 normal, 1 hot, 2 pressed.
    virtual void DrawButtonFrame(HDC dc, int index, const RECT& rect, int state) {}
    virtual bool GetToolTipText(UINT id, CString& text) { return false; }
    // Called when CreateButtons has made the buttons.
    virtual void OnButtonsCreated() {}

    bool SetButtons(const CCoolToolBarEntry* table, int count, CToolBarImageMgr* images);
    bool SetButtonsFromTable(const CCoolToolBarEntry* table, int count, CToolBarImageMgr* images);
    static int CopyToolBarButtons(CCoolToolBarEntry* destination, const CCoolToolBarEntry* source, int count);
    bool RecreateButtons();
    void SetBackgroundPainter(CBackgroundPainter* painter);
    CBackgroundPainter* GetBackgroundPainter() const { return m_painter; }
    // Takes a strip of area at its left or right, centred vertically; the
    // area loses the strip.
    bool PlaceInRect(RECT& area, bool fromLeft);
    bool ResetDefaultLayout() { return ResetLayout(0); }

private:
    bool RunCreateButtons();

    CBackgroundPainter* m_painter = nullptr;
};
