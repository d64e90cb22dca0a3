#pragma once

#include "base/core/Platform.h"

class CAppContext;
class CImage;
class CImageController;
class IImage;
class IServiceManager;

// An item's picture written to a file (for the wallpaper) and an item made
// the desktop wallpaper. Main thread; each call shows the wait cursor while
// it works.

enum ImageFileTransform : int
{
    kWriteAsIs = 0,
    kWriteFitDesktop = 1,  // resized to fit the desktop, proportions kept
    kWriteFillDesktop = 2, // cropped to the desktop's proportions, then resized
};

// The image in the format of the path's extension; transforms 1 and 2 work on
// a copy. 0 or a negative code (-13 without an encoder for the extension).
int WriteImageToFile(IImage* image, const wchar_t* path, int transform);
// The picture, transformed in place, encoded into the path by its extension.
int EncodeImageToFile(CImage& picture, const wchar_t* path, int transform);
// The item's decoded full image held by the controller; -1 without one.
int WriteItemImageToFile(CImageController& controller, int index, const wchar_t* path, int transform);

// Command styles of the item wallpaper command: 0 centred, 1 tiled, 2
// stretched, 3 filled (cropped and resized, then centred), 4 fitted (resized,
// then centred). Writes the program's own wallpaper file and applies it
// through the settings facade, which remembers the user's wallpaper first.
// 0, -1 for an unknown style or when applying failed, else the write's code.
int SetItemAsWallpaper(CImageController& controller, int index, int commandStyle);

// The service manager whose encoders write the files: the program's by
// default. Tests give their own; null puts the program's back.
IServiceManager* SetImageFileManager(IServiceManager* manager);
// The settings facade that remembers the user's wallpaper: the program's by
// default; null puts it back.
CAppContext* SetImageFileSettings(CAppContext* settings);
