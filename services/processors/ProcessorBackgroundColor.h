#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CBackgroundColorOption;

// "Background Color": listed under the "Background" submenu; applying it shows its options first.
class CProcessorBackgroundColor final : public CProcessorBase
{
public:
    explicit CProcessorBackgroundColor(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2034; }
    UINT GetCategoryId() const override { return 2027; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The colour laid under image in place: opaque flattens it, alpha 0
    // changes nothing, any other alpha gives a 32-bit picture over a canvas
    // of that colour. 0 only when that canvas cannot be made. Any thread.
    static int ApplyOption(CImage* image, const CBackgroundColorOption& option);
};
