#pragma once

#include "base/core/Platform.h"

namespace paint {

// A lightweight piece of the paint view's content: a rectangle relative to
// its parent, painted by the view and fed the view's mouse and key input.
// The view draws and routes the whole tree itself, so the content needs no
// child windows.
//
// Every point handed to a component's operation is in its parent's
// coordinate space, the space its bounds are expressed in. The mouse
// operations answer an int the view does not use; -1 means nobody took the
// event.
//
// The mouse capture is one component for the whole process (the view's
// window holds the system capture; this says which component gets the
// events). A component that goes away while it holds the capture clears it.
//
// Window thread only.
class CComponent
{
public:
    CComponent(const CComponent&) = delete;
    CComponent& operator=(const CComponent&) = delete;

    virtual ~CComponent();

    virtual void Paint(HDC dc);
    // Own bounds offset by every ancestor's origin.
    virtual RECT GetRootBounds() const;
    virtual void OnAttach(CComponent* parent);
    // Called while the parent is still set.
    virtual void OnDetach();
    // True: the container deletes the component when it removes it.
    virtual bool IsAutoDelete() const;
    virtual int OnLButtonDown(POINT point);
    virtual int OnLButtonUp(POINT point);
    virtual int OnLButtonDblClk(POINT point);
    virtual int OnRButtonDown(POINT point);
    virtual int OnRButtonUp(POINT point);
    virtual int OnMouseMove(POINT point);
    virtual int OnKeyDown(UINT key, UINT flags);
    // The point lies in the bounds; right and bottom edges are outside.
    virtual bool HitTest(POINT point) const;
    // Null for the default cursor.
    virtual HCURSOR GetCursor(POINT point);
    virtual void OnBoundsChanged();

    const RECT& GetBounds() const { return m_bounds; }
    // OnBoundsChanged only when the bounds really change.
    void SetBounds(const RECT& bounds);
    // (0, 0, width, height).
    RECT GetClientRect() const;
    SIZE GetSize() const;

    void SetParent(CComponent* parent) { m_parent = parent; }
    CComponent* GetParent() const { return m_parent; }

    // Parent space <-> own space: the own origin.
    POINT ParentToComponent(POINT point) const;
    RECT ParentToComponent(const RECT& rect) const;
    POINT ComponentToParent(POINT point) const;
    RECT ComponentToParent(const RECT& rect) const;
    // Own space <-> root space: the own origin and every ancestor's.
    POINT ComponentToRoot(POINT point) const;
    RECT ComponentToRoot(const RECT& rect) const;
    POINT RootToComponent(POINT point) const;
    RECT RootToComponent(const RECT& rect) const;
    // Parent space <-> root space: the ancestors' origins only.
    POINT ParentToRoot(POINT point) const;
    RECT ParentToRoot(const RECT& rect) const;
    POINT RootToParent(POINT point) const;
    RECT RootToParent(const RECT& rect) const;

    // Makes the component (or none) the one that gets the mouse events.
    static void CaptureComponent(CComponent* component);
    // Clears the capture only when the component holds it; false otherwise.
    static bool ReleaseComponent(CComponent* component);
    static CComponent* GetCapturedComponent();

protected:
    CComponent() = default;
    explicit CComponent(const RECT& bounds) : m_bounds(bounds) {}

private:
    // The sum of the ancestors' origins.
    POINT GetParentOffset() const;

    RECT m_bounds = {};
    CComponent* m_parent = nullptr;
};

} // namespace paint
