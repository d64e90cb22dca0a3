#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/processors/ProcessorBase.h"

class CImage;
class CProcessorSimpleOption;

// The base of the processors that need one number: each says what its
// slider's range is, how a slider position maps to the stored value and
// back, how the value is written and what its effect does with it. The one
// dialog of these processors (CDialogSimpleOptionProcessor) asks it all
// through here. Read on the window thread, except Apply, which the dialog's
// render worker and batch workers call too, so it must only read the
// processor.
class CProcessorSimpleOptionBase : public CProcessorBase
{
public:
    // Runs the effect with the record's value; 0 for a missing image.
    virtual int Apply(CImage* image, const CProcessorSimpleOption& option) = 0;
    virtual int GetSliderMin() = 0;
    virtual int GetValueMin() = 0;
    virtual int GetSliderMax() = 0;
    virtual int GetValueMax() = 0;
    // The dialog's caption.
    virtual CString GetTitle() = 0;
    virtual int SliderToValue(int position) { return position; }
    virtual int ValueToSlider(int value) { return value; }
    // The value as the dialog writes it.
    virtual CString FormatValue(int value);

protected:
    using CProcessorBase::CProcessorBase;
    ~CProcessorSimpleOptionBase() override = default;
};
