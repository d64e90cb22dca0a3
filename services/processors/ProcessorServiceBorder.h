#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/BorderOption.h"

// A configured "Border": its record, the effect of CProcessorBorder and the
// dialog CDialogBorder.
class CProcessorServiceBorder final : public CProcessorServiceOption<CBorderOption>
{
public:
    CProcessorServiceBorder(IProcessor* processor, const CBorderOption& option)
        : CProcessorServiceOption<CBorderOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceBorder() override = default;
};
