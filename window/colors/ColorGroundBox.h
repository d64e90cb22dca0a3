#pragma once

#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"
#include "window/bars/ControlBar.h"

#include <cstdint>

class CColorBox;

// The two colours the colour box edits: the foreground square in front, the
// background square behind it and a swap icon at the top right. A press
// makes a square active or swaps the colours; a double-click edits the
// active colour in the system colour dialog. The box keeps the two colours
// and the active index for the colour box and reports every change through
// it. Window thread only.
class CColorGroundBox : public CControlBar
{
public:
    enum : int
    {
        kForeground = 0,
        kBackground = 1,
        kSwap = 2,
    };

    CColorGroundBox();
    ~CColorGroundBox() override;

    void SetOwner(CColorBox* owner) { m_owner = owner; }
    bool Create();
    uint32_t GetForeColor() const { return m_foreColor; }
    uint32_t GetBackColor() const { return m_backColor; }
    // Store and repaint only; nobody else is told.
    void SetForeColor(uint32_t color);
    void SetBackColor(uint32_t color);
    int GetActiveIndex() const { return m_activeIndex; }
    // 0 when index is the active one already or neither 0 nor 1.
    int SetActiveIndex(int index);
    // SetActiveIndex, then the owner loads the newly active colour.
    int Activate(int index);
    // Through the owner, so the sliders and the observers hear of it.
    void SetColor(int index, uint32_t color);
    void SetActiveColor(uint32_t color) { SetColor(m_activeIndex, color); }
    // The foreground is set first.
    void SwapColors();
    // 1 when the dialog answered OK.
    int EditActiveColor();
    int GetPreferredWidth() const { return m_squareSize / 2 + m_squareSize + 15; }
    int GetPreferredHeight() const { return m_squareSize / 2 + m_squareSize + 10; }
    int GetSquareSize() const { return m_squareSize; }

    // The part's rectangle in client coordinates (kForeground, kBackground,
    // kSwap); false for another index.
    bool GetPartRect(int part, RECT& rect) const;
    const CBGRAImage& GetSwapIcon() const { return m_swapIcon; }
    // The bent double arrow into an icon of side x side pixels; pixels of the
    // pattern that fall outside a small icon are left out.
    static bool CreateSwapIcon(CBGRAImage& icon, int side);
    void Paint(HDC dc);

    // CControlBar and its event model.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool UseDefaultWindowClass() override { return true; }
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidatePart(item); }
    void OnHotLeave(int item) override { InvalidatePart(item); }
    void OnPressed(POINT point, int item) override;
    void OnReleasedOver(POINT point, int item) override {}
    void OnUnpressed(int item) override {}
    void OnHotChanged(int oldItem, int newItem, LPARAM extra) override;

private:
    void InvalidatePart(int part);
    void DrawSquare(HDC dc, int part, uint32_t color);
    void EraseBackground(HDC dc);

    CColorBox* m_owner = nullptr;
    uint32_t m_foreColor = 0xFF000000u;
    uint32_t m_backColor = 0xFFFFFFFFu;
    int m_activeIndex = kForeground;
    CBGRAImage m_swapIcon;
    HCURSOR m_savedCursor = nullptr;
    int m_squareSize = 32;
    CBGRAImage m_square;
};
