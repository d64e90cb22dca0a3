#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/lists/AbstractEventControl.h"
#include "plugins/Paint/lists/ListBox.h"

namespace paint {

// A system list box drawn by its owner, with the hot, pressed and current
// items of the program-drawn bars: the parent's owner-draw and command
// notifications come back here as virtual calls, the mouse feeds the event
// model, and a press and release on an item (or a release over another
// item) makes it the current item. The current item is this object's own;
// the system list box keeps its selection in parallel, since every mouse
// message also reaches it.
//
// Always fixed-height owner-drawn (the style is added at creation). The
// parent must be a framework window, which reflects the notifications.
// Window thread only.
class COwnerDrawListBox : public CListBox, public CAbstractEventControl
{
public:
    COwnerDrawListBox() = default;
    ~COwnerDrawListBox() override = default;

    virtual void DrawItem(DRAWITEMSTRUCT* item) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) {}
    virtual int CompareItem(COMPAREITEMSTRUCT* item) { return 0; }
    virtual void DeleteItem(DELETEITEMSTRUCT* item) {}
    // An LBN_ notification code the list box sent its parent.
    virtual void OnCommandNotify(UINT code) {}
    // Makes index the current item: 0 for an index at or above the count or
    // below -1 (none), or when CanChangeSelection refuses; otherwise 1, and
    // OnSelectionChanged is called also when index was current already.
    virtual int SelectItem(int index);
    // 0 for an index outside the items; else invalidates its rectangle
    // without erasing and answers 1.
    virtual int InvalidateItem(int index);
    virtual bool CanChangeSelection(int oldIndex, int newIndex) { return true; }
    virtual bool OnSelectionChanged(int index) { return true; }

    int GetCurrentItem() const { return m_currentItem; }

    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    void PreSubclassWindow() override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CAbstractEventControl.
    HWND GetWindow() const override { return m_window; }
    // The item under the client point, -1 for none (also for a point outside
    // the client area, where a captured release may land).
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidateItem(item); }
    void OnHotLeave(int item) override { InvalidateItem(item); }
    void OnPressed(POINT point, int item) override { InvalidateItem(item); }
    void OnReleasedOver(POINT point, int item) override { SelectItem(item); }
    // Repainted, so a press that ends outside or over another item leaves no
    // row drawn pressed.
    void OnUnpressed(int item) override { InvalidateItem(item); }

private:
    int m_currentItem = -1;
};

} // namespace paint
