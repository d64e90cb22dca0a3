#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Renames each item's file by the option's pattern in its own folder. A new
// name that is not one plain file name, or that is taken, leaves the item as
// it is and counts as failed; nothing is ever replaced.
class CImplementerBatchRename : public CImplementerBatch
{
public:
    CImplementerBatchRename() = default;
    void SetOption(const CBatchRenameOption& option) { m_option = option; }
    const CBatchRenameOption& GetOption() const { return m_option; }

    // The pattern applied to one old title with the counter, without the
    // extension; false when the pattern is empty or too long.
    static bool ExpandPattern(const wchar_t* pattern, const wchar_t* title, long long counter, CString& name);

protected:
    int Execute() override;

private:
    int RenameItem(const CItemReference& item, long long counter);

    CBatchRenameOption m_option;
};
