#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/options/ToolConfigItem.h"
#include "window/core/Window.h"

namespace paint {

// An option's value between 0 and 1 as a bar: the filled part shows the
// value and "25%"-style text sits over it. Pressing and dragging anywhere
// sets the value from the pointer (held to 0 and 1 beyond the bar's ends);
// the pointer is a hand over it. It never tells its observer: the value
// counts when the option is read. Window thread only.
class CPercentageSlider : public CWindow, public CToolConfigItem
{
public:
    CPercentageSlider() = default;
    ~CPercentageSlider() override = default;

    float GetValue() const { return m_value; }
    // A different value is stored and, with a window, the inner bar is
    // repainted without erasing.
    void SetValue(float value);
    bool IsDragging() const { return m_dragging; }

    void SetLabel(const CString& label) { m_label = label; }

    // The bar: the client area inset by 2 pixels (4 from a height of 24).
    static RECT GetBarRect(const RECT& client);
    // The bar inset by one more pixel: the part that shows the value.
    static RECT GetInnerBarRect(const RECT& client);
    // 0 left of the inner bar, 1 from its right edge on, else the fraction
    // of its width.
    static float GetValueAt(const RECT& innerBar, int x);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the window (visible child, clipping its children) inside
    // parent at rect and keeps the observer; false when it cannot be made.
    bool CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer);

    // CToolConfigItem: five edit heights wide, one high.
    bool CreateItem(CToolConfigWindow* parent, const RECT& rect, CToolConfigItemObserver* observer) override;
    HWND GetItemWindow() const override { return m_window; }
    int GetItemWidth() const override;
    int GetItemHeight() const override;
    void GetItemLabel(CString& label) const override { label = m_label; }

private:
    void OnEraseBackground(HDC dc);
    void OnPaint(HDC dc);
    void SetValueFromPoint(int x);

    CToolConfigItemObserver* m_observer = nullptr;
    float m_value = 0.25f;
    bool m_dragging = false;
    CString m_label;
};

} // namespace paint
