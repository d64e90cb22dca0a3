#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CUnsharpMaskOption;

// "Unsharp Mask": listed under the "Blur" submenu; applying it shows its options first.
class CProcessorUnsharpMask final : public CProcessorBase
{
public:
    explicit CProcessorUnsharpMask(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2064; }
    UINT GetCategoryId() const override { return 2022; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The unsharp mask on image in place; 0 for no image or a failed filter.
    // Any thread.
    static int ApplyOption(CImage* image, const CUnsharpMaskOption& option);
};
