#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

namespace paint {

class CPaintToolFrame;
class CToolBox;
class CToolConfig;

// The option strip of the paint frame: the current tool's icon at its left,
// the tool's option box to the right of it.
//
// Settings follow the box: showing a tool's options makes its configuration
// load the tool's settings before the box window is created, and hiding
// them (another tool chosen, or the strip destroyed with the frame) makes it
// save them before the box window goes. Two tools that share keys therefore
// see each other's latest values.
//
// Window thread only.
class CToolConfigBox : public CWindow
{
public:
    CToolConfigBox() = default;
    ~CToolConfigBox() override;

    // Creates the strip as a visible child of the frame's window with an
    // empty rectangle; the frame lays it out.
    bool Create(CPaintToolFrame* frame, CToolBox* toolBox);

    // The current tool changed: hides the options shown so far (saving them)
    // and shows those of the tool box's current tool (loading them). False
    // when there is no current tool or its options cannot be shown.
    bool OnToolChanged();

    CToolBox* GetToolBox() const { return m_toolBox; }
    // The configuration whose box is shown; null when none.
    CToolConfig* GetShownConfig() const { return m_config; }
    // Half the framework's control padding.
    int GetMargin() const { return m_margin; }
    bool IsFlatStyle() const;

    // The area of the tool icon: the client area's left part, one tool cell
    // wide.
    void GetIconRect(RECT& rect) const;
    // The client area right of the icon area, inset by the margin.
    void GetOptionRect(RECT& rect) const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void HideOptions();
    void OnSize();
    void OnPaint();
    void DrawIcon(HDC dc) const;
    void DrawBackground(HDC dc) const;

    CToolBox* m_toolBox = nullptr;
    CToolConfig* m_config = nullptr;
    int m_margin = 3;
};

} // namespace paint
