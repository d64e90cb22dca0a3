#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceOption.h"
#include "services/processors/options/AddImageOption.h"

class IServiceManager;

// A configured "Add Image": its record, the effect of CProcessorAddImage and the
// dialog CDialogAddImage.
class CProcessorServiceAddImage final : public CProcessorServiceOption<CAddImageOption>
{
public:
    CProcessorServiceAddImage(IProcessor* processor, const CAddImageOption& option)
        : CProcessorServiceOption<CAddImageOption>(processor, option)
    {}

    using CProcessorServiceOption::Apply;
    int Apply(CImage* image) override;
    int ShowImageOptions(HWND owner, CImage* image) override;
    IProcessorService* Clone() override;
    // The manager the overlay and the open dialog's filter come through; null
    // without one.
    IServiceManager* GetServiceManager();

private:
    ~CProcessorServiceAddImage() override = default;
};
