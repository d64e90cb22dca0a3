#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/SplitChannelOption.h"

// The options of "Split Channel" (template 384): the channel in a list
// (Red, Green, Blue, Alpha), whether it shows as grey and whether colours
// are weighted by alpha first.
class CDialogSplitChannel : public CDecorationDialog<CSplitChannelOption>
{
public:
    static constexpr UINT kTemplateId = 384;
    static constexpr int kChannelListId = 1712;
    static constexpr int kToGrayId = 1713;
    static constexpr int kPremultiplyId = 1714;

    // module null: the program's own.
    explicit CDialogSplitChannel(HWND owner, CModule* module = nullptr);

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int ApplyEffect(CImage* image, const CSplitChannelOption& option) override;
};
