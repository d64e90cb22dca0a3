#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/CausticsOption.h"

// A configured "Caustics": its record, the effect of CProcessorCaustics and the
// dialog CDialogCaustics.
class CProcessorServiceCaustics final : public CProcessorServiceOption<CCausticsOption>
{
public:
    CProcessorServiceCaustics(IProcessor* processor, const CCausticsOption& option)
        : CProcessorServiceOption<CCausticsOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceCaustics() override = default;
};
