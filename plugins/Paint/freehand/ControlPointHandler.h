#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPoints.h"

#include <memory>

namespace paint {

class CAbstractTool;
class CControlPointRenderer;
class CRendererList;

// What a CControlPointHandler asks of its owner: the points to show, and
// the moves of a dragged point.
class CControlPointHandlerObserver
{
public:
    // Fills the list with the points to show, in image coordinates.
    virtual void OnSupplyControlPoints(CControlPoints& points) = 0;
    // A dragged point moved from oldPoint to newPoint (image coordinates).
    virtual void OnControlPointMoved(int index, POINT oldPoint, POINT newPoint) = 0;

protected:
    CControlPointHandlerObserver() = default;
    ~CControlPointHandlerObserver() = default;
    CControlPointHandlerObserver(const CControlPointHandlerObserver&) = default;
    CControlPointHandlerObserver& operator=(const CControlPointHandlerObserver&) = default;
};

// Shows a tool's control points as blinking markers on the canvas (the clone
// stamp's source point): a renderer in the paint context's list, visible
// while shown, and a 200 ms timer of the tool that lets the markers blink.
// The handler owns its renderer and takes it out of the list in Remove and
// when it goes away.
//
// Window thread only.
class CControlPointHandler
{
public:
    // The tool's timer that makes the markers blink, and its period.
    static constexpr UINT_PTR kBlinkTimer = 200;
    static constexpr UINT kBlinkPeriod = 200;

    CControlPointHandler();
    virtual ~CControlPointHandler();
    CControlPointHandler(const CControlPointHandler&) = delete;
    CControlPointHandler& operator=(const CControlPointHandler&) = delete;

    // Stores the tool and the observer; the point list is bound to the
    // tool's paper and renderer list.
    virtual void Attach(CAbstractTool* tool, CControlPointHandlerObserver* observer);
    // Puts the renderer (made on first use) into the renderer list, hidden.
    virtual bool Install();
    // Clears the points and takes the renderer out of the list.
    virtual void Remove();
    virtual void BeginDrag(POINT point, int index);
    virtual void EndDrag(POINT point);
    virtual void Drag(POINT point);
    // A tick of the tool's timer: the markers blink while shown.
    virtual void OnTimer(UINT_PTR id);

    // The observer's points shown, the blink timer started.
    void Show();
    // When shown: the timer stopped and the markers hidden; the points are
    // cleared in any case.
    void Hide();
    bool IsVisible() const;
    bool IsDragging() const { return m_dragging; }
    CControlPoints& GetPoints() { return m_points; }
    CControlPointRenderer* GetRenderer() const { return m_renderer.get(); }

private:
    CAbstractTool* m_tool = nullptr;
    CControlPointHandlerObserver* m_observer = nullptr;
    CControlPoints m_points;
    bool m_dragging = false;
    int m_dragIndex = -1;
    POINT m_lastDragPoint{0, 0};
    std::unique_ptr<CControlPointRenderer> m_renderer;
    CRendererList* m_installedList = nullptr;
};

} // namespace paint
