#pragma once

#include "base/core/Platform.h"

#include "base/threads/ObserverTarget.h"
#include "window/colors/ColorGroundBox.h"
#include "window/colors/ColorModeBox.h"
#include "window/colors/ColorObservers.h"
#include "window/colors/ColorPicker.h"
#include "window/colors/ColorSliderBox.h"
#include "window/core/Window.h"

#include <commdlg.h>

#include <cstdint>

// The complete colour chooser: from top to bottom the foreground and
// background box beside the mode box, the slider box and the swatches. It
// edits a foreground and a background colour (BGRA colours with alpha),
// keeps its four controls consistent and tells its observers once per
// change of either colour. It also owns the way to the system colour dialog,
// whose 16 custom colours every colour box of the process shares. Window
// thread only.
class CColorBox : public CWindow, public CObserverTarget, public CColorChangeObserver
{
public:
    // The system colour dialog's entry point; tests answer in its place.
    using ChooseColorFunction = BOOL(WINAPI*)(CHOOSECOLORW*);

    CColorBox();
    ~CColorBox() override;

    bool Create(CWindow* parent);
    uint32_t GetForeColor() const { return m_groundBox.GetForeColor(); }
    uint32_t GetBackColor() const { return m_groundBox.GetBackColor(); }
    uint32_t GetActiveColor() const;
    // Each tells the observers and the sliders.
    void SetForeColor(uint32_t color);
    void SetBackColor(uint32_t color);
    void SetActiveColor(uint32_t color);
    // Only the square changes; nobody is told.
    void SetForeColorOnly(uint32_t color) { m_groundBox.SetForeColor(color); }
    void SetBackColorOnly(uint32_t color) { m_groundBox.SetBackColor(color); }
    int GetMode() const { return m_modeBox.GetMode(); }
    void SetMode(int mode) { m_modeBox.SetMode(mode); }
    void OnModeChanged(int mode);
    void OnActiveChanged(int index);
    // The swatches, the squares and the gradients are drawn through the
    // colour-managed option of CImage::Draw; nothing is repainted at once.
    void SetColorManagement(int flag);
    int GetColorManagement() const { return m_colorManagement; }
    void SetPickerCursor(HCURSOR cursor) { m_picker.SetSwatchCursor(cursor); }
    int GetPreferredHeight();
    int GetPreferredWidth() { return m_picker.GetContentWidth(); }
    bool AddObserver(CColorBoxObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CColorBoxObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

    CColorGroundBox& GetGroundBox() { return m_groundBox; }
    CColorModeBox& GetModeBox() { return m_modeBox; }
    CColorSliderBox& GetSliderBox() { return m_sliderBox; }
    CColorPicker& GetPicker() { return m_picker; }

    // The system colour dialog owned by owner, opened on color; on OK color
    // takes the choice and the answer is 1.
    static int ShowColorDialog(HWND owner, COLORREF& color);
    // The 16 custom colours the dialog shows, white at first.
    static COLORREF* GetCustomColors();
    // Null puts the system's function back; answers the one replaced.
    static ChooseColorFunction SetChooseColorFunction(ChooseColorFunction function);

    // CColorChangeObserver: a change from the sliders goes to the active colour.
    void OnColorChanged(uint32_t color) override { SetActiveColor(color); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreate();
    void Layout();

    CWindow* m_parent = nullptr;
    CColorGroundBox m_groundBox;
    CColorModeBox m_modeBox;
    CColorSliderBox m_sliderBox;
    CColorPicker m_picker;
    int m_colorManagement = 0;
};
