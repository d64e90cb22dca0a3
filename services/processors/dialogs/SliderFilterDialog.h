#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/dialogs/SliderBinding.h"

#include <cstddef>

// Resize anchors of one control, by id (CResizeLayout's anchor bits).
struct CControlAnchor
{
    int id;
    int horizontal;
    int vertical;
};

// An options dialog of one effect whose options are sliders over a record
// of its own, on a dialog base of the CDialogFilter family (TBase): the
// sliders come from a table, each is written back to the record only where
// its value differs, OK stores them all, and the preview renders a copy of
// the record through the effect. Derived dialogs give the table, the extra
// anchors and the effect, and add the controls that are no slider.
template <class TBase, class TOption> class CSliderFilterDialog : public TBase
{
public:
    using Binding = CSliderBinding<TOption>;
    // The effect on an image in place; any thread.
    using Effect = int (*)(CImage* image, const TOption& option);

    void SetEffectOption(const TOption& option) { m_option = option; }
    const TOption& GetEffectOption() const { return m_option; }

    void InitLayout() override
    {
        TBase::InitLayout();
        for (std::size_t index = 0; index < m_anchorCount; ++index)
            this->m_layout.SetAnchorById(m_anchors[index].id, m_anchors[index].horizontal,
                                         m_anchors[index].vertical);
    }
    void FillControls() override
    {
        TBase::FillControls();
        FillSliders(this->m_window, m_sliders, m_sliderCount, m_option);
    }
    void UpdateLabels() override
    {
        TBase::UpdateLabels();
        WriteSliderTexts(this->m_window, m_sliders, m_sliderCount, m_option);
    }
    void ReadControls(bool& changed) override
    {
        TBase::ReadControls(changed);
        if (StoreSliders(this->m_window, m_sliders, m_sliderCount, m_option))
            changed = true;
    }
    void OnOK() override
    {
        StoreSliders(this->m_window, m_sliders, m_sliderCount, m_option);
        TBase::OnOK();
    }
    // Worker thread.
    int Render() override
    {
        this->BeginRender();
        // The window thread may change the record meanwhile.
        const TOption option = m_option;
        if (this->GetSourceImage().IsValid())
            m_effect(&this->GetResultImage(), option);
        return this->EndRender();
    }

protected:
    template <std::size_t SliderCount, std::size_t AnchorCount>
    CSliderFilterDialog(CModule* module, UINT templateId, HWND owner, const Binding (&sliders)[SliderCount],
                        const CControlAnchor (&anchors)[AnchorCount], Effect effect)
        : TBase(module != nullptr ? module : GetProcessorDialogModule(), templateId, owner),
          m_sliders(sliders), m_sliderCount(SliderCount), m_anchors(anchors), m_anchorCount(AnchorCount),
          m_effect(effect)
    {}

    TOption m_option;

private:
    const Binding* m_sliders;
    std::size_t m_sliderCount;
    const CControlAnchor* m_anchors;
    std::size_t m_anchorCount;
    Effect m_effect;
};
