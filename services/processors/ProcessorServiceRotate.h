#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/RotateOption.h"

// A configured "Rotate": its record, the operation of CProcessorRotate and the
// dialog CDialogRotate.
class CProcessorServiceRotate final : public CProcessorServiceOption<CRotateOption>
{
public:
    CProcessorServiceRotate(IProcessor* processor, const CRotateOption& option)
        : CProcessorServiceOption<CRotateOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceRotate() override = default;
};
