#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/ShadowOption.h"

// A configured "Shadow": its record, the effect of CProcessorShadow and the
// dialog CDialogShadow.
class CProcessorServiceShadow final : public CProcessorServiceOption<CShadowOption>
{
public:
    CProcessorServiceShadow(IProcessor* processor, const CShadowOption& option)
        : CProcessorServiceOption<CShadowOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceShadow() override = default;
};
