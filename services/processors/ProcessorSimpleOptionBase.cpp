#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

CString CProcessorSimpleOptionBase::FormatValue(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}
