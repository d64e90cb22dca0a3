#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ItemInterfaces.h"

#include <cstdint>

// The item records the brush workers hand to the host: an image source for
// each brush found, and image updates for brushes that changed, moved or
// appeared. Brushes have no size of their own on disk and their pixel size
// is not read while listing, so their sources carry file size -1 and width
// and height 0; their times are the set file's.
//
// No state; any thread. The records belong to whoever receives them.

namespace quillset {

// Last-write and creation time of a brush-set file as the item records hold
// them (FILETIME as one 64-bit value); 0 for a time that cannot be read.
struct SBrushSetTimes
{
    uint64_t modified = 0;
    uint64_t created = 0;
};

SBrushSetTimes ReadBrushSetTimes(const wchar_t* setPath);

// A new image source for one brush, owned by provider (the source provider,
// also when the monitor reports the brush): uri and name as MakeBrushNames
// builds them, extension as format and type text. Null when memory runs
// out.
CKnownPtr<CImageSourceVirtualFile> CreateBrushSource(const wchar_t* uri, const wchar_t* name,
                                                     const wchar_t* extension, const SBrushSetTimes& times,
                                                     ISourceProvider* provider);

// A new update telling the host that the item known by the URI of brush
// oldIndex of the set is now brush newIndex: source URI the old URI, URI and
// name those of the new index, mask URI and name. Null when memory runs out.
CKnownPtr<CImageUpdate> MakeBrushUpdate(const wchar_t* setPath, int oldIndex, int newIndex);

// Fills update after brush index of the set was written (or, with
// wholeFile, after the set as a whole changed): the set file's last-write
// time, and for a brush also its URI, name, format and type text and file
// size -1. The mask is replaced: those fields plus the reload of the full
// image and the thumbnail. A null update is left alone.
void FillBrushUpdate(IImageUpdate* update, const wchar_t* setPath, int index, bool wholeFile);

} // namespace quillset
