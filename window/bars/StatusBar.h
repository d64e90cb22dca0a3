#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/ControlBar.h"

#include <memory>

// One pane of a status bar.
struct CStatusBarPane
{
    UINT m_id = 0;
    // Text width in pixels; the layout adds the pane border.
    int m_width = 0;
    // Low 16 bits: the SB_SETTEXTW drawing flags; plus the two bits below.
    DWORD m_style = 0;
    // kTextWaiting: the stored text has not reached the control yet.
    DWORD m_flags = 0;
    CString m_text;
};

// The system status bar ("msctls_statusbar32") with one record per pane. The
// bar computes the pane edges itself: every pane gets its width plus a fixed
// border, and the stretching panes share what is left of the bar's width.
// Texts are sent to the control only when they change, or all at once after
// a layout. Window thread only.
class CStatusBar : public CControlBar
{
public:
    // Pane style bits above the control's drawing flags.
    static constexpr DWORD kHideText = 0x04000000;
    static constexpr DWORD kStretch = 0x08000000;
    // Pane flag.
    static constexpr DWORD kTextWaiting = 0x1;

    CStatusBar() = default;
    ~CStatusBar() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool Create(CWindow* parent, UINT id);
    // The low 16 bits of style become the bar style; the window gets the
    // high 16 bits only.
    bool CreateEx(CWindow* parent, DWORD style, UINT id);

    // Widths of 0 (or no widths) take a quarter of the screen width; negative
    // widths become 0. With widths or ids the first pane stretches; a pane
    // that should take "the rest" gets kStretch through SetPaneStyle.
    bool SetPanes(int count, const int* widths, const UINT* ids);
    int GetPaneCount() const { return m_count; }

    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    void GetPaneInfo(int index, UINT& id, DWORD& style, int& width) const;
    DWORD GetPaneStyle(int index) const;
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const;
    void SetPaneInfo(int index, UINT id, DWORD style, int width);
    void SetPaneStyle(int index, DWORD style);
    bool SetPaneText(int index, const CString& text, bool update = true);
    bool SetPaneTextRaw(int index, const wchar_t* text, bool update = true);
    void UpdateAllPanes(bool layout, bool texts);
    // The control-bar margins, and room for the size grip unless the parent
    // is maximised.
    void CalcInsideRect(RECT& rect, bool horizontal) const;

    // The right edges last sent with SB_SETPARTS, for the owner's own checks.
    const int* GetPaneEdges() const { return m_edges.get(); }

private:
    bool IsValid(int index) const { return index >= 0 && index < m_count; }

    std::unique_ptr<CStatusBarPane[]> m_panes;
    int m_count = 0;
    std::unique_ptr<int[]> m_edges;
};
