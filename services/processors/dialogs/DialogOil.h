#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/options/OilOption.h"

// The options of "Oil" (template 392): the levels (1 to 256) and the range
// (1 to 5 pixels), each on a slider counting from 0, over the preview.
class CDialogOil final : public CDialogPreviewable
{
public:
    static constexpr UINT kTemplateId = 392;
    static constexpr int kLevelsSliderId = 1809;
    static constexpr int kLevelsTextId = 1811;
    static constexpr int kRangeSliderId = 1804;
    static constexpr int kRangeTextId = 1806;

    // module null: the program's own.
    explicit CDialogOil(HWND owner, CModule* module = nullptr);

    void SetEffectOption(const COilOption& option) { m_option = option; }
    const COilOption& GetEffectOption() const { return m_option; }

    void InitControls() override;
    int Render() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;
    bool GetMinTrackSize(CSize& size) override;

private:
    // Both sliders into the record; true when either value changed.
    bool StoreSliders();
    void WriteTexts();
    void OnHScroll();

    COilOption m_option;
};
