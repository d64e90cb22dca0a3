#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CEmbossOption;

// "Emboss": listed under the "Effects" submenu; shades the picture as a lit relief. Applying it shows
// its options first.
class CProcessorEmboss final : public CProcessorBase
{
public:
    explicit CProcessorEmboss(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2087; }
    UINT GetCategoryId() const override { return 2019; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CEmbossOption& option);
};
