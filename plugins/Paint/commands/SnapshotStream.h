#pragma once

#include "base/core/Platform.h"

class CImage;
class Stream;

namespace paint {

// How commands put their pixels into the history's stream: each picture as
// a layered container of one raw frame (opacity in its frame header, name
// and visibility in its metadata block), alone or behind a u32 length
// (little-endian) when more follows.
//
// The stream is outside data when read back: a length is checked against
// what the stream holds before anything is read, and a container that does
// not decode answers false, never a crash.

// The container at the stream's position.
bool WriteSnapshot(Stream* stream, CImage& image);
// The container from the stream's position to its end, frame 0 into image.
bool ReadSnapshot(Stream* stream, CImage& image);

// u32 length, then the container; length 0 and nothing after it for an image
// without pixels (null included). The stream must be able to seek back.
bool WriteSizedSnapshot(Stream* stream, CImage* image);
// Reads a length and exactly that many bytes, leaving the stream at the
// byte after them. A length of 0 gives an image without pixels (empty set).
// False for a length past the stream's end or a container that does not
// decode; image is then unchanged.
bool ReadSizedSnapshot(Stream* stream, CImage& image, bool& empty);

} // namespace paint
