#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The locations of the capture services share one shape: scheme "://"
// authority "/" name template "/" format ["/" more], such as
// window://crop/Shot-<00>/bmp or acquire://Scanner 1/Picture-<00>/jpg. The
// name template is a renaming template, empty for the settings' one; the
// format is "jpg" or "jpeg", "bmp" or "png" in any case, anything else
// leaving the settings' one. Functions of any thread.

// True when the text begins with the scheme and splits into a URI whose
// scheme is that one (in any case); with quick nothing more is looked at.
// Otherwise authority receives the authority as written and path the part
// after the "/" that ends the authority, without one trailing "/". A leading
// "/" left in the path is an empty name template ("window:////jpg" asks for
// the settings' template in JPEG), so it stays. The outputs may be null.
bool ParseCaptureUri(const wchar_t* uri, const wchar_t* scheme, CString* authority, CString* path,
                     bool quick);

// The text with every letter lowercased, for the words of a location that
// count in any case.
CString LowerCaseUriWord(const wchar_t* text);

// What the path of a capture location asks for: the name template (empty:
// the settings' one) and the format (-1: the settings' one; 0 JPEG, 1 BMP,
// 2 PNG, as the capture settings number them).
struct CCaptureUriElements
{
    CString nameTemplate;
    int format = -1;
};
// Elements past the format are the service's own and are not looked at here.
void SplitCapturePath(const wchar_t* path, CCaptureUriElements& elements);
