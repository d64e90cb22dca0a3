#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CCrystallizeOption;

// "Crystallize": listed under the "Effects" submenu; breaks the picture into cells of one colour. Applying it
// shows its options first.
class CProcessorCrystallize final : public CProcessorBase
{
public:
    explicit CProcessorCrystallize(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2093; }
    UINT GetCategoryId() const override { return 2019; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The effect with option on image in place: 1 when the filter succeeds,
    // 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CCrystallizeOption& option);
};
