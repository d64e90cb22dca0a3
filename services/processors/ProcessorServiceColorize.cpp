#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceColorize.h"

#include "services/processors/ProcessorColorize.h"
#include "services/processors/dialogs/DialogColorize.h"

#include <new>

int CProcessorServiceColorize::Apply(CImage* image)
{
    return CProcessorColorize::ApplyOption(image, m_option);
}

int CProcessorServiceColorize::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogColorize>(owner, image);
}

IProcessorService* CProcessorServiceColorize::Clone()
{
    return new (std::nothrow) CProcessorServiceColorize(GetProcessor(), m_option);
}
