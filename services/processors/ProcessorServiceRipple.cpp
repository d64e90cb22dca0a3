#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceRipple.h"

#include "services/processors/ProcessorRipple.h"
#include "services/processors/dialogs/DialogRipple.h"

#include <new>

int CProcessorServiceRipple::Apply(CImage* image)
{
    return CProcessorRipple::ApplyOption(image, m_option);
}

int CProcessorServiceRipple::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogRipple>(owner, image);
}

IProcessorService* CProcessorServiceRipple::Clone()
{
    return new (std::nothrow) CProcessorServiceRipple(GetProcessor(), m_option);
}
