#pragma once

#include "image/metadata/ImageAttributeDouble.h"

// A double shown the way the attribute table gives for its id, with its unit
// ("35.0 mm", "F/2.8"). Exposure times of at most half a second also show
// their reciprocal ("0.004 s (1/250)"), and a negative subject distance reads
// "Infinite". An id the table does not list as a formatted double shows the
// four-decimal text.
class CImageAttributeFormatedDouble : public CImageAttributeDouble
{
public:
    CImageAttributeFormatedDouble(int id, double value);
    CImageAttributeFormatedDouble(const CImageAttributeFormatedDouble& other);

    // Built at each call; valid until the next call or the release.
    const wchar_t* GetText() override;

protected:
    ~CImageAttributeFormatedDouble() override;
};
