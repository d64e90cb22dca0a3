#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/BackgroundStripOption.h"
#include "services/processors/preview/ImagePreviewObserver.h"

// The options of "Background Strip" (template 387): auto pick, the
// background colour on a swatch (usable while auto pick is off, and picked
// by a Ctrl+click on the preview in any case), the blending rule and the
// tolerance in hundredths on a slider.
class CDialogBackgroundStrip : public CDecorationDialog<CBackgroundStripOption>, public CImagePreviewObserver
{
public:
    static constexpr UINT kTemplateId = 387;
    static constexpr int kColorId = 1489;
    static constexpr int kAutoPickId = 1749;
    static constexpr int kReverseId = 1750;
    static constexpr int kToleranceSliderId = 1745;
    static constexpr int kToleranceTextId = 1747;

    // module null: the program's own.
    explicit CDialogBackgroundStrip(HWND owner, CModule* module = nullptr);
    ~CDialogBackgroundStrip() override;

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnPreviewClick(const RECT& rect, const POINT& point) override;

    const CColorButton& GetSwatch() const { return m_swatch; }

protected:
    int ApplyEffect(CImage* image, const CBackgroundStripOption& option) override;

private:
    void OnHScroll();

    CColorButton m_swatch;
};
