#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/OilOption.h"

// A configured "Oil": its record, the effect of CProcessorOil and the
// dialog CDialogOil.
class CProcessorServiceOil final : public CProcessorServiceOption<COilOption>
{
public:
    CProcessorServiceOil(IProcessor* processor, const COilOption& option)
        : CProcessorServiceOption<COilOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceOil() override = default;
};
