#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/MarbleOption.h"

// A configured "Marble": its record, the effect of CProcessorMarble and the
// dialog CDialogMarble.
class CProcessorServiceMarble final : public CProcessorServiceOption<CMarbleOption>
{
public:
    CProcessorServiceMarble(IProcessor* processor, const CMarbleOption& option)
        : CProcessorServiceOption<CMarbleOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceMarble() override = default;
};
