#pragma once

#include "base/core/Platform.h"

#include "window/bars/ControlBar.h"

class CColorBox;

// Two option boxes, "RGB" and "HSV", that choose how the sliders edit the
// colour. The box keeps the mode and tells the colour box of each change.
// Window thread only.
class CColorModeBox : public CControlBar
{
public:
    CColorModeBox();
    ~CColorModeBox() override;

    void SetOwner(CColorBox* owner) { m_owner = owner; }
    bool Create();
    int GetMode() const { return m_mode; }
    // 0 when mode is the current one or neither 0 nor 1.
    int SetMode(int mode);
    int GetPreferredHeight() const { return 2 * LineHeight() + 24; }
    int GetFontHeight() const { return m_fontHeight; }

    // In client coordinates; false for an index other than 0 and 1.
    bool GetRowRect(int index, RECT& rect) const;
    bool GetOptionRect(int index, RECT& rect) const;
    void Paint(HDC dc);

    // CControlBar and its event model.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidateOption(item); }
    void OnHotLeave(int item) override { InvalidateOption(item); }
    void OnPressed(POINT point, int item) override { SetMode(item); }
    void OnReleasedOver(POINT point, int item) override {}
    void OnUnpressed(int item) override {}

private:
    int LineHeight() const { return m_fontHeight > 14 ? m_fontHeight : 14; }
    void InvalidateOption(int index);

    CColorBox* m_owner = nullptr;
    int m_mode = 0;
    int m_fontHeight = 0;
};
