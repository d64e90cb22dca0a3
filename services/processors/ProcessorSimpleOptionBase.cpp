#include "base/core/Platform.h"

#include "services/processors/ProcessorSimpleOptionBase.h"

#include "services/processors/ProcessorServiceSimpleOption.h"

#include <new>

IProcessorService* CProcessorSimpleOptionBase::NewService()
{
    return new (std::nothrow) CProcessorServiceSimpleOption(this, m_default);
}

CString CProcessorSimpleOptionBase::GetTitle()
{
    return CString(GetName());
}

CString CProcessorSimpleOptionBase::FormatValue(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

CString CProcessorSimpleOptionBase::FormatTenths(int value)
{
    CString text;
    text.Format(L"%.*f", 1, static_cast<double>(value) / 10.0);
    return text;
}
