#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CSkewOption;

// "Skew": listed under the "Distort" submenu; slants the picture
// horizontally and vertically. Applying it shows its options first.
class CProcessorSkew final : public CProcessorBase
{
public:
    explicit CProcessorSkew(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2008; }
    UINT GetCategoryId() const override { return 2010; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The operation with option on image in place: 1 on success, 0 for no
    // image or a failed operation, which leaves the image as it was. Any
    // thread.
    static int ApplyOption(CImage* image, const CSkewOption& option);
};
