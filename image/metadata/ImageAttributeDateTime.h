#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "image/metadata/ImageAttribute.h"

#include <cstdint>

// A moment kept as a UTC FILETIME and shown in the current time zone as
// "2009/07/15 18:30:05".
class CImageAttributeDateTime : public CImageAttribute
{
public:
    // time: the FILETIME (UTC) as one 64-bit value.
    CImageAttributeDateTime(int id, uint64_t time);
    CImageAttributeDateTime(const CImageAttributeDateTime& other);

    // The FILETIME.
    const void* GetValue() const override;
    uint32_t GetValueSize() const override;
    // Built at construction; empty for a time the system cannot convert.
    const wchar_t* GetText() override;
    // CompareFileTime of the two moments.
    int Compare(IAttribute* other) const override;
    IAttribute* Clone() const override;

    const FILETIME& GetFileTime() const { return m_time; }

protected:
    ~CImageAttributeDateTime() override;

private:
    FILETIME m_time;
    CString m_text;
};
