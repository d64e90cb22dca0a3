#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceAspectRatio.h"

#include "services/processors/ProcessorAspectRatio.h"
#include "services/processors/dialogs/DialogAspectRatio.h"

#include <new>

int CProcessorServiceAspectRatio::Apply(CImage* image)
{
    return CProcessorAspectRatio::ApplyOption(image, m_option);
}

int CProcessorServiceAspectRatio::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogAspectRatio>(owner, image);
}

IProcessorService* CProcessorServiceAspectRatio::Clone()
{
    return new (std::nothrow) CProcessorServiceAspectRatio(GetProcessor(), m_option);
}
