#pragma once

#include "base/core/Platform.h"

// What sets one capture service's output apart from the others': a capture
// service (Clipboard, Window, Acquire) passes its profile to its
// COutputFormatSetting and, through it, to every CCaptureWriter its workers
// make; nothing else in the capture code knows which service it serves.
// The three profiles below are constant tables; a service holds a reference
// to one of them for its whole life.
struct CCaptureProfile
{
    // The service key, also its settings section under "Services".
    const wchar_t* key;
    // OutputFormat when the section has none: 0 JPEG, 1 BMP, 2 PNG.
    int defaultFormat;
    // The default file-name template: its string number and English text.
    UINT fileTemplateId;
    const wchar_t* fileTemplateText;
    // The base of the names "Clip1", "Clip2"... given when a template
    // renders to nothing.
    const wchar_t* fallbackBase;
    // The temporary files' prefix; the system uses its first three
    // characters.
    const wchar_t* tempPrefix;
    // The scheme of the items' URIs ("clipboard" for clipboard:///...).
    const wchar_t* scheme;
    // Whether the service keeps "TransparentBitmap" (and the dialog shows
    // the alpha check box): only the clipboard holds 32-bit bitmaps whose
    // fourth byte may be alpha.
    bool keepsTransparentBitmap;
};

extern const CCaptureProfile kClipboardCaptureProfile;
extern const CCaptureProfile kWindowCaptureProfile;
extern const CCaptureProfile kAcquireCaptureProfile;

// Output formats.
enum : int
{
    kCaptureJpeg = 0,
    kCaptureBmp = 1,
    kCapturePng = 2,
};
