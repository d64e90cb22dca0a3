#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

#include <vector>

class CFileReplacer;

// Finds, in item order, the items whose pixel size fits the option's rule
// and, when any did and the run was not stopped, writes their addresses to
// the option's list file through the program's list writer (an existing
// list is replaced only by a whole new one; with no match it stays as it
// was). The size is the one the file's header declares, else the decoded
// picture's; items whose size cannot be found count as failed. It changes
// no item. Answers 0, -3 stopped, or -1 when the list could not be written.
//
// Worker thread: Execute and below; the option is set before the start.
class CImplementerSearchByImageSize : public CImplementerBatch
{
public:
    CImplementerSearchByImageSize() = default;
    void SetOption(const CSearchByImageSizeOption& option) { m_option = option; }
    const CSearchByImageSizeOption& GetOption() const { return m_option; }
    // The browse positions of the matching items, in item order.
    const std::vector<int>& GetMatches() const { return m_matches; }
    int GetMatchCount() const { return static_cast<int>(m_matches.size()); }
    // Lent; null: the program's default. Tests break the write with it.
    void SetListReplacer(CFileReplacer* replacer) { m_replacer = replacer; }

    // Whether a width x height picture fits the rule. The area rule compares
    // 64-bit products, so large pictures and limits cannot wrap.
    static bool Matches(const CImageSizeSearchOption& rule, int width, int height);

protected:
    int Execute() override;

private:
    int FindSize(const CItemReference& item, int& width, int& height);

    CSearchByImageSizeOption m_option;
    std::vector<int> m_matches;
    CFileReplacer* m_replacer = nullptr;
};
