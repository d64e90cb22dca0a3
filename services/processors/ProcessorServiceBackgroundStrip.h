#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/BackgroundStripOption.h"

// A configured "Background Strip": its record, the effect of CProcessorBackgroundStrip and the
// dialog CDialogBackgroundStrip.
class CProcessorServiceBackgroundStrip final : public CProcessorServiceOption<CBackgroundStripOption>
{
public:
    CProcessorServiceBackgroundStrip(IProcessor* processor, const CBackgroundStripOption& option)
        : CProcessorServiceOption<CBackgroundStripOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceBackgroundStrip() override = default;
};
