#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"

namespace archive {

// The archive service's four file types, ".zip", ".rar", ".cbz" and ".cbr",
// each described as an archive file in the plug-in's language, offered for
// no association (flags 0) and with no format number (-1). Made anew for
// every request and owned by the caller.
class CEnumFileTypesArchive final : public CEnumBasic<IEnumFileTypes, IFileType, IID_IEnumFileTypes>
{
public:
    CEnumFileTypesArchive();

private:
    ~CEnumFileTypesArchive() override = default;
};

} // namespace archive
