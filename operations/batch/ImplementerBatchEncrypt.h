#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Enciphers (or deciphers) the image files of the option's folder in place,
// each through the base library's file cipher, which writes beside the file
// and replaces it only when all went well. Files already in the state asked
// for are skipped; a wrong password fails the file and changes nothing.
// Encrypting needs a password: without one the job answers -17 and touches
// nothing. Subfolders are walked when the option says so; links to other
// folders are not followed.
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
    void CollectFiles(const CString& folder, int depth, std::vector<CString>& files);

    CBatchEncryptOption m_option;
    int m_skipped = 0;
    int m_succeeded = 0;
};
