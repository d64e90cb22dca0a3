#pragma once

#include "base/core/Platform.h"

#include "services/basic/dialogs/NewImageOptions.h"

class CImage;
class IServiceManager;

// What the new-file explorers start the new-image dialog from: no size yet,
// 24 bits per pixel on opaque white.
inline CNewImageOptions NewImageStartOptions()
{
    return CNewImageOptions{0, 0, 24, 0xFFFFFFFFu};
}

// A new image of the options' size and depth, filled with their background
// colour: 1-bit images get black and white, 4- and 8-bit images the standard
// palette, and a palette colour that is not fully opaque makes its nearest
// palette entry the transparent one. 24- and 32-bit images only get the
// fill. False for a size or depth the image cannot take.
bool CreateBlankImage(const CNewImageOptions& options, CImage& image);

// Creates the blank image and saves it to the path with the encoder of its
// extension. Failures are shown in error boxes through the explorer
// prompter: no encoder for the extension, an image that cannot be made, a
// save that fails. 1 when the file was written, else 0.
int CreateNewImageFile(IServiceManager* manager, const wchar_t* path, const CNewImageOptions& options);
