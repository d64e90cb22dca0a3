#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceCaustics.h"

#include "services/processors/ProcessorCaustics.h"
#include "services/processors/dialogs/DialogCaustics.h"

#include <new>

int CProcessorServiceCaustics::Apply(CImage* image)
{
    return CProcessorCaustics::ApplyOption(image, m_option);
}

int CProcessorServiceCaustics::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogCaustics>(owner, image);
}

IProcessorService* CProcessorServiceCaustics::Clone()
{
    return new (std::nothrow) CProcessorServiceCaustics(GetProcessor(), m_option);
}
