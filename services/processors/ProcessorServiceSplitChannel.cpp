#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceSplitChannel.h"

#include "services/processors/ProcessorSplitChannel.h"
#include "services/processors/dialogs/DialogSplitChannel.h"

#include <new>

int CProcessorServiceSplitChannel::Apply(CImage* image)
{
    return CProcessorSplitChannel::ApplyOption(image, m_option);
}

int CProcessorServiceSplitChannel::ShowImageOptions(HWND owner, CImage* image)
{
    return RunOptionsDialog<CDialogSplitChannel>(owner, image);
}

IProcessorService* CProcessorServiceSplitChannel::Clone()
{
    return new (std::nothrow) CProcessorServiceSplitChannel(GetProcessor(), m_option);
}
