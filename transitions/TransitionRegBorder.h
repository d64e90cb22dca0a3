#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionRegBand.h"

// A border kind: its key, its renderer (0 Show, 1 Slide, 2 Stretch,
// 3 Gradient) and whether it offers only the styles Hide and Reveal.
class CTransitionRegBorder : public CTransitionRegBand
{
public:
    CTransitionRegBorder(const wchar_t* key, UINT nameId, int renderer, bool twoStyles)
        : CTransitionRegBand(nameId), m_key(key), m_renderer(renderer), m_twoStyles(twoStyles)
    {}

    const wchar_t* GetKey() const override { return m_key.GetText(); }
    std::unique_ptr<CTransitionProfile> NewProfile() const override;
    std::unique_ptr<CTransition> CreateTransition(const CTransitionProfile& profile) const override;
    int CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                         int offset) override;
    bool OnControlCommand(HWND dialog, WPARAM wParam, LPARAM lParam) override;
    bool DestroyControls(HWND dialog) override;
    bool ReadControls(HWND dialog, CTransitionProfile& profile) const override;

    int GetRenderer() const { return m_renderer; }
    bool HasTwoStyles() const { return m_twoStyles; }

private:
    CString m_key;
    int m_renderer;
    bool m_twoStyles;
};
