#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The clipboard's locations: "clipboard://" kind "/" name template "/"
// format "/" flags, such as clipboard:///Clip-<$date>-<00>/png/alpha. The
// kind (the authority) is empty, "image" or "text"; the name template is a
// renaming template; the format is "jpg", "jpeg", "bmp" or "png"; the flags
// are "alpha" or "non-alpha". An element that is empty or says something
// else leaves the capture settings' value. Functions of any thread.

// The capture formats, as the capture settings number them.
enum ClipboardCaptureFormat : int
{
    kClipboardFormatJpeg = 0,
    kClipboardFormatBmp = 1,
    kClipboardFormatPng = 2,
};

// The one test and splitter of clipboard locations, used by the source
// provider, the watch and the cached-file providers. True when the scheme is
// "clipboard" (in any case); with quick nothing more is looked at. Otherwise
// the authority must also be empty, "image" or "text"; kind then receives it
// lowercased, and path the part after the "/" that ends it, without one
// trailing "/" (ParseCaptureUri). The outputs may be null.
bool ParseClipboardUri(const wchar_t* uri, CString* kind, CString* path, bool quick);

// What the path of a clipboard location asks for: the name template (empty:
// the settings' one), the format (-1: the settings' one) and whether a 32-bit
// bitmap keeps its alpha (-1: the settings say).
struct CClipboardUriElements
{
    CString nameTemplate;
    int format = -1;
    int alpha = -1;
};

// Splits a path that ParseClipboardUri gave at "/"; elements past the flags
// are ignored.
void SplitClipboardPath(const wchar_t* path, CClipboardUriElements& elements);
