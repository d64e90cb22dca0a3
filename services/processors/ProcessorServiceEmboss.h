#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/EmbossOption.h"

// A configured "Emboss": its record, the effect of CProcessorEmboss and the
// dialog CDialogEmboss.
class CProcessorServiceEmboss final : public CProcessorServiceOption<CEmbossOption>
{
public:
    CProcessorServiceEmboss(IProcessor* processor, const CEmbossOption& option)
        : CProcessorServiceOption<CEmbossOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceEmboss() override = default;
};
