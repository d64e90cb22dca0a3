#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CResizeOption;

// "Image Size": listed under the top level; brings the picture to a size,
// cropping it centrally first where the target has other proportions.
// Applying it shows its options first.
class CProcessorResize final : public CProcessorBase
{
public:
    explicit CProcessorResize(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1854; }
    UINT GetCategoryId() const override { return 0; }
    UINT GetIconId() const override { return 366; }
    int GetCommandStyle() override { return 2; }
    int GetCommandIndex() override { return 3; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The operation with option on image in place: 1 on success, 0 for no
    // image or a failed operation, which leaves the image as it was. Any
    // thread.
    static int ApplyOption(CImage* image, const CResizeOption& option);
};
