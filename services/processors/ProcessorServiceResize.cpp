#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceResize.h"

#include "services/processors/ProcessorResize.h"
#include "services/processors/dialogs/DialogResize.h"

#include <new>

int CProcessorServiceResize::Apply(CImage* image)
{
    return CProcessorResize::ApplyOption(image, m_option);
}

int CProcessorServiceResize::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogResize>(owner, image);
}

IProcessorService* CProcessorServiceResize::Clone()
{
    return new (std::nothrow) CProcessorServiceResize(GetProcessor(), m_option);
}
