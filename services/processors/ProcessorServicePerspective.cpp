#include "base/core/Platform.h"

#include "services/processors/ProcessorServicePerspective.h"

#include "services/processors/ProcessorPerspective.h"
#include "services/processors/dialogs/DialogPerspective.h"

#include <new>

int CProcessorServicePerspective::Apply(CImage* image)
{
    return CProcessorPerspective::ApplyOption(image, m_option);
}

int CProcessorServicePerspective::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogPerspective>(owner, image);
}

IProcessorService* CProcessorServicePerspective::Clone()
{
    return new (std::nothrow) CProcessorServicePerspective(GetProcessor(), m_option);
}
