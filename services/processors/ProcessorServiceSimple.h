#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBase.h"

// The service of the seven processors without options: the kind of its
// processor (CProcessorSimple's numbers) chooses the effect. It has no
// dialog.
class CProcessorServiceSimple final : public CProcessorServiceBase
{
public:
    CProcessorServiceSimple(IProcessor* processor, int kind) : CProcessorServiceBase(processor), m_kind(kind)
    {}

    using CProcessorServiceBase::Apply;
    // 0 for a missing image or a kind outside 0 to 6, else what the effect
    // answers.
    int Apply(CImage* image) override;
    // Nothing to show: 0, so a caller that asks anyway applies nothing.
    int ShowImageOptions(HWND, CImage*) override { return 0; }
    IProcessorService* Clone() override;

    int GetKind() const { return m_kind; }

private:
    ~CProcessorServiceSimple() override = default;

    int m_kind;
};
