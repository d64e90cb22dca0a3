#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBase.h"

// The shape of every processor service that holds one option record of its
// own: the record, and the options dialog run the same way for each. The
// dialog works on a copy with the image as its preview's source and hands
// its record back only on OK; the service's record changes at no other
// time. TDialog offers SetEffectOption and GetEffectOption.
template <class TOption> class CProcessorServiceOption : public CProcessorServiceBase
{
public:
    using CProcessorServiceBase::Apply;

    const TOption& GetOption() const { return m_option; }
    void SetOption(const TOption& option) { m_option = option; }

protected:
    CProcessorServiceOption(IProcessor* processor, const TOption& option)
        : CProcessorServiceBase(processor), m_option(option)
    {}
    ~CProcessorServiceOption() override = default;

    template <class TDialog> int RunOptionsDialog(HWND owner, CImage* image)
    {
        TDialog dialog(owner);
        dialog.SetEffectOption(m_option);
        dialog.SetImage(image);
        if (dialog.DoModal() != IDOK)
            return 0;
        m_option = dialog.GetEffectOption();
        return 1;
    }

    TOption m_option;
};
