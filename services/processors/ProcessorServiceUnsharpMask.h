#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/UnsharpMaskOption.h"

// A configured "Unsharp Mask": its record, the effect of CProcessorUnsharpMask and the
// dialog CDialogUnsharpMask.
class CProcessorServiceUnsharpMask final : public CProcessorServiceOption<CUnsharpMaskOption>
{
public:
    CProcessorServiceUnsharpMask(IProcessor* processor, const CUnsharpMaskOption& option)
        : CProcessorServiceOption<CUnsharpMaskOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceUnsharpMask() override = default;
};
