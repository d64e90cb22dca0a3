#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/CrystallizeOption.h"
#include "window/buttons/ColorButton.h"

#include <cstdint>

// The options of "Crystallize" (template 397): randomness and edge
// thickness (0 to 100 hundredths) and size (1 to 100 pixels) on sliders,
// the grid in a list, the edge colour on a swatch that opens the colour
// dialog, and whether edges fade, over the preview of the base.
class CDialogCrystallize : public CSliderFilterDialog<CDialogFilter, CCrystallizeOption>
{
public:
    static constexpr UINT kTemplateId = 397;
    static constexpr int kRandomnessSliderId = 1860;
    static constexpr int kRandomnessTextId = 1862;
    static constexpr int kThicknessSliderId = 1865;
    static constexpr int kThicknessTextId = 1867;
    static constexpr int kSizeSliderId = 1839;
    static constexpr int kSizeTextId = 1840;
    static constexpr int kGridListId = 1853;
    static constexpr int kFadeEdgesId = 1869;
    static constexpr int kEdgeColorId = 1870;

    // module null: the program's own.
    explicit CDialogCrystallize(HWND owner, CModule* module = nullptr);

    void FillControls() override;
    void OnOK() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The program's colour dialog from color; true, with color changed, on
    // OK. Tests answer it in place of a person.
    virtual bool ChooseEdgeColor(uint32_t& color);

    const CColorButton& GetSwatch() const { return m_swatch; }

private:
    void OnEdgeColor();
    void OnFadeEdges();
    void OnGridChanged();
    int ReadFadeEdges() const;

    CColorButton m_swatch;
};
