#pragma once

#include "base/text/String.h"
#include "image/metadata/ImageAttribute.h"

// A double value shown with four decimals. The formatted double derives from
// it and builds other texts on request.
class CImageAttributeDouble : public CImageAttribute
{
public:
    CImageAttributeDouble(int id, double value);
    CImageAttributeDouble(const CImageAttributeDouble& other);

    const void* GetValue() const override;
    uint32_t GetValueSize() const override;
    const wchar_t* GetText() override;
    // -1 when this value is smaller, 0 when equal, 1 otherwise (also when
    // either is not a number).
    int Compare(IAttribute* other) const override;
    // A plain double attribute with the id and value, also for the derived
    // class, so the clone shows the four-decimal text.
    IAttribute* Clone() const override;

    double GetDouble() const { return m_value; }

protected:
    ~CImageAttributeDouble() override;

    // The text GetText answers; the derived class formats into it.
    CString& GetTextBuffer() { return m_text; }

private:
    double m_value;
    CString m_text;
};
