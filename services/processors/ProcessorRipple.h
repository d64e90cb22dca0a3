#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CRippleOption;

// "Ripple": listed under the "Distort" submenu; straight horizontal and vertical ripples. Applying it shows
// its options first.
class CProcessorRipple final : public CProcessorBase
{
public:
    explicit CProcessorRipple(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2077; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CRippleOption& option);
};
