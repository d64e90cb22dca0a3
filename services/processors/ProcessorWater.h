#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CWaterOption;

// "Water Ripple": listed under the "Distort" submenu; rings of ripples around a centre. Applying it shows
// its options first.
class CProcessorWater final : public CProcessorBase
{
public:
    explicit CProcessorWater(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2075; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CWaterOption& option);
};
