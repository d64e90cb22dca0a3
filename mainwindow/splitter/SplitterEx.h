#pragma once

#include "base/core/Platform.h"

#include "window/panes/Splitter.h"
#include "window/theme/VisualThemeObserver.h"

// A splitter whose bars are drawn with the visual manager's splitter images
// (background, grip and arrow), falling back to the 3D-face colour where the
// look is classic or an image is missing. It watches the manager for theme
// changes while its window exists and repaints itself then. The manager is
// the running program's (GetVisualManager), or the one given for tests.
// Window thread only.
class CSplitterEx : public CSplitter, public CVisualThemeObserver
{
public:
    CSplitterEx() = default;
    ~CSplitterEx() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawBar(HDC dc, int side, const RECT& rect) override;

    // CVisualThemeObserver.
    void OnThemeChanged(int code) override;

    static int OppositeSide(int side) { return (side + 2) & 3; }
    // The drop side of a point in a 3x3 grid of thirds of client (integer
    // thirds): the middle cells of the edges give their side (top 1, left 0,
    // right 2, bottom 3), the corners and the centre 4 (none).
    static int HitTestSideIn(const RECT& client, POINT point);
    // HitTestSideIn over this splitter's client area (empty without a
    // window); the point in client coordinates.
    int HitTestSide(POINT point) const;

    // A side pane's size as the stored layout keeps it, with whether it is
    // collapsed.
    int GetPaneLayout(int side, bool& collapsed) const;
    // A size below 1 (none stored yet) stands for 200.
    void SetPaneLayout(int side, int size, bool collapsed);

protected:
    int OnCreate(LPARAM lParam);
    // Moves the pane kept at side, with its record (size and flags), to the
    // side to, and keeps to in side; false, changing nothing, when to is no
    // side.
    bool MoveSidePane(int& side, int to);
    void StopWatchingTheme();

    // The manager this splitter registered with; null when none.
    class CVisualManager* m_watched = nullptr;
};
