#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"

#include <vector>

// Lays out the children of a window by per-axis anchors recorded once, so
// repeated sizing starts from the recorded state each time and never
// accumulates rounding errors. Owned by the window it lays out (usually a
// dialog); window thread only.
class CResizeLayout
{
public:
    // Anchor bits, the same for both axes; 0 scales both edges with the window.
    static constexpr int kKeepSize = 1;
    static constexpr int kKeepNear = 2;
    static constexpr int kMoveFar = 4;
    static constexpr int kStay = kKeepSize | kKeepNear;
    static constexpr int kMove = kKeepSize | kMoveFar;
    static constexpr int kStretch = kKeepNear | kMoveFar;
    static constexpr int kScale = 0;

    // Records every child of window (Z order) with the given anchors.
    void Init(HWND window, int horizontal, int vertical);
    // A child created after Init, scaled on both axes until anchored.
    void AddChild(HWND child);
    // False when the child has no entry.
    bool SetAnchor(HWND child, int horizontal, int vertical);
    bool SetAnchorById(int id, int horizontal, int vertical);
    bool SetAllAnchors(int horizontal, int vertical);
    // The number of entries whose child has that class name.
    int SetAnchorsByClass(const wchar_t* className, int horizontal, int vertical);
    void Apply();

    HWND GetWindow() const { return m_window; }
    const CRect& GetInitialRect() const { return m_initialRect; }

private:
    struct CEntry
    {
        CRect rect;
        HWND child;
        int horizontal;
        int vertical;
    };

    void Append(HWND child, int horizontal, int vertical);

    std::vector<CEntry> m_entries;
    HWND m_window = nullptr;
    CRect m_initialRect{0, 0, 0, 0};
};
