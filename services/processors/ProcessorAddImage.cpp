#include "base/core/Platform.h"

#include "services/processors/ProcessorAddImage.h"

#include "base/core/KnownPtr.h"
#include "image/interface/ImageInterfaces.h"
#include "image/layered/VqdImageDecoder.h"
#include "image/raster/Image.h"
#include "services/model/ServiceManager.h"
#include "services/processors/BoxPlacement.h"
#include "services/processors/ProcessorServiceAddImage.h"
#include "services/processors/options/AddImageOption.h"

#include <new>

namespace {

// The part after the last dot of the name (not of a folder); empty for none.
CString ExtensionOf(const CString& path)
{
    const wchar_t* text = path.GetText();
    const wchar_t* dot = nullptr;
    for (const wchar_t* at = text; *at != L'\0'; ++at) {
        if (*at == L'.')
            dot = at;
        else if (*at == L'\\' || *at == L'/')
            dot = nullptr;
    }
    return CString(dot != nullptr ? dot + 1 : L"");
}

bool IsFile(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.GetText());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool LoadOverlay(IServiceManager* manager, const CString& path, CImage& overlay)
{
    if (path.IsEmpty() || !IsFile(path) || manager == nullptr)
        return false;
    IImage* loaded = nullptr;
    if (manager->LoadImage(nullptr, nullptr, path.GetText(), nullptr, ExtensionOf(path).GetText(), nullptr,
                           &loaded) < 0 ||
        loaded == nullptr)
        return false;
    const CKnownPtr<IImage> image(loaded);
    return CVqdImageDecoder::ImageToCImage(image.Get(), &overlay) && overlay.IsValid();
}

} // namespace

IProcessorService* CProcessorAddImage::NewService()
{
    return new (std::nothrow) CProcessorServiceAddImage(this, CAddImageOption());
}

IServiceManager* CProcessorAddImage::GetServiceManager()
{
    IProcessorProvider* provider = GetProvider();
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

int CProcessorAddImage::ApplyOption(CImage* image, const CAddImageOption& option, IServiceManager* manager)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    CImage overlay;
    if (!LoadOverlay(manager, option.GetFileName(), overlay))
        return 0;
    const RECT box = PlaceOverlayBox(option, image->GetWidth(), image->GetHeight(), overlay.GetSize());
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return 1;
    return image->BlendImage(overlay, box.left, box.top, option.GetOpacity()) ? 1 : 0;
}
