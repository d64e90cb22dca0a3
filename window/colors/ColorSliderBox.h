#pragma once

#include "base/core/Platform.h"

#include "base/threads/ObserverTarget.h"
#include "window/colors/ColorInput.h"
#include "window/colors/ColorObservers.h"
#include "window/colors/ColorSlider.h"
#include "window/colors/ColorValue.h"
#include "window/core/Window.h"

#include <cstdint>

class CColorBox;

// Four rows of a gradient slider with its numeric input: red, green, blue
// and alpha in RGB mode, hue, saturation, value and alpha in HSV mode. Every
// change the user makes goes to the observers (the colour box) as a BGRA
// colour.
//
// The notification chain never loops: the child that started a change and
// this box each hold a notifying flag while they notify, and ignore the
// refresh that comes back meanwhile. So the numbers stay exactly as the user
// typed or dragged them instead of being recomputed through BGRA. Window
// thread only.
class CColorSliderBox : public CWindow, public CObserverTarget, public CColorInputObserver
{
public:
    static constexpr int kRows = 4;
    static constexpr int kFirstInputId = 100;

    CColorSliderBox();
    ~CColorSliderBox() override;

    void SetOwner(CColorBox* owner) { m_owner = owner; }
    bool Create();
    // Ignored while this box notifies.
    void SetColor(uint32_t color);
    uint32_t GetColor() const { return m_value.ToBGRA(); }
    // 0 RGB, 1 HSV; re-binds the rows whose channel changes.
    void SetMode(int mode);
    int GetPreferredHeight() const;
    int GetMinWidth() const { return kRows * m_inputWidth; }
    int IsColorManaged() const;
    bool AddObserver(CColorChangeObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CColorChangeObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

    const CColorValue& GetValue() const { return m_value; }
    CColorSlider& GetSlider(int row) { return m_sliders[row]; }
    CColorInput& GetInput(int row) { return m_inputs[row]; }
    // The row rectangles of the layout for a client rectangle.
    void GetSliderRect(const RECT& client, int row, RECT& rect) const;
    void GetInputRect(const RECT& client, int row, RECT& rect) const;

    // CColorInputObserver.
    void OnColorValueChanged(const CColorValue& value) override;
    void MoveFocus(int id) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int RowHeight() const;
    void RefreshChildren();
    int OnCreate();
    void Layout();
    void Paint(HDC dc);

    CColorBox* m_owner = nullptr;
    CColorValue m_value;
    int m_notifying = 0;
    CColorSlider m_sliders[kRows];
    CColorInput m_inputs[kRows];
    int m_textHeight = 0;
    int m_inputWidth = 0;
    int m_sliderHeight = 0;
};
