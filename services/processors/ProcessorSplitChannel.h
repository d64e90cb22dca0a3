#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CSplitChannelOption;

// "Split Channel": listed under the "Colors" submenu; applying it shows its options first.
class CProcessorSplitChannel final : public CProcessorBase
{
public:
    explicit CProcessorSplitChannel(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 2031; }
    UINT GetCategoryId() const override { return 2011; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The record's channel taken out of image in place; 0 for no image or a
    // failed filter. Any thread.
    static int ApplyOption(CImage* image, const CSplitChannelOption& option);
};
