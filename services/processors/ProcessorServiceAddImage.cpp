#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceAddImage.h"

#include "services/processors/ProcessorAddImage.h"
#include "services/processors/dialogs/DialogAddImage.h"

#include <new>

int CProcessorServiceAddImage::Apply(CImage* image)
{
    return CProcessorAddImage::ApplyOption(image, m_option, GetServiceManager());
}

IServiceManager* CProcessorServiceAddImage::GetServiceManager()
{
    // Only CProcessorAddImage makes this service.
    auto* processor = static_cast<CProcessorAddImage*>(GetProcessor());
    return processor != nullptr ? processor->GetServiceManager() : nullptr;
}

int CProcessorServiceAddImage::ShowImageOptions(HWND owner, CImage* image)
{
    CDialogAddImage dialog(owner, this);
    dialog.SetEffectOption(m_option);
    dialog.SetImage(image);
    if (dialog.DoModal() != IDOK)
        return 0;
    m_option = dialog.GetEffectOption();
    return 1;
}

IProcessorService* CProcessorServiceAddImage::Clone()
{
    return new (std::nothrow) CProcessorServiceAddImage(GetProcessor(), m_option);
}
