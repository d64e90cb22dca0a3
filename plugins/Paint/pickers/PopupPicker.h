#pragma once

#include "base/core/Platform.h"

#include "window/bars/ItemPicker.h"

namespace paint {

class CPopupPickerCallback;

// An item picker shown as a temporary top-level popup under the mouse
// capture. A press and release on the same item chooses it (it is selected
// and the popup closes); any other click, a press begun outside it or on one
// item and released on another, closes it without a choice, and so does the
// application losing the activation. The callback hears of every close.
// Mouse only: the popup has no keyboard interface.
//
// The release of the click that opened the popup arrives after Show; it is
// recognised by the pressed-inside flag, which only a press in the popup
// sets, and ignored.
//
// Ownership: with auto-delete the object deletes itself once its window is
// destroyed, so such a popup is made with new and never touched after its
// close; a Show that fails leaves it to the caller. Without auto-delete the
// object outlives its windows and may be shown again. The callback is not
// owned. Window thread only.
class CPopupPicker : public CItemPicker
{
public:
    explicit CPopupPicker(bool autoDelete);
    ~CPopupPicker() override;

    // Opens the popup at the screen point (x, y), placed by Place, without
    // activating it, and takes the capture. 0 without creating anything when
    // there is nothing to show (no items) or the popup is already open.
    int Show(int x, int y, HWND owner, DWORD style);
    // Tells the callback, releases the capture and destroys the window.
    // With auto-delete this is the object's last call.
    void Close(int index);

    void SetCallback(CPopupPickerCallback* callback) { m_callback = callback; }
    CPopupPickerCallback* GetCallback() const { return m_callback; }
    HWND GetOwner() const { return m_owner; }
    // Where the popup was last placed, in screen coordinates.
    const RECT& GetPopupRect() const { return m_popupRect; }
    bool IsPressedInside() const { return m_pressedInside; }
    bool IsAutoDelete() const { return m_autoDelete; }

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The popup holds the capture itself from Show to Close.
    bool BeginCapture() override { return true; }
    bool EndCapture() override { return true; }

    bool OnEraseBackground(HDC dc) override;
    // The item picker's click, then Close (index) when the item was selected.
    bool ClickItem(int index) override;

    // CAbstractEventModel. Only a press and release on the same item is a
    // click; a release over another item chooses nothing.
    void OnClick(POINT point, int item, LPARAM extra) override;
    void OnReleasedOver(POINT point, int item) override;

protected:
    // Sizes the window to its content at its current place, kept on the
    // virtual screen: shifted left off the right edge, right off the left
    // edge, and opened above the owner when it would pass the bottom.
    void Place();

private:
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);

    HWND m_owner = nullptr;
    RECT m_popupRect{};
    bool m_pressedInside = false;
    bool m_autoDelete;
    CPopupPickerCallback* m_callback = nullptr;
    // The item a press and release on the same cell clicked, -1 for none;
    // acted on once the release has been handled, since the close may end
    // the object.
    int m_clickedItem = -1;
    // Set while Show creates the window, so a creation refused on the way
    // never deletes an object its caller still holds.
    bool m_creating = false;
};

} // namespace paint
