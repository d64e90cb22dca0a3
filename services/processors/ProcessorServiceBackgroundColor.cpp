#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBackgroundColor.h"

#include "services/processors/ProcessorBackgroundColor.h"
#include "services/processors/dialogs/DialogBackgroundColor.h"

#include <new>

int CProcessorServiceBackgroundColor::Apply(CImage* image)
{
    return CProcessorBackgroundColor::ApplyOption(image, m_option);
}

int CProcessorServiceBackgroundColor::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogBackgroundColor>(owner, image);
}

IProcessorService* CProcessorServiceBackgroundColor::Clone()
{
    return new (std::nothrow) CProcessorServiceBackgroundColor(GetProcessor(), m_option);
}
