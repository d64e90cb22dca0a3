#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/CrystallizeOption.h"

// A configured "Crystallize": its record, the effect of CProcessorCrystallize and the
// dialog CDialogCrystallize.
class CProcessorServiceCrystallize final : public CProcessorServiceOption<CCrystallizeOption>
{
public:
    CProcessorServiceCrystallize(IProcessor* processor, const CCrystallizeOption& option)
        : CProcessorServiceOption<CCrystallizeOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceCrystallize() override = default;
};
