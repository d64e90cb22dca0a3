#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>
#include <memory>

class CImage;
class CProcessorServiceArray;
class CTransformationSetting;
class Stream;

// The image files of the batch jobs, read and written through the codecs
// directly, so a job over plain files needs no service.

// Reads the file, whatever its name says (a TGA, which has no signature, by
// its extension). headerOnly: the declared size only. 0; -9 the file cannot
// be opened; -14 no codec reads it; the codec's negative result.
int DecodeImageFile(const wchar_t* path, bool headerOnly, std::unique_ptr<CImage>& image);

// DecodeImageFile over bytes at the stream's start; name (may be null) is
// only asked for its extension when the bytes carry no signature.
int DecodeImageStream(Stream* stream, const wchar_t* name, bool headerOnly, std::unique_ptr<CImage>& image);

// The setting's resize, rotation, flips and depth, then every processor of
// chain in order over the image as the program's frame container. 0, the
// failing step's result, or -1 for a processor that refused. The chain is
// the caller's own copy: processors are not shared across threads.
int TransformImage(const CTransformationSetting& setting, CProcessorServiceArray& chain, CImage& image);

// Whether a batch can write the format (the extension without the dot, any
// case): png, jpg, jpeg, bmp, gif, tga, webp.
bool IsBatchOutputFormat(const wchar_t* format);

// Writes the image in the format into path: the bytes go to a temporary file
// in the same folder first, which then takes the name, so a failed write
// never leaves a partial file and never harms what path held. replace: an
// existing file at path is replaced, else the write answers -6. 0; -13 for a
// format no encoder writes; -9 the temporary file cannot be made; -16 the
// rename failed; the encoder's negative result.
int EncodeImageFile(const CImage& image, const wchar_t* path, const wchar_t* format, int quality,
                    bool replace);

// Bytes EncodeImageFile may write into one file before its writes fail, as
// on a full disk; the previous limit. Tests stand in for a full disk with
// it; the program never sets it.
uint64_t SetBatchWriteLimit(uint64_t bytes);

// folder\title.extension, or with " (2)", " (3)", ... after the title, the
// first that names nothing; false when none up to 9999 is free.
bool MakeFreeFilePath(const wchar_t* folder, const wchar_t* title, const wchar_t* extension, CString& path);

// Extensions of the image files the encrypt job takes in a folder.
bool IsImageFileExtension(const wchar_t* extension);
