#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/BackgroundColorOption.h"

// A configured "Background Color": its record, the effect of CProcessorBackgroundColor and the
// dialog CDialogBackgroundColor.
class CProcessorServiceBackgroundColor final : public CProcessorServiceOption<CBackgroundColorOption>
{
public:
    CProcessorServiceBackgroundColor(IProcessor* processor, const CBackgroundColorOption& option)
        : CProcessorServiceOption<CBackgroundColorOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceBackgroundColor() override = default;
};
