#include "base/core/Platform.h"

#include "services/imaging/EncodeRoutines.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/ImageRoutines.h"
#include "services/imaging/ImagingSettings.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

#include <cwchar>
#include <new>

const wchar_t* TargetExtension(const wchar_t* targetName)
{
    if (targetName == nullptr)
        return nullptr;
    const wchar_t* dot = wcsrchr(targetName, L'.');
    return dot != nullptr ? dot + 1 : targetName;
}

EncodeSettings ReadEncodeSettings(IServiceManager* manager)
{
    EncodeSettings settings;
    // Stored as a colour reference, 0x00BBGGRR; the encoders take opaque
    // 0xAARRGGBB.
    const uint32_t reference =
        static_cast<uint32_t>(ReadImagingSetting(manager, L"EncodingTransColor", 0xFFFFFF));
    settings.backgroundColor =
        0xFF000000u | ((reference & 0xFFu) << 16) | (reference & 0xFF00u) | ((reference >> 16) & 0xFFu);
    settings.quality =
        static_cast<uint32_t>(ReadImagingSetting(manager, L"EncodingQuality", 90)) & kEncodeQualityMask;
    settings.metadataFlags =
        EncodeMetadataFlagsFromExifSetting(ReadImagingSetting(manager, L"EncodingExif", 1));
    return settings;
}

int EncodeWithProvider(IImageData* data, const wchar_t* targetName, uint32_t backgroundColor,
                       uint32_t options, int32_t metadataFlags, IEncodeProvider* provider, IImageData* output,
                       IDataServiceController* controller)
{
    if (data == nullptr || targetName == nullptr || provider == nullptr || output == nullptr)
        return kResultFail;
    IEncodeService* rawWorker = nullptr;
    if (provider->CreateService(&rawWorker) == 0 || rawWorker == nullptr)
        return kResultNoWorker;
    CKnownPtr<IEncodeService> worker(rawWorker);
    if (controller != nullptr)
        worker->SetController(controller);
    CEncodeServiceParam param;
    param.source = data;
    param.extension = TargetExtension(targetName);
    param.backgroundColor = backgroundColor;
    param.options = options;
    param.metadataFlags = metadataFlags;
    param.destination = output;
    const int result = worker->Encode(&param);
    return result < 0 ? result : kResultOk;
}

int EncodeImageDataForName(IServiceManager* manager, IDataServiceController* controller, IImageData* data,
                           const wchar_t* targetName, uint32_t backgroundColor, uint32_t options,
                           int32_t metadataFlags, IImageData* output)
{
    if (manager == nullptr || data == nullptr || targetName == nullptr || output == nullptr)
        return kResultFail;
    IEncodeProvider* provider = manager->FindEncodeProvider(TargetExtension(targetName));
    if (provider == nullptr)
        return kResultNoEncodeProvider;
    return EncodeWithProvider(data, targetName, backgroundColor, options, metadataFlags, provider, output,
                              controller);
}

int EncodeImageDataDefault(IServiceManager* manager, IDataServiceController* controller, IImageData* data,
                           const wchar_t* targetName, IImageData* output)
{
    const EncodeSettings settings = ReadEncodeSettings(manager);
    return EncodeImageDataForName(manager, controller, data, targetName, settings.backgroundColor,
                                  settings.quality, settings.metadataFlags, output);
}

int ConvertImageData(IServiceManager* manager, IDecodeServiceController* decodeController,
                     IDataServiceController* encodeController, IImageData* data, const wchar_t* sourceName,
                     const wchar_t* targetName, IImageData* output)
{
    if (manager == nullptr || data == nullptr || sourceName == nullptr || targetName == nullptr ||
        output == nullptr)
        return kResultFail;
    IImage* rawImage = nullptr;
    const int decoded = DecodeImageData(manager, decodeController, nullptr, nullptr, nullptr,
                                        TargetExtension(sourceName), nullptr, 0, data, nullptr, &rawImage);
    if (decoded < 0)
        return decoded;
    CKnownPtr<IImage> image(rawImage);
    CKnownPtr<CImageDataMemory> memory(new (std::nothrow) CImageDataMemory);
    if (!memory || image->Save(memory.Get()) < 0)
        return kResultFail;
    image.Reset();
    if (!memory->Seek(0, 0, nullptr))
        return kResultFail;
    return EncodeImageDataDefault(manager, encodeController, memory.Get(), targetName, output);
}

int SaveImageToFile(IServiceManager* manager, IImage* image, const wchar_t* targetName, const wchar_t* path)
{
    if (image == nullptr || targetName == nullptr || path == nullptr)
        return kResultFail;
    CKnownPtr<CImageDataMemory> memory(new (std::nothrow) CImageDataMemory);
    if (!memory || image->Save(memory.Get()) < 0 || !memory->Seek(0, 0, nullptr))
        return kResultFail;
    CKnownPtr<CImageDataFile> file(new (std::nothrow) CImageDataFile);
    if (!file || !file->Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return kResultFail;
    const int result = EncodeImageDataDefault(manager, nullptr, memory.Get(), targetName, file.Get());
    file.Reset();
    if (result < 0)
        DeleteFileW(path);
    return result;
}
