#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/WaterOption.h"

// A configured "Water Ripple": its record, the effect of CProcessorWater and the
// dialog CDialogWater.
class CProcessorServiceWater final : public CProcessorServiceOption<CWaterOption>
{
public:
    CProcessorServiceWater(IProcessor* processor, const CWaterOption& option)
        : CProcessorServiceOption<CWaterOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceWater() override = default;
};
