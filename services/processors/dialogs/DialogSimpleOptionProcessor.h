#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/dialogs/DialogPreviewable.h"

// The one options dialog of the one-parameter processors (template 265): a
// slider whose range, position, end labels and value text the record's
// processor gives, over the preview of the processor's effect at the
// slider's value. The caption is the processor's title.
class CDialogSimpleOptionProcessor : public CDialogPreviewable
{
public:
    static constexpr UINT kTemplateId = 265;
    static constexpr int kSliderId = 1497;
    static constexpr int kMinLabelId = 1231;
    static constexpr int kValueLabelId = 1504;
    static constexpr int kMaxLabelId = 1232;

    // module null: the program's own (GetProcessorDialogModule).
    CDialogSimpleOptionProcessor(HWND owner, const CProcessorSimpleOption& option, CModule* module = nullptr,
                                 UINT templateId = kTemplateId);

    const CProcessorSimpleOption& GetOption() const { return m_option; }
    void SetOption(const CProcessorSimpleOption& option) { m_option = option; }

    void InitControls() override;
    int Render() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;
    bool GetMinTrackSize(CSize& size) override;

private:
    int ReadSliderValue() const;
    void OnHScroll();
    void OnOK();

    CProcessorSimpleOption m_option;
};
