#pragma once

#include "base/text/String.h"

// A name and a value, both texts; the element of CProperties.
class CNameValuePair
{
public:
    CNameValuePair() = default;
    CNameValuePair(const CString& name, const CString& value);
    CNameValuePair(const CNameValuePair& other);
    // Moves never allocate, so removing from the middle of a list cannot lose
    // a text to a failed allocation.
    CNameValuePair(CNameValuePair&& other) noexcept;
    virtual ~CNameValuePair();

    CNameValuePair& operator=(const CNameValuePair& other);
    CNameValuePair& operator=(CNameValuePair&& other) noexcept;

    const CString& GetName() const noexcept { return m_name; }
    const CString& GetValue() const noexcept { return m_value; }
    CString& GetName() noexcept { return m_name; }
    CString& GetValue() noexcept { return m_value; }
    void SetName(const CString& name);
    void SetValue(const CString& value);

private:
    CString m_name;
    CString m_value;
};
