#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"
#include "plugins/Paint/selection/SelectionSurface.h"

class CImage;

namespace paint {

class CMultiLayerImage;
class CPaintPaper;

class CSelectionObserver : public CObserver
{
public:
    // The bounding rectangle of the selected pixels changed.
    virtual void OnSelectionChanged(const RECT& oldBounds, const RECT& newBounds) = 0;
};

// The selection of one paper: a soft mask of the image's size, the bounding
// rectangle of its selected pixels, and the whole-mask commands. Observers
// hear once per change of the bounds.
//
// Operations answer false when a filter or an allocation fails; a failed
// filter step may leave the mask partly processed, and the bounds are then
// unchanged.
//
// Window thread only. Embedded in its paper.
class CSelection : public CObserverTarget
{
public:
    explicit CSelection(CPaintPaper* paper = nullptr) : m_paper(paper) {}
    ~CSelection() override = default;

    void SetPaper(CPaintPaper* paper) { m_paper = paper; }
    CPaintPaper* GetPaper() const { return m_paper; }

    // A cleared mask of the stack's size; empty bounds, nobody told.
    bool ResetMask(const CMultiLayerImage& layers);
    // Right-to-left or bottom-up rectangles are normalised first.
    bool SelectRect(const RECT& rect);
    bool SelectAll();
    bool Clear();
    bool SelectNone();
    bool Invert();
    bool Expand(int radius);
    bool Contract(int radius);
    bool Feather(int radius);
    bool Threshold(int threshold);
    bool SelectFromImage(const CImage& image, int kind, int mode);
    bool UpdateBounds();
    // Nothing when equal to the bounds; otherwise stored and, unless quiet,
    // every observer told (old, new) in registration order.
    void SetBounds(const RECT& bounds, bool quiet = false);

    bool IsEmpty() const;
    const RECT& GetBounds() const { return m_bounds; }
    // (0, 0, image width, image height).
    RECT GetCanvasRect() const;
    // The bounds normalised and scaled by the paper's zoom (truncated).
    RECT GetViewBounds() const;
    // Repaints the union of both rectangles on the paper's window at once.
    void InvalidateChange(const RECT& oldBounds, const RECT& newBounds);
    void FreeMask();

    CSelectionSurface& GetMask() { return m_mask; }
    const CSelectionSurface& GetMask() const { return m_mask; }

    bool AddObserver(CSelectionObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CSelectionObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

private:
    CSelectionSurface m_mask;
    RECT m_bounds{0, 0, 0, 0};
    CPaintPaper* m_paper;
};

} // namespace paint
