#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceShadow.h"

#include "services/processors/ProcessorShadow.h"
#include "services/processors/dialogs/DialogShadow.h"

#include <new>

int CProcessorServiceShadow::Apply(CImage* image)
{
    return CProcessorShadow::ApplyOption(image, m_option);
}

int CProcessorServiceShadow::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogShadow>(owner, image);
}

IProcessorService* CProcessorServiceShadow::Clone()
{
    return new (std::nothrow) CProcessorServiceShadow(GetProcessor(), m_option);
}
