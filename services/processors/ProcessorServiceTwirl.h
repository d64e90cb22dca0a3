#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/TwirlOption.h"

// A configured "Whirl": its record, the effect of CProcessorTwirl and the
// dialog CDialogTwirl.
class CProcessorServiceTwirl final : public CProcessorServiceOption<CTwirlOption>
{
public:
    CProcessorServiceTwirl(IProcessor* processor, const CTwirlOption& option)
        : CProcessorServiceOption<CTwirlOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceTwirl() override = default;
};
