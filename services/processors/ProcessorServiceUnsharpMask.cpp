#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceUnsharpMask.h"

#include "services/processors/ProcessorUnsharpMask.h"
#include "services/processors/dialogs/DialogUnsharpMask.h"

#include <new>

int CProcessorServiceUnsharpMask::Apply(CImage* image)
{
    return CProcessorUnsharpMask::ApplyOption(image, m_option);
}

int CProcessorServiceUnsharpMask::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogUnsharpMask>(owner, image);
}

IProcessorService* CProcessorServiceUnsharpMask::Clone()
{
    return new (std::nothrow) CProcessorServiceUnsharpMask(GetProcessor(), m_option);
}
