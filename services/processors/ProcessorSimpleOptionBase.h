#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/processors/ProcessorBase.h"
#include "services/processors/ProcessorSimpleOption.h"

class CImage;

// The base of the processors that need one number: each says what its
// slider's range is, how a slider position maps to the stored value and
// back, how the value is written and what its effect does with it. The one
// dialog of these processors (CDialogSimpleOptionProcessor) asks it all
// through here, and every service of such a processor is a
// CProcessorServiceSimpleOption starting from the processor's default
// record. Read on the window thread, except Apply, which the dialog's render
// worker and batch workers call too, so it must only read the processor.
class CProcessorSimpleOptionBase : public CProcessorBase
{
public:
    IProcessorService* NewService() override;

    // Runs the effect with the record's value in place; 0 for a missing
    // image, else what the effect's filter answers.
    virtual int Apply(CImage* image, const CProcessorSimpleOption& option) = 0;
    virtual int GetSliderMin() = 0;
    virtual int GetValueMin() = 0;
    virtual int GetSliderMax() = 0;
    virtual int GetValueMax() = 0;
    // The dialog's caption: the processor's name.
    virtual CString GetTitle();
    virtual int SliderToValue(int position) { return position; }
    virtual int ValueToSlider(int value) { return value; }
    // The value as the dialog writes it.
    virtual CString FormatValue(int value);

    // Value: the processor's default; processor: this one.
    const CProcessorSimpleOption& GetDefaultOption() const { return m_default; }

protected:
    CProcessorSimpleOptionBase(IProcessorProvider* provider, int defaultValue = 0)
        : CProcessorBase(provider), m_default(defaultValue, this)
    {}
    ~CProcessorSimpleOptionBase() override = default;

    // value / 10 with one decimal, for the values kept in tenths.
    static CString FormatTenths(int value);

private:
    CProcessorSimpleOption m_default;
};
