#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBorder.h"

#include "services/processors/ProcessorBorder.h"
#include "services/processors/dialogs/DialogBorder.h"

#include <new>

int CProcessorServiceBorder::Apply(CImage* image)
{
    return CProcessorBorder::ApplyOption(image, m_option);
}

int CProcessorServiceBorder::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogBorder>(owner, image);
}

IProcessorService* CProcessorServiceBorder::Clone()
{
    return new (std::nothrow) CProcessorServiceBorder(GetProcessor(), m_option);
}
