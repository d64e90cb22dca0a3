#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CBorderOption;

// "Border": listed under the "Distort" submenu; applying it shows its options first.
class CProcessorBorder final : public CProcessorBase
{
public:
    explicit CProcessorBorder(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2146; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The margins on image in place: negative ones crop that side, positive
    // ones add a band of the colour. Sizes are worked out in 64 bits; a size
    // the image library refuses answers 0 with the image as it was. Any thread.
    static int ApplyOption(CImage* image, const CBorderOption& option);
};
