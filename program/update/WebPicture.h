#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>

class IImage;
class Stream;

// The update service's background picture: bytes from the network, so only
// the two formats the service publishes are read, each by its own codec,
// chosen by the file's signature bytes and never by the address's extension
// or by another decoder's guess.

enum class EWebPictureKind
{
    kNone,
    kPng,
    kJpeg,
};

// The format the first bytes announce: the PNG signature (89 50 4E 47 0D 0A
// 1A 0A) or the JPEG start of image followed by a marker (FF D8 FF).
EWebPictureKind SniffWebPicture(const uint8_t* bytes, size_t size);

// Decodes stream from its start as a PNG or JPEG picture; null for any other
// format or one that does not decode (a file cut short in its header among
// them). The caller owns the picture.
IImage* DecodeWebPicture(Stream* stream);
