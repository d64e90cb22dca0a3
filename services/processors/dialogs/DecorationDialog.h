#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "window/buttons/ColorButton.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

// What the option dialogs of the decoration and colour processors share
// beyond the preview: the colour dialog behind their swatches, the colour
// of a Ctrl+clicked source pixel, a table of anchors and a minimum size.
// Window thread only.
class CDecorationDialogBase : public CDialogPreviewable
{
public:
    // The program's colour dialog from color; true, with color changed, on
    // OK. Tests answer it in place of a person.
    virtual bool ChooseColorValue(uint32_t& color);

    void InitLayout() override;
    bool GetMinTrackSize(CSize& size) override;
    // OK goes through OnOK; Cancel ends the dialog.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Ends the dialog with IDOK.
    virtual void OnOK();

protected:
    // A minimum width or height of 0 is the one the dialog opened with.
    template <std::size_t AnchorCount>
    CDecorationDialogBase(CModule* module, UINT templateId, HWND owner,
                          const CControlAnchor (&anchors)[AnchorCount], SIZE minimum)
        : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), templateId, owner),
          m_anchors(anchors), m_anchorCount(AnchorCount), m_minimum(minimum)
    {}
    CDecorationDialogBase(CModule* module, UINT templateId, HWND owner, SIZE minimum)
        : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), templateId, owner),
          m_minimum(minimum)
    {}

    // Binds the swatch to the dialog's item (once) and shows color.
    void ShowSwatch(CColorButton& swatch, int id, uint32_t color);
    // The colour dialog from color; on OK color and the swatch take the
    // choice and the answer is true; the caller stores it and renders.
    bool ChooseSwatchColor(CColorButton& swatch, uint32_t& color);
    // With Ctrl down and point (column, row from the top) inside the source
    // picture: that pixel's colour with alpha, and true. Otherwise false.
    bool PickSourceColor(const POINT& point, uint32_t& color) const;
    // One of the four margin edits (1154 to 1157).
    static bool IsMarginId(int id);
    // The item's text as a decimal integer with an optional sign; 0 for
    // text that is no number.
    int ReadItemInt(int id) const;
    void WriteItemInt(int id, int value);
    // "%.*f" with that many decimals.
    void WriteItemFloat(int id, double value, int decimals);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);

private:
    const CControlAnchor* m_anchors = nullptr;
    std::size_t m_anchorCount = 0;
    SIZE m_minimum;
};

// One record edited by the dialog and rendered through the processor's
// effect on a copy; the service hands the record in and takes it back on OK.
template <class TOption> class CDecorationDialog : public CDecorationDialogBase
{
public:
    void SetEffectOption(const TOption& option) { m_option = option; }
    const TOption& GetEffectOption() const { return m_option; }

    // Worker thread.
    int Render() override
    {
        BeginRender();
        // The window thread may change the record meanwhile.
        const TOption option = CopyOption();
        const bool failed =
            (m_renderEmpty || GetSourceImage().IsValid()) && ApplyEffect(&GetResultImage(), option) == 0;
        const int result = EndRender();
        return failed && m_reportFailure && result != kRenderCancelled ? kRenderFailed : result;
    }

protected:
    using CDecorationDialogBase::CDecorationDialogBase;

    // The processor's effect; any thread.
    virtual int ApplyEffect(CImage* image, const TOption& option) = 0;
    // Set by a dialog whose render reports a failed effect (and runs it even
    // without a source picture, so a missing file shows as a failure).
    void ReportFailedEffect()
    {
        m_reportFailure = true;
        m_renderEmpty = true;
    }

    // A change of a field that owns memory (a text, a path) while a render
    // may be copying the record.
    template <class TChange> void ChangeText(TChange change)
    {
        std::lock_guard<std::mutex> lock(m_copyLock);
        change(m_option);
    }

    TOption m_option;

private:
    // Text fields change only under the lock, so a copy never reads one
    // half written.
    TOption CopyOption()
    {
        std::lock_guard<std::mutex> lock(m_copyLock);
        return m_option;
    }

    std::mutex m_copyLock;
    bool m_reportFailure = false;
    bool m_renderEmpty = false;
};
