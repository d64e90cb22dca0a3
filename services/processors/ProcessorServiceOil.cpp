#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOil.h"

#include "services/processors/ProcessorOil.h"
#include "services/processors/dialogs/DialogOil.h"

#include <new>

int CProcessorServiceOil::Apply(CImage* image)
{
    return CProcessorOil::ApplyOption(image, m_option);
}

int CProcessorServiceOil::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogOil>(owner, image);
}

IProcessorService* CProcessorServiceOil::Clone()
{
    return new (std::nothrow) CProcessorServiceOil(GetProcessor(), m_option);
}
