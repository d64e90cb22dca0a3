#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceTwirl.h"

#include "services/processors/ProcessorTwirl.h"
#include "services/processors/dialogs/DialogTwirl.h"

#include <new>

int CProcessorServiceTwirl::Apply(CImage* image)
{
    return CProcessorTwirl::ApplyOption(image, m_option);
}

int CProcessorServiceTwirl::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogTwirl>(owner, image);
}

IProcessorService* CProcessorServiceTwirl::Clone()
{
    return new (std::nothrow) CProcessorServiceTwirl(GetProcessor(), m_option);
}
