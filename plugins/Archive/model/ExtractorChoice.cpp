#include "base/core/Platform.h"

#include "plugins/Archive/model/ExtractorChoice.h"

#include "base/core/Result.h"
#include "plugins/Archive/model/RarExtractor.h"
#include "plugins/Archive/model/ZipExtractor.h"

namespace archive {

int CreateArchiveExtractor(const wchar_t* path, uint64_t maxEntrySize,
                           std::unique_ptr<CArchiveExtractor>& extractor)
{
    switch (GetArchiveFormat(path)) {
    case EArchiveFormat::Zip: {
        auto zip = std::make_unique<CZipExtractor>();
        zip->SetMaxEntrySize(maxEntrySize);
        extractor = std::move(zip);
        return 0;
    }
    case EArchiveFormat::Rar: {
        auto rar = std::make_unique<CRarExtractor>();
        rar->SetMaxEntrySize(maxEntrySize);
        extractor = std::move(rar);
        return 0;
    }
    case EArchiveFormat::None:
        break;
    }
    return kResultNotSupported;
}

} // namespace archive
