#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/BackgroundPickDialog.h"
#include "services/processors/options/ShadowOption.h"

// The options of "Shadow" (template 388): the background as in Background
// Strip (auto pick, a swatch, a Ctrl+click on the preview, the tolerance),
// the shadow's colour on a second swatch, its diffusion (0 to 20) on a
// slider, its offsets in two edit boxes and whether only the shadow stays.
class CDialogShadow : public CBackgroundPickDialog<CShadowOption>
{
public:
    static constexpr UINT kTemplateId = 388;
    static constexpr int kShadowColorId = 1490;
    static constexpr int kDiffusionSliderId = 1733;
    static constexpr int kDiffusionTextId = 1739;
    static constexpr int kOffsetXId = 1752;
    static constexpr int kOffsetYId = 1754;
    static constexpr int kShadowOnlyId = 1756;

    // module null: the program's own.
    explicit CDialogShadow(HWND owner, CModule* module = nullptr);

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const CColorButton& GetShadowSwatch() const { return m_shadowSwatch; }

protected:
    int ApplyEffect(CImage* image, const CShadowOption& option) override;

private:
    void OnHScroll();
    bool OnCommand(int id, int code);

    CColorButton m_shadowSwatch;
    // Set while InitControls fills the boxes, whose change notices it causes
    // are not the user's.
    bool m_updating = false;
};
