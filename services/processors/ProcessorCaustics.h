#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CCausticsOption;

// "Caustics": listed under the "Effects" submenu; casts the light of rippled water over the picture. Applying
// it shows its options first.
class CProcessorCaustics final : public CProcessorBase
{
public:
    explicit CProcessorCaustics(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2091; }
    UINT GetCategoryId() const override { return 2019; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CCausticsOption& option);
};
