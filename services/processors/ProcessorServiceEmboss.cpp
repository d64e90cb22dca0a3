#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceEmboss.h"

#include "services/processors/ProcessorEmboss.h"
#include "services/processors/dialogs/DialogEmboss.h"

#include <new>

int CProcessorServiceEmboss::Apply(CImage* image)
{
    return CProcessorEmboss::ApplyOption(image, m_option);
}

int CProcessorServiceEmboss::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogEmboss>(owner, image);
}

IProcessorService* CProcessorServiceEmboss::Clone()
{
    return new (std::nothrow) CProcessorServiceEmboss(GetProcessor(), m_option);
}
