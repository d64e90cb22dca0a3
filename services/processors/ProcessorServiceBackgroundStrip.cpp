#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBackgroundStrip.h"

#include "services/processors/ProcessorBackgroundStrip.h"
#include "services/processors/dialogs/DialogBackgroundStrip.h"

#include <new>

int CProcessorServiceBackgroundStrip::Apply(CImage* image)
{
    return CProcessorBackgroundStrip::ApplyOption(image, m_option);
}

int CProcessorServiceBackgroundStrip::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogBackgroundStrip>(owner, image);
}

IProcessorService* CProcessorServiceBackgroundStrip::Clone()
{
    return new (std::nothrow) CProcessorServiceBackgroundStrip(GetProcessor(), m_option);
}
