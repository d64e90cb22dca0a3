#pragma once

#include "base/core/Platform.h"

// The hot-item and pressed-item state machine of program-drawn windows. The
// window feeds it from its mouse messages with the item index its hit test
// gives (-1 for none) and overrides the notifications 19 to 26 to repaint and
// act. Window thread only. The slots that are never called keep their place
// in the slot order.
class CAbstractEventModel
{
public:
    virtual ~CAbstractEventModel() = default;

    virtual bool QueryEvent1() { return true; }
    virtual void OnMouseMove(POINT point, WPARAM keys) {}
    virtual void OnMouseLeave() {}
    virtual void OnEvent4() {}
    virtual void OnEvent5() {}
    virtual void OnLButtonDown(POINT point, WPARAM keys) {}
    virtual void OnLButtonUp(POINT point, WPARAM keys) {}
    virtual void OnEvent8() {}
    virtual void OnEvent9() {}
    virtual int HitTest(POINT point) { return -1; }
    virtual bool OnMouseEnter() { return true; }
    virtual bool SetHot(POINT point, int item, LPARAM extra);
    virtual bool CancelHot(LPARAM extra = 0);
    virtual void OnCancelMode(LPARAM extra = 0) { CancelHot(extra); }
    virtual bool SetPressed(POINT point, int item, LPARAM extra);
    // The button went up over item (-1 over none).
    virtual bool ReleasePressed(POINT point, int item, LPARAM extra);
    virtual void CancelPressed();
    virtual bool QueryEvent18() { return true; }
    virtual void OnHotEnter(POINT point, int item) {}
    virtual void OnHotLeave(int item) {}
    virtual void OnHotMove(POINT point, int item) {}
    virtual void OnPressed(POINT point, int item) {}
    virtual void OnReleasedOver(POINT point, int item) {}
    virtual void OnUnpressed(int item) {}
    virtual void OnClick(POINT point, int item, LPARAM extra) {}
    virtual void OnHotChanged(int oldItem, int newItem, LPARAM extra) {}

    int GetHotItem() const { return m_hotItem; }
    int GetPressedItem() const { return m_pressedItem; }

private:
    void ChangeHot(int item, LPARAM extra);

    int m_hotItem = -1;
    int m_pressedItem = -1;
};
