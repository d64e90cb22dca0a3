#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CTwirlOption;

// "Whirl": listed under the "Distort" submenu; turns the picture about a centre. Applying it shows
// its options first.
class CProcessorTwirl final : public CProcessorBase
{
public:
    explicit CProcessorTwirl(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2085; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CTwirlOption& option);
};
