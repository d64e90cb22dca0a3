#pragma once

#include "base/core/Platform.h"

#include "browser/filters/CompiledFilter.h"
#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

class CCryptoStreamHelper;

// Enciphers (or deciphers) the files of the option's folder whose type is
// listed (every file for an empty list) in place, each through the base
// library's file cipher, which writes beside the file ("enc" temporary file,
// the original's times kept) and replaces it only when all went well. The
// walk is depth-first: a folder's sub-folders, then its own files. Files
// already in the state asked for are skipped; a wrong password fails the
// file and changes nothing. Encrypting needs a password: without one the job
// answers -17 and touches nothing.
//
// Links never take the walk out of the tree: folders and files that are
// reparse points (junctions, symbolic links) are left alone, and the walk
// goes at most 32 folders deep.
//
// Worker thread: Execute and below; the option is set before the start.
class CImplementerBatchEncrypt : public CImplementerBatch
{
public:
    CImplementerBatchEncrypt() = default;
    void SetOption(const CBatchEncryptOption& option) { m_option = option; }
    const CBatchEncryptOption& GetOption() const { return m_option; }
    int GetSkippedCount() const { return m_skipped; }
    int GetSucceededCount() const { return m_succeeded; }

protected:
    int Execute() override;

private:
    // counting: only the total grows. -3 when stopped, else 0.
    int Walk(const CString& folder, int depth, bool counting);
    // 0, -4 skipped, -3 stopped, or the failure (counted and listed).
    int ProcessFile(const CString& path);

    CBatchEncryptOption m_option;
    CCompiledFilter m_filter;
    CCryptoStreamHelper* m_cipher = nullptr;
    int m_total = 0;
    int m_index = 0;
    int m_skipped = 0;
    int m_succeeded = 0;
};
