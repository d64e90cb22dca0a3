#pragma once

#include "image/metadata/ImageAttributeInteger.h"

// An integer shown the way the attribute table gives for its id: with a unit
// ("640 pixels", "72 dpi") or as the word of an EXIF code ("Incandescent").
// An id the table does not list as a formatted integer shows the decimal
// text.
class CImageAttributeFormatedInteger : public CImageAttributeInteger
{
public:
    CImageAttributeFormatedInteger(int id, int32_t value);
    CImageAttributeFormatedInteger(const CImageAttributeFormatedInteger& other);

    // Built at each call; valid until the next call or the release.
    const wchar_t* GetText() override;

protected:
    ~CImageAttributeFormatedInteger() override;
};
