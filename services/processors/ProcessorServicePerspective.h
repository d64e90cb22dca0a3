#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/PerspectiveOption.h"

// A configured "Perspective": its record, the operation of CProcessorPerspective and the
// dialog CDialogPerspective.
class CProcessorServicePerspective final : public CProcessorServiceOption<CPerspectiveOption>
{
public:
    CProcessorServicePerspective(IProcessor* processor, const CPerspectiveOption& option)
        : CProcessorServiceOption<CPerspectiveOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServicePerspective() override = default;
};
