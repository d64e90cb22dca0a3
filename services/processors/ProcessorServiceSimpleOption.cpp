#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceSimpleOption.h"

#include "services/processors/ProcessorSimpleOptionBase.h"
#include "services/processors/dialogs/DialogSimpleOptionProcessor.h"

#include <new>

int CProcessorServiceSimpleOption::Apply(CImage* image)
{
    CProcessorSimpleOptionBase* processor = m_option.GetProcessor();
    if (image == nullptr || processor == nullptr)
        return 0;
    return processor->Apply(image, m_option);
}

int CProcessorServiceSimpleOption::ShowImageOptions(HWND owner, CImage* image)
{
    CDialogSimpleOptionProcessor dialog(owner, m_option);
    dialog.SetImage(image);
    if (dialog.DoModal() != IDOK)
        return 0;
    m_option = dialog.GetOption();
    return 1;
}

IProcessorService* CProcessorServiceSimpleOption::Clone()
{
    return new (std::nothrow) CProcessorServiceSimpleOption(GetProcessor(), m_option);
}
