#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/RippleOption.h"

// A configured "Ripple": its record, the effect of CProcessorRipple and the
// dialog CDialogRipple.
class CProcessorServiceRipple final : public CProcessorServiceOption<CRippleOption>
{
public:
    CProcessorServiceRipple(IProcessor* processor, const CRippleOption& option)
        : CProcessorServiceOption<CRippleOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceRipple() override = default;
};
