#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CShadowOption;

// "Shadow": listed under the "Background" submenu; applying it shows its options first.
class CProcessorShadow final : public CProcessorBase
{
public:
    explicit CProcessorShadow(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2068; }
    UINT GetCategoryId() const override { return 2027; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // A shadow under the foreground of image in place, the background found
    // as the strip finds it; 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CShadowOption& option);
};
