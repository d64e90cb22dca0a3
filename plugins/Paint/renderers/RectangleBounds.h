#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"

namespace paint {

class CCanvas;

class CRectangleBoundsObserver : public CObserver
{
public:
    virtual void OnRectangleBoundsChanged(const RECT& oldBounds, const RECT& newBounds) = 0;
};

// The rectangle a move, image or transform tool acts on, in image pixels,
// with observers that hear every change (the resize renderer among them).
//
// Window thread only.
class CRectangleBounds : public CObserverTarget
{
public:
    CRectangleBounds() = default;
    ~CRectangleBounds() override = default;

    // A different rectangle is stored and every observer told (old, new);
    // the same one changes nothing.
    void SetBounds(const RECT& bounds);
    const RECT& GetBounds() const { return m_bounds; }
    // The empty rectangle, told like any other change.
    void ResetBounds() { SetBounds(RECT{0, 0, 0, 0}); }
    // The canvas the rectangle belongs to (not owned; null allowed).
    void SetPaper(CCanvas* paper) { m_paper = paper; }
    CCanvas* GetPaper() const { return m_paper; }
    // The rectangle in the canvas's view space (times its zoom); as stored
    // without a canvas.
    RECT GetViewBounds() const;

    bool AddObserver(CRectangleBoundsObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CRectangleBoundsObserver* observer)
    {
        return CObserverTarget::RemoveObserver(observer);
    }

private:
    RECT m_bounds{0, 0, 0, 0};
    CCanvas* m_paper = nullptr;
};

} // namespace paint
