#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CAddImageOption;
class CImage;
class IServiceManager;

// "Add Image": listed under the top level; applying it shows its options first.
class CProcessorAddImage final : public CProcessorBase
{
public:
    explicit CProcessorAddImage(IProcessorProvider* provider) : CProcessorBase(provider) {}

    UINT GetNameId() const override { return 1681; }
    UINT GetCategoryId() const override { return 0; }
    UINT GetIconId() const override { return 257; }
    int GetCommandStyle() override { return 1; }
    int GetCommandIndex() override { return 1; }
    // A service with the default options.
    IProcessorService* NewService() override;
    // The service manager of the service that owns the provider; null when
    // there is none (a processor made without a provider, say).
    IServiceManager* GetServiceManager();

    // The overlay file read through manager's decoders (by the extension of
    // its path), placed by the record's alignment and margins and blended
    // onto image at the record's opacity, clipped at the image's edges. 0
    // with the image as it was when the file is missing or cannot be read
    // or decoded, or without a manager; a box under a pixel answers 1.
    static int ApplyOption(CImage* image, const CAddImageOption& option, IServiceManager* manager);
};
