#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/pickers/PopupPicker.h"
#include "plugins/Paint/pickers/PopupPickerCallback.h"
#include "window/bars/ItemPicker.h"
#include "window/core/Window.h"

namespace paint {

// The compact "face plus popup" control of the tool option boxes: a child
// window whose face shows the selected item with a drop arrow at its right;
// pressing the face opens a popup listing every item, and choosing one there
// selects it and reports it through OnItemSelected. It keeps no item
// content: derived pickers draw item i through DrawItemBackground and
// DrawItem, for the face's content part and for each popup cell alike.
//
// The popup holds the item model (count, items per line, layout, margins,
// spacing, cell size, selection); the face is an item picker of exactly one
// cell that always shows the popup's selected item. SetItemSize (w, h) makes
// both the face cell and every popup cell (w + 16) x h: the face's right 16
// pixels hold the arrow.
//
// Reading a value never needs the windows; setters repaint only when they
// exist. The object owns its face and popup; it does not own its own window
// but destroys it, when it still exists, on destruction. Mouse only. Window
// thread only.
class CDropDownPicker : public CWindow, public CPopupPickerCallback
{
public:
    // Width of the arrow part at the right of the face cell.
    static constexpr int kArrowWidth = 16;

    // The face: one cell showing the owner's selected item and the arrow;
    // a press on it drops the popup down.
    class CDropDownItemPicker : public CItemPicker
    {
    public:
        explicit CDropDownItemPicker(CDropDownPicker* owner) : m_owner(owner) {}

        void DrawItem(HDC dc, int index, const RECT& rect) override;
        bool GetItemToolTip(int index, CString& text) override;
        void OnPressed(POINT point, int index) override;

        CDropDownPicker* GetDropDownPicker() const { return m_owner; }

    private:
        CDropDownPicker* m_owner;
    };

    // The popup: an item picker of every item, reporting a choice to the
    // owner; it is not auto-delete and lives as long as its owner.
    class CDropDownPopupPicker : public CPopupPicker
    {
    public:
        explicit CDropDownPopupPicker(CDropDownPicker* owner) : CPopupPicker(false), m_owner(owner) {}

        void DrawItem(HDC dc, int index, const RECT& rect) override;
        bool GetItemToolTip(int index, CString& text) override;
        void OnSelectionChanged(int index) override;

        CDropDownPicker* GetDropDownPicker() const { return m_owner; }

    private:
        CDropDownPicker* m_owner;
    };

    CDropDownPicker();
    ~CDropDownPicker() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Opens the popup under the face; false when it is not shown (no
    // window, no items, already open).
    virtual bool DropDown();
    // The background of an item cell (the face's whole cell or a popup
    // cell); nothing here.
    virtual void DrawItemBackground(HDC dc, int index, const RECT& rect) {}
    // The content of an item (the face's content part or a popup cell);
    // nothing here.
    virtual void DrawItem(HDC dc, int index, const RECT& rect) {}
    // False: no tip.
    virtual bool GetItemToolTip(int index, CString& text) { return false; }
    // An item was chosen in the popup, or selected through SelectItem; also
    // when it was already the selected one.
    virtual void OnItemSelected(int index) {}

    // CPopupPickerCallback.
    void OnPopupClosed(int index) override;

    void SetItemCount(int count);
    int GetItemCount() const { return m_popup.GetItemCount(); }
    // Ignored below 0.
    void SetItemsPerLine(int count);
    int GetItemsPerLine() const { return m_popup.GetItemsPerLine(); }
    // 0 fills columns, 1 fills rows.
    void SetLayout(int layout);
    int GetLayout() const { return m_popup.GetOrientation(); }
    void SetMargins(const RECT& margins);
    void SetItemSpacing(SIZE spacing);
    // The content size of one item; the cells are 16 pixels wider.
    void SetItemSize(SIZE size);
    // 1 when selected (or confirmed), 0 when refused; repaints the face.
    int SelectItem(int index);
    int GetSelectedItem() const { return m_popup.GetSelection(); }

    bool IsPopupOpen() const { return m_popupOpen; }
    // For derived pickers that draw the face from the face's and the
    // popup's hot and pressed states.
    CDropDownItemPicker& GetFace() { return m_face; }
    const CDropDownItemPicker& GetFace() const { return m_face; }
    CDropDownPopupPicker& GetPopup() { return m_popup; }
    const CDropDownPopupPicker& GetPopup() const { return m_popup; }

private:
    void RepaintFace();

    CDropDownItemPicker m_face;
    CDropDownPopupPicker m_popup;
    bool m_popupOpen = false;
};

} // namespace paint
