#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

class CImage;

// Converts each item, in item order, into the option's format after the
// option's transformation, under its own title or a running-number name,
// into the target folder or on location. Items with a plain file are read
// and, into a plain folder in a format the codecs write, written through the
// codecs; any other item is read through its data provider and written
// through the storage provider of the target folder.
//
// A taken name is skipped, replaced or given a free name by the conflict
// action (a batch asks nothing; skipped items count as failed). The new file
// never replaces its own source while it is written: it goes beside under a
// temporary name first. On location the source counts as a taken name like
// any other (it is replaced only with the replace action), and without keep
// original it is removed only after its replacement stands. An item without
// a plain file is converted on location only into its own format and name,
// written over in its own storage, and only with the replace action.
//
// Worker thread: Execute and everything below it; the option and items are
// set on the main thread before the start.
class CImplementerBatchConvert : public CImplementerBatch
{
public:
    CImplementerBatchConvert() = default;
    void SetOption(const CBatchConvertOption& option) { m_option = option; }
    const CBatchConvertOption& GetOption() const { return m_option; }
    // The files written, in item order.
    const std::vector<CString>& GetWrittenFiles() const { return m_written; }

    // The prefix and the option's next index formatted with its leading
    // zeros; the index then grows by one.
    void MakeSequenceName(CString& name);

protected:
    int Execute() override;

private:
    int ConvertItem(const CItemReference& item);
    int ReadItemImage(const CItemReference& item, const CString& source, std::unique_ptr<CImage>& image);
    int WritePlainFile(const CItemReference& item, CImage& image, const CString& source,
                       const CString& folder, const CString& title);
    int WriteThroughStorage(const CItemReference& item, CImage& image, const CString& folder,
                            const CString& title);
    // On location for an item without a plain file: written over in its
    // own storage.
    int UpdateThroughStorage(const CItemReference& item, CImage& image);

    CBatchConvertOption m_option;
    // The worker's own clones of the option's processors.
    CProcessorServiceArray m_chain;
    std::vector<CString> m_written;
};
