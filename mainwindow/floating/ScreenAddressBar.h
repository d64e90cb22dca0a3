#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/address/AddressBoxHandler.h"
#include "mainwindow/address/AddressComboBox.h"
#include "window/bars/ControlBar.h"

class CBackgroundPainter;
class CFloatingEventHandler;
class CMainBarOwner;

// The address strip of the screen status window. At rest it draws the
// current address on one line after the icon of the source that handles
// it; while the pointer is over it, or its box holds the keyboard focus, the
// editable address box lies over it instead, and the text typed there or
// chosen from its list is opened by the main window. Window thread only;
// the object destroys its window at the latest.
class CScreenAddressBar : public CControlBar, public CAddressBoxHandler
{
public:
    static constexpr UINT kBoxId = 105;
    // The height of the box's drop-down list.
    static constexpr int kDropDownHeight = 200;
    // What a bar without a painter shows behind the text.
    static constexpr COLORREF kBackground = RGB(0x34, 0x34, 0x34);

    CScreenAddressBar() = default;
    ~CScreenAddressBar() override;

    // Given before Create; all lent, all may be null. The handler is the
    // containing screen window's, the painter its background, the opener
    // the main window's open; the box's sources give its history and icons.
    void SetEventHandler(CFloatingEventHandler* handler) { m_eventHandler = handler; }
    void SetBackgroundPainter(CBackgroundPainter* painter) { m_painter = painter; }
    void SetOpener(CMainBarOwner* opener) { m_opener = opener; }
    void SetSources(const CAddressComboBox::Sources& sources) { m_sources = sources; }
    // The colour and font of the text drawn at rest (null font: the GUI
    // font).
    void SetTextStyle(COLORREF colour, HFONT font);

    // A visible child of parent at rect holding the hidden address box,
    // showing address (null: none). False when either window cannot be
    // made.
    bool Create(HWND parent, const RECT& rect, const wchar_t* address);

    // The box's text; repaints at rest. 1.
    int SetAddress(const wchar_t* text);
    // Puts a non-empty text at the top of the box's list, selected; 0 for
    // an empty one.
    int RecordAddress(const wchar_t* text);
    // Asks the opener to open the box's text; 1 when an open was asked for,
    // 0 for an empty text or without an opener.
    int OpenAddress();
    void BeginEdit();
    void EndEdit();
    bool IsEditing() const { return m_editing != 0; }
    // The pointer is over the bar or over its box (the open list included).
    bool IsHovered();
    bool GetAddress(CString& text) const { return m_box.GetText(text); }
    // The icon drawn before the text at rest: the box's image for the
    // source that handles the text, the first image when none does or the
    // box has no source icons.
    int GetAddressImage() const;
    CAddressComboBox& GetBox() { return m_box; }

    // Where the box lies in a client area of that size: the full width,
    // vertically centred, never above the top.
    static RECT ComputeBoxRect(const RECT& client, int boxHeight);

    // CAddressBoxHandler: Enter in the box opens its text, the edit field
    // losing the focus and the pointer leaving the box end the editing
    // unless the pointer is still over the bar.
    int OnEnter() override;
    int OnEditKillFocus() override;
    int OnHover(int hover) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnMouseEnter(POINT point) override;
    void OnMouseLeave() override;

protected:
    // Where the pointer is, in screen coordinates.
    virtual bool GetPointerPosition(POINT& point);
    // The box gained (hovered or focused) or lost the user's attention.
    void OnAttentionChanged(bool gained);
    void FollowPointerIntoBox();
    bool IsEditFocused() const;
    void Layout();
    void Paint(HDC dc, const RECT& client);
    void ReportRelease();

    CFloatingEventHandler* m_eventHandler = nullptr;
    CBackgroundPainter* m_painter = nullptr;
    CMainBarOwner* m_opener = nullptr;
    CAddressComboBox::Sources m_sources;
    CAddressComboBox m_box;
    int m_editing = 0;
    COLORREF m_textColour = RGB(255, 255, 255);
    HFONT m_font = nullptr;
    // The button whose release frees the capture its press took.
    UINT m_captureRelease = 0;
};
