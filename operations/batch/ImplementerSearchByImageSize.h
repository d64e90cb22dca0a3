#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

// Reads the declared pixel size of each item's file and keeps the items
// whose size lies within the option's bounds (0: no bound). Files that
// cannot be read count as failed. It changes nothing: the matches are read
// with GetMatches afterwards.
class CImplementerSearchByImageSize : public CImplementerBatch
{
public:
    CImplementerSearchByImageSize() = default;
    void SetOption(const CSearchByImageSizeOption& option) { m_option = option; }
    const CSearchByImageSizeOption& GetOption() const { return m_option; }
    // The browse positions of the matching items, in item order.
    const std::vector<int>& GetMatches() const { return m_matches; }
    int GetMatchCount() const { return static_cast<int>(m_matches.size()); }

    static bool Matches(const CSearchByImageSizeOption& option, int width, int height);

protected:
    int Execute() override;

private:
    CSearchByImageSizeOption m_option;
    std::vector<int> m_matches;
};
