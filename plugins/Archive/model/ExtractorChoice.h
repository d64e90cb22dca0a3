#pragma once

#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveExtractor.h"
#include "plugins/Archive/model/ArchiveLocation.h"

#include <cstdint>
#include <memory>

namespace archive {

// A new extractor for the archive at path, chosen by GetArchiveFormat, refusing entries above
// maxEntrySize. 0, or kResultNotSupported (nothing made) for a path whose
// extension is none of the four.
int CreateArchiveExtractor(const wchar_t* path, uint64_t maxEntrySize,
                           std::unique_ptr<CArchiveExtractor>& extractor);

} // namespace archive
