#pragma once

#include "base/core/Platform.h"

#include "base/threads/ObserverTarget.h"
#include "image/raster/BGRAImage.h"
#include "window/colors/ColorObservers.h"
#include "window/colors/ColorValue.h"
#include "window/core/Window.h"

class CColorSliderBox;

// One row of the slider box: the channel's letter, then a gradient of the
// channel with a black marker under the position. A press in the gradient
// area (not on the letter) starts a drag; every change of the position goes
// to the observers with the whole value. Window thread only.
class CColorSlider : public CWindow, public CObserverTarget
{
public:
    CColorSlider();
    ~CColorSlider() override;

    bool Create(CColorSliderBox* owner, const RECT& rect);
    // Ignored when the channel number is the current one.
    void SetChannel(const CColorChannel& channel);
    // Ignored while this slider notifies, so the change it started is not
    // recomputed under the user's hand.
    void SetValue(const CColorValue& value);
    void LoadValue(const CColorValue& value);
    // 1 when the (clamped) position changed.
    int SetPosition(int number);
    bool AddObserver(CColorSliderObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CColorSliderObserver* observer) { return CObserverTarget::RemoveObserver(observer); }
    // 1 when there was a window to destroy.
    int Destroy();

    const CColorChannel& GetChannel() const { return m_channel; }
    bool IsDragging() const { return m_dragging != 0; }

    // Geometry in client coordinates.
    void GetLabelRect(RECT& rect) const;
    void GetSliderArea(RECT& rect) const;
    void GetGradientFrame(RECT& rect) const;
    void GetTrackRect(RECT& rect) const;

    // Paints the whole slider into dc (a window's or a memory DC).
    void Paint(HDC dc);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void MoveTo(int x);
    void Notify();
    void EraseBackground(HDC dc);

    CColorSliderBox* m_owner = nullptr;
    CColorChannel m_channel;
    int m_dragging = 0;
    int m_notifying = 0;
    int m_labelWidth = 0;
    // Kept between paints: the track's size rarely changes.
    CBGRAImage m_gradient;
};
