#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBase.h"
#include "services/processors/ProcessorSimpleOption.h"

// The service of every one-parameter processor: its one record, whose
// processor gives the effect and the dialog's slider. The record's
// processor is the one that made the service.
class CProcessorServiceSimpleOption final : public CProcessorServiceBase
{
public:
    CProcessorServiceSimpleOption(IProcessor* processor, const CProcessorSimpleOption& option)
        : CProcessorServiceBase(processor), m_option(option)
    {}

    using CProcessorServiceBase::Apply;
    // 0 for a missing image or a record without a processor.
    int Apply(CImage* image) override;
    // The one-parameter dialog on a copy of the record, which comes back
    // only on OK.
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;

    const CProcessorSimpleOption& GetOption() const { return m_option; }
    void SetOption(const CProcessorSimpleOption& option) { m_option = option; }

private:
    ~CProcessorServiceSimpleOption() override = default;

    CProcessorSimpleOption m_option;
};
