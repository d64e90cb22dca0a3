#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/OptionImages.h"
#include "plugins/Paint/options/PaintItemPicker.h"
#include "plugins/Paint/options/ToolConfigItem.h"

namespace paint {

// An inline option picker: one row of skinned c x c cells (c the framework's
// item cell size, GetSmallIconCaptionHeight), one per choice, 1 pixel apart,
// each showing its item picture. Its value is the selected index, which it
// keeps with or without a window; the pictures are dropped and loaded again
// (LoadItemImages) every time the window is created. A change of selection
// is told to the observer. Window thread only.
//
// Derived pickers set the item count, tool tips and initial selection in
// their constructor and add their pictures in LoadItemImages.
class CConfigItemPicker : public CPaintItemPicker, public CToolConfigItem
{
public:
    CConfigItemPicker();
    ~CConfigItemPicker() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CItemPicker: the skinned background, then the item's picture fitted
    // into the content rectangle.
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    // Tells the observer (once one is set) OnItemChanged(this, index).
    void OnSelectionChanged(int index) override;

    // Adds the pictures again after they were dropped; true here (no
    // pictures).
    virtual bool LoadItemImages() { return true; }

    // Appends the icon resource's picture; false when there is no such icon.
    bool AddItemImage(UINT iconId) { return m_images.AddIcon(iconId); }
    int GetItemImageCount() const { return m_images.GetCount(); }
    // Null outside the pictures.
    CImage* GetItemImage(int index) const { return m_images.GetAt(index); }

    // Creates the window (visible child, clipping its children) inside
    // parent at rect and keeps the observer; false when the window cannot be
    // made.
    bool CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer);

    // CToolConfigItem.
    bool CreateItem(CToolConfigWindow* parent, const RECT& rect, CToolConfigItemObserver* observer) override;
    HWND GetItemWindow() const override { return m_window; }
    // The whole row: count x (c + 1) wide, c + 1 high.
    int GetItemWidth() const override;
    int GetItemHeight() const override;
    void GetItemLabel(CString& label) const override { label = m_label; }

protected:
    COptionImages m_images;
    CToolConfigItemObserver* m_observer = nullptr;
};

} // namespace paint
