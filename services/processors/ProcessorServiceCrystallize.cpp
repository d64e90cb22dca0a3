#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceCrystallize.h"

#include "services/processors/ProcessorCrystallize.h"
#include "services/processors/dialogs/DialogCrystallize.h"

#include <new>

int CProcessorServiceCrystallize::Apply(CImage* image)
{
    return CProcessorCrystallize::ApplyOption(image, m_option);
}

int CProcessorServiceCrystallize::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogCrystallize>(owner, image);
}

IProcessorService* CProcessorServiceCrystallize::Clone()
{
    return new (std::nothrow) CProcessorServiceCrystallize(GetProcessor(), m_option);
}
