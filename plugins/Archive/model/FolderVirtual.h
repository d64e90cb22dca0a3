#pragma once

#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveFolder.h"

namespace archive {

// A node that stands for no file: the model's root, whose children are the
// archives known. It finds a child by name through an index rather than a
// walk, as the root may hold every archive of the search folders.
class CFolderVirtual final : public CArchiveFolder
{
public:
    // name is the title shown for the node; the root takes it once, in the
    // language of the moment.
    explicit CFolderVirtual(const CString& name);
    ~CFolderVirtual() override;

    const CStringHashMap<int>* GetNameIndex() const override;

protected:
    CStringHashMap<int>* GetEditableNameIndex() override;

private:
    CStringHashMap<int> m_nameIndex{89};
};

} // namespace archive
