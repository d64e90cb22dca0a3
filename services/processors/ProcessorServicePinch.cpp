#include "base/core/Platform.h"

#include "services/processors/ProcessorServicePinch.h"

#include "services/processors/ProcessorPinch.h"
#include "services/processors/dialogs/DialogPinch.h"

#include <new>

int CProcessorServicePinch::Apply(CImage* image)
{
    return CProcessorPinch::ApplyOption(image, m_option);
}

int CProcessorServicePinch::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogPinch>(owner, image);
}

IProcessorService* CProcessorServicePinch::Clone()
{
    return new (std::nothrow) CProcessorServicePinch(GetProcessor(), m_option);
}
