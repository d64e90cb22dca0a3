#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "base/text/String.h"
#include "window/bars/ControlBar.h"

// Posted by the colour picker window to its owner. wParam: 2 the current
// choice changed (a preview), 1 the popup closed with a choice, 0 it closed
// without one; lParam the colour (COLORREF, or one of the two button values).
// The owner's main window reads the same number.
inline constexpr UINT WM_COLORPICKER_NOTIFY = WM_USER + 1001;

// The drop-down palette a tool-bar button opens: 48 colour cells in 6 rows of
// 8, an optional automatic button across the top and an optional
// more-colours button across the bottom, whose meaning the owner decides.
// The popup holds the mouse capture from Create until it closes, follows
// hover and press through the event model of its bar base, can be driven
// with the arrow keys, and tells its owner by posting WM_COLORPICKER_NOTIFY:
// a preview whenever the current choice changes, then the chosen colour or a
// cancel that carries the colour it opened with. A closed popup destroys its
// window.
//
// Ownership: built with delete-on-destroy, the object deletes itself when its
// window is destroyed, so the owner keeps no pointer to it after a close
// message. A Create that fails never deletes the object: the caller still
// owns it. Window thread only.
class CColorPickerWindow : public CControlBar
{
public:
    // Indexes of the current choice and the hit test besides cells 0 to 47.
    enum : int
    {
        kNothing = -4, // no cell and no button under the point
        kAutomaticButton = -3,
        kMoreButton = -2,
        kNoChoice = -1,
    };
    // The colours the two buttons stand for.
    static constexpr COLORREF kAutomaticColor = 0x20000000;
    static constexpr COLORREF kMoreColor = 0x40000000;
    // wParam of WM_COLORPICKER_NOTIFY.
    enum : WPARAM
    {
        kNotifyCancel = 0,
        kNotifyChoice = 1,
        kNotifyPreview = 2,
    };
    static constexpr int kCellCount = 48;
    static constexpr int kColumns = 8;

    explicit CColorPickerWindow(bool deleteOnDestroy);
    // The first constructor and Create in one; GetHandle tells whether the
    // window exists.
    CColorPickerWindow(int x, int y, COLORREF initial, HWND owner, DWORD style, const wchar_t* automaticText,
                       const wchar_t* moreText, bool deleteOnDestroy);
    ~CColorPickerWindow() override = default;

    // Opens the popup at (x, y) (screen coordinates for a popup, the owner's
    // client coordinates for a child), shown without activation, laid out,
    // kept on the virtual desktop and holding the capture. A null or empty
    // text leaves that button out.
    bool Create(int x, int y, COLORREF initial, HWND owner, DWORD style, const wchar_t* automaticText,
                const wchar_t* moreText);

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The popup holds the capture itself from Create on.
    bool BeginCapture() override { return true; }
    bool EndCapture() override { return true; }

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidateIndex(item); }
    void OnHotLeave(int item) override { InvalidateIndex(item); }
    void OnPressed(POINT point, int item) override { InvalidateIndex(item); }
    void OnUnpressed(int item) override { InvalidateIndex(item); }
    void OnReleasedOver(POINT point, int item) override { MakeCurrent(item); }

    // The index an arrow key (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) moves the
    // choice to from index; index itself for any other key.
    int GetKeyTarget(UINT key, int index) const;
    // The colour posted for an index: a cell's colour, a button's value;
    // false for no choice and nothing, which have no colour.
    bool GetIndexColor(int index, COLORREF& color) const;
    static COLORREF GetCellColor(int cell);
    // The index's cell or button in client coordinates; empty for others.
    CRect GetIndexRect(int index) const;
    // Draws the whole popup into dc in client coordinates (WM_PAINT and
    // WM_PRINTCLIENT).
    void Draw(HDC dc);

    int GetCellSize() const { return m_cellSize; }
    int GetEdge() const { return m_edge; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    const CRect& GetAutomaticRect() const { return m_automaticRect; }
    const CRect& GetMoreRect() const { return m_moreRect; }
    // Where the layout put the popup.
    const CRect& GetLayoutRect() const { return m_windowRect; }
    COLORREF GetInitialColor() const { return m_initialColor; }
    COLORREF GetCurrentColor() const { return m_currentColor; }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetInitialIndex() const { return m_initialIndex; }
    HWND GetOwner() const { return m_owner; }
    bool HasAutomaticButton() const { return !m_automaticText.IsEmpty(); }
    bool HasMoreButton() const { return !m_moreText.IsEmpty(); }

private:
    void Layout();
    int FindInitialIndex() const;
    void MakeCurrent(int index);
    void Close(bool withChoice);
    void InvalidateIndex(int index);
    void DrawCellFrame(HDC dc, const RECT& rect, int index);
    void DrawButton(HDC dc, int index, const CString& text);
    LRESULT OnKeyDown(WPARAM key, LPARAM lParam);

    HWND m_owner = nullptr;
    int m_cellCount = kCellCount;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellSize = 0;
    int m_edge = 0;
    CString m_automaticText;
    CString m_moreText;
    CRect m_moreRect{0, 0, 0, 0};
    CRect m_automaticRect{0, 0, 0, 0};
    CRect m_windowRect{0, 0, 0, 0};
    COLORREF m_initialColor = 0;
    COLORREF m_currentColor = 0;
    bool m_buttonDownSeen = false;
    int m_currentIndex = kNoChoice;
    int m_initialIndex = kNoChoice;
    bool m_deleteOnDestroy = false;
    // Set while Create runs, so a window refused during its creation never
    // deletes an object its caller still holds.
    bool m_creating = false;
};
