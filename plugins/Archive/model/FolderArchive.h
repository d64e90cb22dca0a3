#pragma once

#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveFolder.h"

namespace archive {

// An archive file in the model. Its identity is the file's full path as the
// caller wrote it, which is also its location; it shows the file name.
class CFolderArchive final : public CArchiveFolder
{
public:
    explicit CFolderArchive(const CString& path);
    ~CFolderArchive() override;

    const CString& GetName() const override;

private:
    CString m_displayName;
};

} // namespace archive
