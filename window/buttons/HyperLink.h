#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "window/controls/Static.h"

// A static text that opens its target with the shell when clicked, coloured
// as a link, hovered or visited. Attached to an existing static control by
// subclassing; the parent reflects WM_CTLCOLORSTATIC to it. Opening goes
// through CallShellExecute, and whether it worked becomes the visited flag.
//
// Threading: the window thread of the control only. Ownership: the link
// destroys the cursor given to it and both fonts it makes.
class CHyperLink : public CStatic
{
public:
    // Underline modes.
    static constexpr int kUnderlineAlways = 1;
    static constexpr int kUnderlineHover = -1;

    CHyperLink() = default;
    ~CHyperLink() override = default;

    void PreSubclassWindow() override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The visited and hover colours change only when not -1.
    void SetColors(COLORREF link, COLORREF visited, COLORREF hover);
    COLORREF GetLinkColor() const { return m_linkColor; }
    COLORREF GetVisitedColor() const { return m_visitedColor; }
    COLORREF GetHoverColor() const { return m_hoverColor; }
    void SetVisited(bool visited);
    bool GetVisited() const { return m_visited != 0; }
    bool IsHovered() const { return m_hover != 0; }
    void SetTarget(const CString& target) { m_target = target; }
    CString GetTarget() const { return m_target; }
    void SetUnderlineMode(int mode);
    int GetUnderlineMode() const { return m_underlineMode; }
    void SetLinkCursor(HCURSOR cursor) { m_cursor.Attach(cursor); }
    HCURSOR GetLinkCursor() const { return m_cursor.Get(); }
    // The text colour the control paints with now.
    COLORREF GetCurrentColor() const;

private:
    using CCursor = CHandleOwner<NullHandleTraits<HCURSOR, &::DestroyCursor>>;

    void SetLinkFont(HFONT font);
    void Invalidate();

    COLORREF m_linkColor = RGB(0, 0, 238);
    COLORREF m_visitedColor = RGB(85, 26, 139);
    COLORREF m_hoverColor = RGB(255, 0, 0);
    int m_hover = 0;
    int m_visited = 0;
    int m_underlineMode = kUnderlineHover;
    CString m_target;
    CGdiObject<HFONT> m_underlinedFont;
    CGdiObject<HFONT> m_normalFont;
    CCursor m_cursor;
};
