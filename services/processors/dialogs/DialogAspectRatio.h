#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/options/AspectRatioOption.h"

// The options of "Ratio" (template 274): the width part and the height part
// of the ratio in two edit boxes, starting from the picture's own
// proportions reduced to the smallest whole numbers. A part of 0, text that
// is no number or a ratio beyond 100000 to 1 is ignored while typing, so OK
// keeps the last ratio that was accepted.
class CDialogAspectRatio final : public CDialogPreviewable
{
public:
    static constexpr UINT kTemplateId = 274;
    static constexpr int kWidthPartId = 1506;
    static constexpr int kHeightPartId = 1507;

    // module null: the program's own.
    explicit CDialogAspectRatio(HWND owner, CModule* module = nullptr);

    void SetEffectOption(const CAspectRatioOption& option) { m_option = option; }
    const CAspectRatioOption& GetEffectOption() const { return m_option; }

    // A picture with pixels also gives the ratio its width and height.
    bool SetImage(CImage* image) override;
    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetMinTrackSize(CSize& size) override;
    // Worker thread.
    int Render() override;

private:
    void OnPartChanged();

    CAspectRatioOption m_option;
    bool m_initialised = false;
};
