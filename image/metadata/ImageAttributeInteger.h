#pragma once

#include "base/text/String.h"
#include "image/metadata/ImageAttribute.h"

#include <cstdint>

// A 32-bit signed value shown in decimal. The boolean and formatted
// attributes derive from it and build other texts on request.
class CImageAttributeInteger : public CImageAttribute
{
public:
    CImageAttributeInteger(int id, int32_t value);
    CImageAttributeInteger(const CImageAttributeInteger& other);

    const void* GetValue() const override;
    uint32_t GetValueSize() const override;
    const wchar_t* GetText() override;
    int Compare(IAttribute* other) const override;
    // A plain integer attribute with the id and value, also for the derived
    // classes, so the clone shows the decimal text.
    IAttribute* Clone() const override;

    int32_t GetInteger() const { return m_value; }

protected:
    ~CImageAttributeInteger() override;

    // The text GetText answers; derived classes format into it.
    CString& GetTextBuffer() { return m_text; }

private:
    int32_t m_value;
    CString m_text;
};
