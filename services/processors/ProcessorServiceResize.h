#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/ResizeOption.h"

// A configured "Image Size": its record, the operation of CProcessorResize and the
// dialog CDialogResize.
class CProcessorServiceResize final : public CProcessorServiceOption<CResizeOption>
{
public:
    CProcessorServiceResize(IProcessor* processor, const CResizeOption& option)
        : CProcessorServiceOption<CResizeOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceResize() override = default;
};
