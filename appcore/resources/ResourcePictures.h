#pragma once

#include "base/core/Platform.h"

#include <memory>

class CImage;
class CMemDC;
class IImage;
class IImageData;
class Stream;

// The program's larger pictures, kept as "Binary" resources in JPEG, PNG or
// the layered frame-container format and decoded on demand, the viewer's two
// cursors, and bitmaps of the clipboard and of windows turned into files.
// Window thread for the cursors and device contexts; the conversions run on
// any thread.

enum ResourcePictureId : UINT
{
    kDefaultBackgroundPicture = 149, // layered format: the updater's notifications
    kAboutPicture = 281,             // PNG, cut to kAboutPictureRect
    kBannerPicture = 283,            // JPEG: about box, wizards, list and update dialogs
    kWizardPicture1 = 284,
    kWizardPicture2 = 285,
    kHandCursor = 248,
    kItemCursor = 346,
};
inline constexpr RECT kAboutPictureRect{10, 30, 185, 88};

// The module whose resources are read; the executable's until set (a
// language module never carries pictures). Answers the previous one.
HMODULE SetPictureModule(HMODULE module);

// Decodes the binary resource; false when there is none or it is not a
// JPEG, PNG or layered picture that decodes.
bool LoadResourceImage(UINT id, std::unique_ptr<CImage>& image);
bool LoadDefaultBackgroundImage(std::unique_ptr<CImage>& image);
// The about picture moved into target and cut to kAboutPictureRect; false,
// target untouched, when it cannot be decoded or cut.
bool LoadAboutImage(CImage& target);
// Decodes the resource into a 24-bit surface of its size, transparent parts
// over the system window colour; false when it cannot be decoded or the
// surface cannot be made.
bool LoadBitmapIntoDC(UINT id, CMemDC& dc);

// The system's hand cursor, or the program's own when the system has none.
// Shared cursors: nobody destroys them.
HCURSOR LoadHandCursor();
HCURSOR LoadItemCursor();
// How the system's shared cursors are asked; a seam for a system without a
// hand cursor. Null puts LoadCursorW back; answers the previous loader.
using SystemCursorLoader = HCURSOR (*)(const wchar_t* id);
SystemCursorLoader SetSystemCursorLoader(SystemCursorLoader loader);

// A BMP file (or bare packed DIB) from bmp re-encoded into out: JPEG of
// quality 90 (32-bit pictures as 24-bit), or PNG keeping the alpha of an
// uncompressed 32-bit bitmap only with keepAlpha. -1 for a null stream, the
// bitmap reader's code when it refuses the input, else the encoder's.
int ConvertBmpToJpeg(Stream* out, Stream* bmp);
int ConvertBmpToPng(Stream* out, Stream* bmp, bool keepAlpha);
// A BMP file of the bitmap (read through the screen's context) or of a
// global block holding a packed DIB; 0 or -1.
int WriteBitmapAsBmp(Stream* out, HBITMAP bitmap);
int WriteDibAsBmp(Stream* out, HGLOBAL dib);
// Decodes the data's frame container into a new image object: one frame
// gives a simple image, several a multi-layer image. -1 for null data or
// output, else the decoder's code.
int SaveImageDataToPath(IImageData* data, IImage** image, uint32_t flags);
