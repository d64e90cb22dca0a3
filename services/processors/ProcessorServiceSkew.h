#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/SkewOption.h"

// A configured "Skew": its record, the operation of CProcessorSkew and the
// dialog CDialogSkew.
class CProcessorServiceSkew final : public CProcessorServiceOption<CSkewOption>
{
public:
    CProcessorServiceSkew(IProcessor* processor, const CSkewOption& option)
        : CProcessorServiceOption<CSkewOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

private:
    ~CProcessorServiceSkew() override = default;
};
