#pragma once

#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveFolder.h"

namespace archive {

// A folder inside an archive, named by its own path component. Its location
// is an archive URI: "archive:///" + the archive's path + "?" + the folder's
// path inside the archive with "/" between components.
class CFolderDirectory final : public CArchiveFolder
{
public:
    explicit CFolderDirectory(const CString& name);
    ~CFolderDirectory() override;

    CString GetFullPath() const override;
};

} // namespace archive
