#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Converts each item's file into the option's format, into the target folder
// or beside the item. The new file never replaces its own source while it is
// written; with the replace action an item converted onto its own name (the
// same format, the same folder) is rewritten in place and its change record
// says so. A taken name is skipped, replaced or given a free name by the
// conflict action; skipped items count as failed.
class CImplementerBatchConvert : public CImplementerBatch
{
public:
    CImplementerBatchConvert() = default;
    void SetOption(const CBatchConvertOption& option) { m_option = option; }
    const CBatchConvertOption& GetOption() const { return m_option; }
    // The files written, in item order.
    const std::vector<CString>& GetWrittenFiles() const { return m_written; }

protected:
    int Execute() override;

private:
    int ConvertItem(const CItemReference& item);

    CBatchConvertOption m_option;
    std::vector<CString> m_written;
};
