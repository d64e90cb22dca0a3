#include "base/core/Platform.h"

#include "services/basic/JpegOrientation.h"

#include "image/raster/Image.h"

bool TurnUpright(CImage& image, int orientation)
{
    if (orientation < 2 || orientation > 8 || !image.IsValid())
        return false;
    switch (orientation) {
    case 2:
        return image.Mirror();
    case 3:
        return image.Rotate180();
    case 4:
        return image.FlipVertical();
    case 5:
        // A failed mirror after the turn would leave a half-done picture.
        return image.RotateRight() && image.Mirror();
    case 6:
        return image.RotateRight();
    case 7:
        return image.RotateLeft() && image.Mirror();
    case 8:
        return image.RotateLeft();
    default:
        return false;
    }
}
