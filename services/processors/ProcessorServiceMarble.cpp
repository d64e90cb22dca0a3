#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceMarble.h"

#include "services/processors/ProcessorMarble.h"
#include "services/processors/dialogs/DialogMarble.h"

#include <new>

int CProcessorServiceMarble::Apply(CImage* image)
{
    return CProcessorMarble::ApplyOption(image, m_option);
}

int CProcessorServiceMarble::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogMarble>(owner, image);
}

IProcessorService* CProcessorServiceMarble::Clone()
{
    return new (std::nothrow) CProcessorServiceMarble(GetProcessor(), m_option);
}
