#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/dialogs/SliderBinding.h"
#include "services/processors/preview/ImagePreviewObserver.h"

#include <commctrl.h>

#include <cstddef>
#include <cstdint>

// How Background Strip and Shadow find the picture's background, on the
// same items of their templates: auto pick, the background colour on a
// swatch (usable while auto pick is off, and picked by a Ctrl+click on the
// preview in any case) and the tolerance in hundredths on a slider. TOption
// holds the auto pick, the background colour and the tolerance.
template <class TOption>
class CBackgroundPickDialog : public CDecorationDialog<TOption>, public CImagePreviewObserver
{
public:
    static constexpr int kColorId = 1489;
    static constexpr int kAutoPickId = 1749;
    static constexpr int kToleranceSliderId = 1745;
    static constexpr int kToleranceTextId = 1747;

    ~CBackgroundPickDialog() override { this->GetPreview().Unsubscribe(this); }

    int OnPreviewClick(const RECT&, const POINT& point) override
    {
        uint32_t color = 0;
        if (!this->PickSourceColor(point, color))
            return 0;
        // Auto pick keeps its state: the picked colour waits for it to go off.
        this->m_option.SetBackgroundColor(color);
        m_swatch.SetColor(color);
        this->UpdatePreview();
        return 0;
    }

    const CColorButton& GetSwatch() const { return m_swatch; }

protected:
    template <std::size_t AnchorCount>
    CBackgroundPickDialog(CModule* module, UINT templateId, HWND owner,
                          const CControlAnchor (&anchors)[AnchorCount], SIZE minimum)
        : CDecorationDialog<TOption>(module, templateId, owner, anchors, minimum)
    {
        this->GetPreview().Subscribe(this);
    }

    // The auto pick box, the swatch and the tolerance slider with its end
    // labels and its value from the record.
    void InitBackgroundPick()
    {
        const HWND dialog = this->m_window;
        const TOption& option = this->m_option;
        this->SetChecked(kAutoPickId, option.GetAutoPick() != 0);
        this->ShowSwatch(m_swatch, kColorId, option.GetBackgroundColor());
        ::SendDlgItemMessageW(dialog, kToleranceSliderId, TBM_SETRANGEMIN, FALSE, 0);
        ::SendDlgItemMessageW(dialog, kToleranceSliderId, TBM_SETRANGEMAX, TRUE, 100);
        ::SendDlgItemMessageW(dialog, kToleranceSliderId, TBM_SETPOS, TRUE,
                              TruncToPosition(option.GetTolerance() * 100.0f));
        ::SetDlgItemTextW(dialog, 1746, L"0.00");
        ::SetDlgItemTextW(dialog, 1748, L"1.00");
        this->WriteItemFloat(kToleranceTextId, option.GetTolerance(), 2);
        ::EnableWindow(m_swatch.GetHandle(), option.GetAutoPick() == 0);
    }

    // A click on the swatch or the auto pick box; false for other items.
    bool OnBackgroundPickClick(int id)
    {
        TOption& option = this->m_option;
        if (id == kColorId) {
            uint32_t color = option.GetBackgroundColor();
            if (this->ChooseSwatchColor(m_swatch, color)) {
                option.SetBackgroundColor(color);
                this->UpdatePreview();
            }
            return true;
        }
        if (id == kAutoPickId) {
            option.SetAutoPick(this->IsChecked(kAutoPickId) ? 1 : 0);
            this->UpdatePreview();
            ::EnableWindow(m_swatch.GetHandle(), option.GetAutoPick() == 0);
            return true;
        }
        return false;
    }

    CColorButton m_swatch;
};
