#pragma once

#include "base/core/Platform.h"

#include "base/threads/ObserverTarget.h"
#include "window/colors/ColorObservers.h"
#include "window/colors/ColorValue.h"
#include "window/controls/Edit.h"

class CColorSliderBox;

// The three-digit number at the right of a slider row: a system "EDIT" that
// only takes digits. Typed numbers are clamped to the channel and the text
// rewritten when they were; Up and Down step by one, Tab asks the observers
// to move the focus on. Window thread only.
class CColorInput : public CEdit, public CObserverTarget
{
public:
    CColorInput() = default;
    ~CColorInput() override;

    bool Create(CColorSliderBox* owner, const RECT& rect, int id);
    void SetChannel(const CColorChannel& channel);
    // Ignored while this input notifies.
    void SetValue(const CColorValue& value);
    void LoadValue(const CColorValue& value);
    void SetPosition(int number);
    bool AddObserver(CColorInputObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CColorInputObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

    const CColorChannel& GetChannel() const { return m_channel; }
    int GetId() const { return m_id; }

    bool PreTranslateMessage(MSG* message) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WriteText();
    void OnTextChanged();
    // False when an observer destroyed this input.
    bool NotifyValue();
    bool NotifyMoveFocus();

    CColorSliderBox* m_owner = nullptr;
    int m_id = 0;
    CColorChannel m_channel;
    int m_notifying = 0;
};
