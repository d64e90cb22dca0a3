#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CPinchOption;

// "Punch": listed under the "Distort" submenu; pulls the picture toward a centre or pushes it out. Applying
// it shows its options first.
class CProcessorPinch final : public CProcessorBase
{
public:
    explicit CProcessorPinch(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2083; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CPinchOption& option);
};
