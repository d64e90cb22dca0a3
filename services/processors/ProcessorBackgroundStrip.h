#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

#include <cstdint>

class CImage;
class CBackgroundStripOption;

// "Background Strip": listed under the "Background" submenu; applying it shows its options first.
class CProcessorBackgroundStrip final : public CProcessorBase
{
public:
    explicit CProcessorBackgroundStrip(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2066; }
    UINT GetCategoryId() const override { return 2027; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The background (the top-left pixel with auto pick) made transparent on
    // image in place; 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CBackgroundStripOption& option);
    // The colour with alpha of the picture's top-left pixel, where auto pick
    // takes the background from.
    static uint32_t TopLeftColor(const CImage& image);
};
