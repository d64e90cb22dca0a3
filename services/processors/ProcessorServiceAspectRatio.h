#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/AspectRatioOption.h"

// A configured "Ratio": its record, the operation of CProcessorAspectRatio and the
// dialog CDialogAspectRatio.
class CProcessorServiceAspectRatio final : public CProcessorServiceOption<CAspectRatioOption>
{
public:
    CProcessorServiceAspectRatio(IProcessor* processor, const CAspectRatioOption& option)
        : CProcessorServiceOption<CAspectRatioOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceAspectRatio() override = default;
};
