#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The crop board's texts by string number: from the program's language
// module when it has them, else the built-in English. Formats are checked
// against the built-in ones, so a module's text never reads other arguments
// than the crop board passes. Window thread.
enum CropboardTextId : UINT
{
    kCropboardCaptionText = 271,
    kCropboardSelectionText = 1685,
    kCropboardGridText = 1949,
    kCropboardImageSizeText = 1950,
    kCropboardZoomText = 1951,
    kCropboardPresetText = 1952,
};

bool LoadCropboardText(UINT id, CString& text);
// A format of the crop board, checked against the built-in one.
CString LoadCropboardFormat(UINT id);
