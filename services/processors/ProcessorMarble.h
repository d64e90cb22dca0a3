#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CMarbleOption;

// "Marble": listed under the "Distort" submenu; swirls the picture like marble veins. Applying it shows
// its options first.
class CProcessorMarble final : public CProcessorBase
{
public:
    explicit CProcessorMarble(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2079; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CMarbleOption& option);
};
