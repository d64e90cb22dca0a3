#pragma once

#include "image/metadata/ImageAttributeInteger.h"

// An integer read as yes or no (transparency, flash).
class CImageAttributeBoolean : public CImageAttributeInteger
{
public:
    CImageAttributeBoolean(int id, int32_t value);
    CImageAttributeBoolean(const CImageAttributeBoolean& other);

    // "Yes" for a non-zero value, "No" for 0, whatever the id.
    const wchar_t* GetText() override;

protected:
    ~CImageAttributeBoolean() override;
};
