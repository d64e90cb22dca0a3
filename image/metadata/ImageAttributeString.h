#pragma once

#include "base/text/String.h"
#include "image/metadata/ImageAttribute.h"

// A text value; its display text is the text itself.
class CImageAttributeString : public CImageAttribute
{
public:
    // A null text gives an empty one.
    CImageAttributeString(int id, const wchar_t* text);
    CImageAttributeString(const CImageAttributeString& other);

    const void* GetValue() const override;
    // The characters with their terminator, in bytes.
    uint32_t GetValueSize() const override;
    const wchar_t* GetText() override;
    // The sign of lstrcmpW of the two texts.
    int Compare(IAttribute* other) const override;
    IAttribute* Clone() const override;

protected:
    ~CImageAttributeString() override;

private:
    CString m_text;
};
