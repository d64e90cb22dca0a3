#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CImage;
class CAddTextOption;

// "Add Text": listed under the top level; applying it shows its options first.
class CProcessorAddText final : public CProcessorBase
{
public:
    explicit CProcessorAddText(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1649; }
    UINT GetCategoryId() const override { return 0; }
    UINT GetIconId() const override { return 256; }
    int GetCommandStyle() override { return 1; }
    int GetCommandIndex() override { return 2; }
    // A service with the default options.
    IProcessorService* NewService() override;

    // The text measured, placed by the record's alignment and margins and
    // drawn on image in place; a box under a pixel draws nothing and answers 1.
    // 0 when the font, the measuring or the drawing fails. Any thread.
    static int ApplyOption(CImage* image, const CAddTextOption& option);
};
