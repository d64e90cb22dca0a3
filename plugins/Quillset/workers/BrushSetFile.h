#pragma once

#include "base/core/Platform.h"

class IController;
class IDataProvider;
class IImageData;
class IImageUpdate;
class IServiceManager;

namespace quillset {

// The whole bytes of a brush-set file, the way every brush worker reads a
// set: through the host's data provider for the path (a set inside an
// archive, say), never through excluded (the asking worker's own provider,
// may be null), and from the file itself when no provider reads it.
// controller (may be null) is the read's outer controller when it is a data
// controller; update (may be null) goes to that read. On success *data holds
// the bytes at their start and belongs to the caller. -1 for a null or empty
// path or a null out pointer; else the read's result.
int ReadBrushSetData(IServiceManager* manager, IController* controller, IDataProvider* excluded,
                     const wchar_t* path, IImageUpdate* update, IImageData** data);

} // namespace quillset
