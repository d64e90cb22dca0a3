#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "controls/skins/SkinImage.h"
#include "window/tools/TitledToolWindow.h"

namespace paint {

// The titled window of the paint editor's side panes: a title text of its
// own, a close button drawn from the library's three-state skin (normal, hot,
// pressed, stacked top to bottom), a title bar as high as the GUI font's
// line plus its padding, a shown flag, and no frame around the body (the
// derived window draws its own background). The program has a tool window
// of the same name; a plug-in does not link that one.
//
// Without the skin bitmap the titled window's own close button is drawn, so
// the pane can still be closed. Window thread only; the object does not
// destroy its window.
class CToolWindowEx : public CTitledToolWindow
{
public:
    static constexpr int kSkinMargin = 2;
    static constexpr int kSkinStates = 3;

    CToolWindowEx();
    ~CToolWindowEx() override;

    // The title bar's height for a GUI font line height: 6 pixels of
    // padding, 12 from a line height of 24 on.
    static int TitleHeightFor(int lineHeight);

    // A visible child of parent with an empty rectangle; true when the window
    // exists.
    bool Create(HWND parent);
    // Invalidates the whole window when it exists, so the title is drawn
    // again.
    void SetTitle(const CString& title);
    // 0 without a window (the flag is kept); otherwise sets or clears the
    // shown flag, shows or hides the window and answers 1.
    int Show();
    int Hide();
    int IsShown() const { return m_shown; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    SIZE GetCloseButtonSize() override;
    void DrawCloseButton(HDC dc, const RECT& rect, bool hot, bool pressed) override;
    int GetTitleHeight() override { return m_titleHeight; }
    int GetTitle(CString& title) override;
    void DrawBody(HDC dc, const RECT& rect) override {}

    // The skin's part for a state (pressed wins over hot); empty without the
    // skin.
    RECT GetCloseButtonPart(bool hot, bool pressed) const;
    bool HasCloseButtonSkin() const { return !m_closeSkin.IsEmpty(); }

protected:
    // Loads the close-button skin and takes its size and parts; the window
    // creation goes on without it.
    void LoadCloseButtonSkin();

    CString m_title;
    int m_shown = 1;
    int m_titleHeight = 0;
    CSkinImage m_closeSkin;
    SIZE m_closeButtonSize{0, 0};
    RECT m_normalPart{};
    RECT m_hotPart{};
    RECT m_pressedPart{};
};

} // namespace paint
