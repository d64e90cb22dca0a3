#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/AddTextOption.h"

// A configured "Add Text": its record, the effect of CProcessorAddText and the
// dialog CDialogAddText.
class CProcessorServiceAddText final : public CProcessorServiceOption<CAddTextOption>
{
public:
    CProcessorServiceAddText(IProcessor* processor, const CAddTextOption& option)
        : CProcessorServiceOption<CAddTextOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceAddText() override = default;
};
