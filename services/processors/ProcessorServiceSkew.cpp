#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceSkew.h"

#include "services/processors/ProcessorSkew.h"
#include "services/processors/dialogs/DialogSkew.h"

#include <new>

int CProcessorServiceSkew::Apply(CImage* image)
{
    return CProcessorSkew::ApplyOption(image, m_option);
}

int CProcessorServiceSkew::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogSkew>(owner, image);
}

IProcessorService* CProcessorServiceSkew::Clone()
{
    return new (std::nothrow) CProcessorServiceSkew(GetProcessor(), m_option);
}
