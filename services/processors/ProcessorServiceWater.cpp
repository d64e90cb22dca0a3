#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceWater.h"

#include "services/processors/ProcessorWater.h"
#include "services/processors/dialogs/DialogWater.h"

#include <new>

int CProcessorServiceWater::Apply(CImage* image)
{
    return CProcessorWater::ApplyOption(image, m_option);
}

int CProcessorServiceWater::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogWater>(owner, image);
}

IProcessorService* CProcessorServiceWater::Clone()
{
    return new (std::nothrow) CProcessorServiceWater(GetProcessor(), m_option);
}
