#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Renames each item's file, in item order, to the name the option's
// renaming template makes of its old name, in its own folder. The template
// starts its serial numbers again at the start of the run, so a preview
// made before does not shift them. An item the template gives no name fails
// with -2; a new name that is not one plain file name, or that is taken,
// leaves the item as it is and counts as failed: nothing is ever replaced.
// Plain files are moved within their folder; other items are renamed by the
// storage provider of their address (-15 without one).
//
// Worker thread: Execute and below; the option is set before the start.
class CImplementerBatchRename : public CImplementerBatch
{
public:
    CImplementerBatchRename() = default;
    void SetOption(const CBatchRenameOption& option) { m_option = option; }
    const CBatchRenameOption& GetOption() const { return m_option; }

protected:
    int Execute() override;

private:
    int RenameItem(const CItemReference& item);
    // Items without a plain file: through the storage provider of their
    // address, which fills the change record.
    int RenameThroughStorage(const CItemReference& item, const CString& newName);

    CBatchRenameOption m_option;
};
