#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceRotate.h"

#include "services/processors/ProcessorRotate.h"
#include "services/processors/dialogs/DialogRotate.h"

#include <new>

int CProcessorServiceRotate::Apply(CImage* image)
{
    return CProcessorRotate::ApplyOption(image, m_option);
}

int CProcessorServiceRotate::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogRotate>(owner, image);
}

IProcessorService* CProcessorServiceRotate::Clone()
{
    return new (std::nothrow) CProcessorServiceRotate(GetProcessor(), m_option);
}
