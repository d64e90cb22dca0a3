#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

class CImage;

namespace paint {

class CImageService;

// Pictures and icons of the paint library. Window thread only.

// The library's "Binary" resource id (in the current language, else the
// neutral one) decoded through the host's codecs: the format is detected from
// the first bytes and the image service decodes the data with that format's
// extension. False (image untouched) when the resource is missing, the format
// unknown, there is no image service or decoding fails.
bool DecodeResourcePicture(UINT id, CImage& image, CImageService* imageService);

// DecodeResourcePicture, then drawn at (0, 0) into a new bitmap of the
// picture's size over the system window colour. The bitmap is handed over in
// its owner rather than left selected into a device context, so no caller
// can destroy it while it is still selected. False leaves both untouched.
bool RenderResourcePicture(UINT id, CImageService* imageService, CGdiObject<HBITMAP>& bitmap, SIZE& size);

// The library's own icon id at its natural size (never a language pack's,
// which carries strings only); shared, never destroyed; null when missing.
HICON LoadPluginIcon(UINT id);

} // namespace paint
