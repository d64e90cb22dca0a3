#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

namespace paint {

class CPaintToolFrame;
class CTool;

// The palette of tools at the side of the paint frame. So far it answers
// what the option strip needs of it: the frame, the current tool, the width
// of one tool cell and the frame's look.
//
// Window thread only.
class CToolBox : public CWindow
{
public:
    // Tool cell sides by UI scale step 0, 1 and 2.
    static constexpr int kCellSizes[3] = {28, 40, 52};

    CToolBox() = default;
    ~CToolBox() override;

    // Stores the frame and creates the tool box as a visible child of the
    // frame's window with an empty rectangle; the frame lays it out.
    bool Create(CPaintToolFrame* frame);

    // Null before Create or SetFrame.
    CPaintToolFrame* GetFrame() const { return m_frame; }
    // Stores the frame without creating the window.
    void SetFrame(CPaintToolFrame* frame) { m_frame = frame; }
    // The editor's current tool; null when none.
    CTool* GetCurrentTool() const;
    // The side of one tool cell at the frame's UI scale step.
    int GetToolCellWidth() const;
    static int GetToolCellWidthFor(int scaleStep);
    bool IsFlatStyle() const;
    // The current tool changed: the frame rebuilds the option strip.
    void OnToolChanged();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawBackground(HDC dc) const;

    CPaintToolFrame* m_frame = nullptr;
};

} // namespace paint
