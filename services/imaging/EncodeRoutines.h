#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class IEncodeProvider;
class IImage;
class IImageData;
class IDataServiceController;
class IDecodeServiceController;
class IServiceManager;

// Encoding image data for a target name with the user's encoding settings.
// The source is the image model's frame container at its start; the output
// receives the encoded file. A target name is an extension or a file name,
// whose text after the last dot is taken. Results are the system's codes:
// -13 without an encode provider, -18 when it makes no worker, else the
// worker's.

// The settings "EncodingTransColor" (a colour reference, turned into opaque
// blue-green-red-alpha), "EncodingQuality" and "EncodingExif".
struct EncodeSettings
{
    uint32_t backgroundColor = 0xFFFFFFFFu;
    uint32_t quality = 90;
    int32_t metadataFlags = 0;
};
EncodeSettings ReadEncodeSettings(IServiceManager* manager);

int EncodeImageDataDefault(IServiceManager* manager, IDataServiceController* controller, IImageData* data,
                           const wchar_t* targetName, IImageData* output);
int EncodeImageDataForName(IServiceManager* manager, IDataServiceController* controller, IImageData* data,
                           const wchar_t* targetName, uint32_t backgroundColor, uint32_t options,
                           int32_t metadataFlags, IImageData* output);
// Fills the 48-byte encode request and runs one worker of the provider.
int EncodeWithProvider(IImageData* data, const wchar_t* targetName, uint32_t backgroundColor,
                       uint32_t options, int32_t metadataFlags, IEncodeProvider* provider, IImageData* output,
                       IDataServiceController* controller);
// Decodes data as sourceName's type, saves the image as a frame container in
// memory and encodes that for targetName with the settings; -1 when the
// image cannot be saved.
int ConvertImageData(IServiceManager* manager, IDecodeServiceController* decodeController,
                     IDataServiceController* encodeController, IImageData* data, const wchar_t* sourceName,
                     const wchar_t* targetName, IImageData* output);
// Creates the file (no sharing, always anew) and encodes the image into it
// with the settings; -1 when it cannot be created. A failed encode deletes
// the file again, so no half-written file stands under the name.
int SaveImageToFile(IServiceManager* manager, IImage* image, const wchar_t* targetName, const wchar_t* path);
// The extension part of a target name.
const wchar_t* TargetExtension(const wchar_t* targetName);
