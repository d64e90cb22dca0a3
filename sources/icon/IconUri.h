#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Addresses of icon files and of the images inside them. An icon file is
// named by its plain path or by "icon:///" + path; image number N (from 1,
// in directory order) by "icon:///" + path + "?" + N + ".ico", whose part
// after "?" is the image part. Letters compare without case.

// The one test and splitter of these addresses. False for a null or empty
// text and for a text that neither begins with "icon" nor ends with "ico".
// An "icon" address with quick set is accepted at once, without looking at
// the file. Otherwise an "icon" address needs an empty authority (the three
// slashes), and the path, plain or taken from the address, must name an
// existing file with the extension "ico". path and imagePart (empty for a
// plain path) are written when given and the answer is true.
bool ParseIconUri(const wchar_t* uri, CString* path, CString* imagePart, bool quick);

// The image number of an image part: -1 when it is empty, its extension is
// not "ico" or nothing stands before the extension; 0 when that text holds
// anything but decimal digits or is too large; else its value.
int GetIconImageNumber(const wchar_t* imagePart);

// The address and display name (the file's title + "-" + N) of the image
// at a 0-based directory index.
CString MakeIconImageUri(const wchar_t* path, int index);
CString MakeIconImageName(const wchar_t* path, int index);
