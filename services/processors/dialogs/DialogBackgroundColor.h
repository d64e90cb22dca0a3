#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/BackgroundColorOption.h"
#include "services/processors/preview/ImagePreviewObserver.h"

// The options of "Background Color" (template 385): the colour on a swatch
// that opens the colour dialog, or picked by a Ctrl+click on the preview.
class CDialogBackgroundColor : public CDecorationDialog<CBackgroundColorOption>, public CImagePreviewObserver
{
public:
    static constexpr UINT kTemplateId = 385;
    static constexpr int kColorId = 1489;

    // module null: the program's own.
    explicit CDialogBackgroundColor(HWND owner, CModule* module = nullptr);
    ~CDialogBackgroundColor() override;

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnPreviewClick(const RECT& rect, const POINT& point) override;

    const CColorButton& GetSwatch() const { return m_swatch; }

protected:
    int ApplyEffect(CImage* image, const CBackgroundColorOption& option) override;

private:
    CColorButton m_swatch;
};
