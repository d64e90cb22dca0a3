#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionReg.h"

// The base of the kinds that animate bands: a display name loaded from its
// string id and kept, and the "Bands" row of settings controls.
class CTransitionRegBand : public CTransitionReg
{
public:
    explicit CTransitionRegBand(UINT nameId) : m_nameId(nameId) {}

    CString GetName() override;
    void ResetName() override;
    int CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                         int offset) override;
    bool OnControlCommand(HWND dialog, WPARAM wParam, LPARAM lParam) override;
    bool DestroyControls(HWND dialog) override;
    bool ReadControls(HWND dialog, CTransitionProfile& profile) const override;

protected:
    CString m_name;
    UINT m_nameId;
};
