#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/components/Component.h"

#include <vector>

namespace paint {

// A component with an ordered list of children. It paints them in list
// order, so later children cover earlier ones, and hands each mouse event to
// the first child in list order that accepts the point.
//
// The container owns a child only when the child says so (IsAutoDelete): it
// deletes such a child when removing it. Any other child is owned elsewhere,
// often embedded in a derived container; a child that is destroyed while in
// the list takes itself out of it. A component belongs to one container at a
// time.
//
// Window thread only.
class CContainer : public CComponent
{
public:
    CContainer() = default;
    explicit CContainer(const RECT& bounds) : CComponent(bounds) {}
    ~CContainer() override;

    void Paint(HDC dc) override;
    int OnLButtonDown(POINT point) override;
    int OnLButtonUp(POINT point) override;
    int OnLButtonDblClk(POINT point) override;
    int OnRButtonDown(POINT point) override;
    int OnRButtonUp(POINT point) override;
    int OnMouseMove(POINT point) override;
    HCURSOR GetCursor(POINT point) override;
    // The point is in the container's parent space, like its bounds. Null
    // outside the bounds; otherwise the first child in list order whose
    // HitTest accepts the point in the container's own space.
    virtual CComponent* FindChildAt(POINT point);

    // False for null, for the container itself and for a component that
    // already has a parent.
    bool AddChild(CComponent* component);
    // The index runs from 0 to the child count.
    bool InsertChild(int index, CComponent* component);
    // OnDetach, then the parent is cleared and an auto-delete child deleted.
    bool RemoveChild(int index);
    // The same from the last child to the first.
    void RemoveAllChildren();
    // Null for an index outside the list.
    CComponent* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }

private:
    friend class CComponent;

    // Detaches a child already taken out of the list.
    static void ReleaseChild(CComponent* child);
    // A child that is being destroyed leaves the list without callbacks: an
    // embedded child goes before its container's destructor runs.
    void ForgetChild(CComponent* child);

    std::vector<CComponent*> m_children;
};

} // namespace paint
