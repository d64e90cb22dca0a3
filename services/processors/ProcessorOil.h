#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class COilOption;

// "Oil": listed under the "Effects" submenu; paints the picture in oils. Applying it shows
// its options first.
class CProcessorOil final : public CProcessorBase
{
public:
    explicit CProcessorOil(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2081; }
    UINT GetCategoryId() const override { return 2019; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const COilOption& option);
};
