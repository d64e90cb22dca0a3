#pragma once

#include "base/core/Platform.h"

#include "transitions/DialogTransitionBase.h"
#include "transitions/TransitionPreview.h"
#include "transitions/TransitionProfile.h"
#include "transitions/TransitionTheme.h"
#include "window/controls/ComboBox.h"

#include <memory>

class CImage;
class CTransitionReg;

// Edits one transition profile: its kind, chosen from the factory's kinds,
// and the kind's settings in rows of controls the kind makes itself, with a
// preview playing the profile as it stands. Each kind starts from its own
// last edited (or default) profile; nothing is converted between kinds. After
// OK the caller takes the current profile, which every change keeps up to
// date. Window thread only; modal.
class CDialogTransition : public CDialogTransitionBase
{
public:
    static constexpr UINT kTemplateId = 240;
    static constexpr int kKindListId = 1254;
    static constexpr int kControlsBoxId = 1255;
    static constexpr int kSettingsBoxId = 1663;
    static constexpr int kMinWidth = 500;

    explicit CDialogTransition(HWND parent, const CTransitionDialogContext& context = {});

    // The profile to start from (owned); none starts from the first kind.
    void SetProfile(std::unique_ptr<CTransitionProfile> profile) { m_profile = std::move(profile); }
    const CTransitionProfile* GetProfile() const { return m_profile.get(); }
    std::unique_ptr<CTransitionProfile> TakeProfile() { return std::move(m_profile); }
    // The picture the preview plays with and its mirror image; false for
    // none.
    bool SetSampleImage(const CImage* image) { return m_preview.SetSampleImage(image); }
    CTransitionPreview& GetPreview() { return m_preview; }
    CTransitionReg* GetCurrentReg() const { return m_reg; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;

private:
    void OnKindChanged();
    void OnSettingsCommand(WPARAM wParam, LPARAM lParam);
    void UpdatePreview();

    std::unique_ptr<CTransitionProfile> m_profile;
    CTransitionReg* m_reg = nullptr;
    // Holds one copy of the current profile for the preview to play; it
    // outlives the preview's window.
    CTransitionTheme m_previewTheme;
    CTransitionPreview m_preview;
    CComboBox m_kinds;
};
