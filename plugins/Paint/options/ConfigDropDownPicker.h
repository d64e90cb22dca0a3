#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/OptionImages.h"
#include "plugins/Paint/options/PaintDropDownPicker.h"
#include "plugins/Paint/options/ToolConfigItem.h"

namespace paint {

// A drop-down option picker: a face of one skinned c x c cell plus the
// 16-pixel drop arrow (c the framework's item cell size,
// GetSmallIconCaptionHeight) that opens a vertical list of every choice,
// each cell showing its item picture. Its value is the popup's selected
// index, kept with or without a window; the pictures are dropped and loaded
// again (LoadItemImages) every time the window is created. A choice made in
// the popup is told to the observer. Window thread only.
//
// Derived pickers set the item count, sizes, tool tips and initial selection
// in their constructor and add their pictures in LoadItemImages.
class CConfigDropDownPicker : public CPaintDropDownPicker, public CToolConfigItem
{
public:
    CConfigDropDownPicker();
    ~CConfigDropDownPicker() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CDropDownPicker: the item's picture fitted into rect (the face's
    // content part or a popup cell); nothing for an index outside the
    // pictures.
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    // Tells the observer (once one is set) OnItemChanged(this, index).
    void OnItemSelected(int index) override;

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
    // The face: cell width + 16 wide, cell height high.
    int GetItemWidth() const override;
    int GetItemHeight() const override;
    void GetItemLabel(CString& label) const override { label = m_label; }

protected:
    COptionImages m_images;
    CToolConfigItemObserver* m_observer = nullptr;
};

} // namespace paint
