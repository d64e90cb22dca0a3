#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceAddText.h"

#include "services/processors/ProcessorAddText.h"
#include "services/processors/dialogs/DialogAddText.h"

#include <new>

int CProcessorServiceAddText::Apply(CImage* image)
{
    return CProcessorAddText::ApplyOption(image, m_option);
}

int CProcessorServiceAddText::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogAddText>(owner, image);
}

IProcessorService* CProcessorServiceAddText::Clone()
{
    return new (std::nothrow) CProcessorServiceAddText(GetProcessor(), m_option);
}
