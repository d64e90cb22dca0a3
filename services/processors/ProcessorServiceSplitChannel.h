#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/SplitChannelOption.h"

// A configured "Split Channel": its record, the effect of CProcessorSplitChannel and the
// dialog CDialogSplitChannel.
class CProcessorServiceSplitChannel final : public CProcessorServiceOption<CSplitChannelOption>
{
public:
    CProcessorServiceSplitChannel(IProcessor* processor, const CSplitChannelOption& option)
        : CProcessorServiceOption<CSplitChannelOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceSplitChannel() override = default;
};
