#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/ColorizeOption.h"

// A configured "Hue Saturation Lightness" or "Red Green Blue": its record, the effect of CProcessorColorize
// and the dialog CDialogColorize.
class CProcessorServiceColorize final : public CProcessorServiceOption<CColorizeOption>
{
public:
    CProcessorServiceColorize(IProcessor* processor, const CColorizeOption& option)
        : CProcessorServiceOption<CColorizeOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceColorize() override = default;
};
