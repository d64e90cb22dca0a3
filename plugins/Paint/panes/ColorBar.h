#pragma once

#include "base/core/Platform.h"

#include "window/colors/ColorBox.h"
#include "window/core/Window.h"

namespace paint {

class CPaintFrame;

// The top of the paint frame's right column: the colour box with the
// foreground and background colours inside a one-pixel frame (raised, or
// flat in the frame's flat look). The frame reaches the colour box directly
// (GetColorBox), hands it to the tools and stores its colours.
//
// Window thread only; the object destroys its window when it goes first.
class CColorBar : public CWindow
{
public:
    CColorBar() = default;
    ~CColorBar() override;

    // A visible child of the frame's window with an empty rectangle; true
    // when the window exists.
    bool Create(CPaintFrame* frame);
    // The same under any parent; frame may be null (the plain look).
    bool Create(HWND parent, CPaintFrame* frame);

    CColorBox& GetColorBox() { return m_colorBox; }
    CPaintFrame* GetFrame() const { return m_frame; }
    int GetPreferredWidth() { return m_colorBox.GetPreferredWidth(); }
    int GetPreferredHeight() { return m_colorBox.GetPreferredHeight() + 2; }
    bool IsFlatStyle() const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawBorder(HDC dc);

    CPaintFrame* m_frame = nullptr;
    CColorBox m_colorBox;
};

} // namespace paint
