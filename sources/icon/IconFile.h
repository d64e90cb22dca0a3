#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CImageArray;
class IController;
class IDataProvider;
class IImageUpdate;
class IImageData;
class IServiceManager;
class Stream;

// Icon files read and rewritten as a whole. A rewrite goes to a temporary
// file beside the icon file, which then replaces it in one move, so the file
// is never left half written and no temporary file stays behind.

// The entries of the icon or cursor file at the stream's position: the
// header's count when the header is valid and the whole directory lies
// inside the stream, else 0. The stream is put back where it was.
int CountIconEntries(Stream* stream);

// The whole file's bytes through the manager's data provider for uri (the
// file itself when none answers), never through excluded (may be null): the
// caller's own provider. update (may be null) goes to that read. controller
// may be null; a data controller among them is the read's outer controller.
int ReadIconFileData(IServiceManager* manager, IController* controller, IDataProvider* excluded,
                     const wchar_t* uri, IImageUpdate* update, IImageData** data);

// Reads the file through the manager's data provider for its path (the file
// itself when none answers) and decodes every entry into images, in
// directory order. An empty file has no entries (0). The file's images are
// rewritten from this array, so an entry that does not decode fails the
// read (-25) rather than vanish from the file, and a cursor file, which the
// icon writer would strip of its hot spots, is refused (-7); -3 when
// controller cancels,
// -20 out of memory, a read failure as it comes. controller may be null.
int ReadIconFileImages(IServiceManager* manager, IController* controller, const wchar_t* path,
                       CImageArray& images);

// Writes the images, in order, as one icon file over path (see above): -1
// for a path without a folder or a temporary file that cannot be made, -9
// when it cannot be opened for writing, the codec's failure when writing
// fails, -16 when it cannot replace the icon file; 0.
int WriteIconFile(const wchar_t* path, const CImageArray& images);

// What the rewrite writes through: given the temporary file, the stream the
// codec writes to. Tests stand a failing stream in there; null (the
// default) writes the file itself. Answers the hook replaced.
using IconFileStreamHook = Stream* (*)(Stream* file);
IconFileStreamHook SetIconFileStreamHook(IconFileStreamHook hook);

// Turns request data into icon images: data of another format than "ico" is
// converted to icon data through the manager first. 0 with at least one
// image; the conversion's or the codec's failure, or -1 when nothing
// decoded.
int DecodeToIcons(IServiceManager* manager, IImageData* data, const wchar_t* format, CImageArray& images);

// The entry an update of the whole file replaces: the first one wider or
// higher than 255 pixels; else the deepest, then the largest, the earlier
// one winning a tie. -1 for an empty array.
int ChooseIconToReplace(const CImageArray& images);

// Appends every non-null image of added (which is emptied) after the file's
// images and rewrites the file. first receives the index of the first new
// image, count the new total. -1 when added holds no image; else a read or
// write failure, or 0.
int AppendIcons(IServiceManager* manager, IController* controller, const wchar_t* path, CImageArray& added,
                int* first, int* count);

// Removes the image at index and rewrites the file; countBefore receives
// the number of images before. -17 for an index outside the directory.
int DeleteIcon(IServiceManager* manager, IController* controller, const wchar_t* path, int index,
               int* countBefore);

// Replaces the image at *index (a negative index: the one
// ChooseIconToReplace picks, written back) with the one image the data
// decodes to, and rewrites the file. -1 unless the data gives exactly one
// image; -17 for an index outside the directory.
int ReplaceIcon(IServiceManager* manager, IController* controller, const wchar_t* path, IImageData* data,
                const wchar_t* format, int* index);
