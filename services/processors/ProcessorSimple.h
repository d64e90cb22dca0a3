#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

// The seven processors without options, one class told apart by its kind:
// 0 gray, 1 negative, 2 blur, 3 soften, 4 sharpen, 5 contour, 6 invert
// opacity. They are the only processors that apply at once, without a dialog.
class CProcessorSimple final : public CProcessorBase
{
public:
    enum : int
    {
        kGray = 0,
        kNegative = 1,
        kBlur = 2,
        kSoften = 3,
        kSharpen = 4,
        kContour = 5,
        kInvertOpacity = 6,
        kKindCount = 7,
    };

    // A kind outside 0 to 6 is taken as gray.
    CProcessorSimple(IProcessorProvider* provider, int kind);

    int GetKind() const { return m_kind; }
    int OpensDialog() override { return 0; }
    UINT GetNameId() const override;
    UINT GetCategoryId() const override;
    IProcessorService* NewService() override;

private:
    int m_kind;
};
