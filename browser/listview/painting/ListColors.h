#pragma once

#include "base/core/Platform.h"

// Colours the list view derives from its background, in hue, saturation and
// lightness on a 0..255 scale, hue and saturation kept.
// The 1-pixel frame of unselected thumbnails: 40 darker on a light
// background (lightness 128 or more), else 40 lighter.
COLORREF DeriveListFrameColor(COLORREF background);
// Captions of items neither selected nor hot: lightness 0 on a light
// background, lightness + 190 when it is below 66, else 255.
COLORREF DeriveListCaptionColor(COLORREF background);
// The lightness the two use, 0..255.
int GetListColorLightness(COLORREF color);
