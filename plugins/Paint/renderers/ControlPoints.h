#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"

#include <vector>

namespace paint {

class CComponent;
class CRendererList;

class CControlPointsObserver : public CObserver
{
public:
    virtual void OnControlPointChanged(int index, POINT oldPoint, POINT newPoint) = 0;
};

// The handles of a shape, transform or gradient tool: points in image
// pixels that the tool fills and the user drags. Observers hear every moved
// point.
//
// The zoom that turns points into view coordinates is the view's, read from
// the canvas's renderer list (SetCanvas); without one the points are taken
// at zoom 1.
//
// Window thread only.
class CControlPoints : public CObserverTarget
{
public:
    CControlPoints() = default;
    ~CControlPoints() override = default;

    // The point times the zoom, each coordinate truncated; (0, 0) for a bad
    // index.
    POINT GetPoint(int index) const;
    // The point in image pixels; (0, 0) for a bad index.
    POINT GetImagePoint(int index) const;
    // Stored and every observer told (index, old, new); false for a bad
    // index.
    bool SetPoint(int index, POINT point);
    // The smallest rectangle holding every point, right and bottom one past
    // the largest coordinates; (0, 0, 0, 0) without points.
    RECT GetBounds() const;
    int GetCount() const { return static_cast<int>(m_points.size()); }

    void SetCanvas(CComponent* canvas, CRendererList* view = nullptr)
    {
        m_canvas = canvas;
        m_view = view;
    }
    CComponent* GetCanvas() const { return m_canvas; }
    double GetZoom() const;

    // Filled by the tools.
    std::vector<POINT>& GetPoints() { return m_points; }
    const std::vector<POINT>& GetPoints() const { return m_points; }

    bool AddObserver(CControlPointsObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CControlPointsObserver* observer)
    {
        return CObserverTarget::RemoveObserver(observer);
    }

private:
    std::vector<POINT> m_points;
    CComponent* m_canvas = nullptr;
    CRendererList* m_view = nullptr;
};

} // namespace paint
