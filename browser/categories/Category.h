#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// A named destination folder with a one-character shortcut: a digit "0" to
// "9", an upper-case letter "A" to "Z" or empty for none. The id is a GUID
// text naming the category's settings key.
class CCategory
{
public:
    CCategory() = default;
    CCategory(const CCategory& other) = default;
    CCategory& operator=(const CCategory& other) = default;
    virtual ~CCategory();

    const CString& GetId() const { return m_id; }
    void SetId(const wchar_t* id) { m_id = id != nullptr ? id : L""; }
    const CString& GetName() const { return m_name; }
    void SetName(const wchar_t* name) { m_name = name != nullptr ? name : L""; }
    const CString& GetPath() const { return m_path; }
    void SetPath(const wchar_t* path) { m_path = path != nullptr ? path : L""; }
    const CString& GetKey() const { return m_key; }
    void SetKey(const wchar_t* key) { m_key = key != nullptr ? key : L""; }

    // All four fields equal, each compared exactly.
    bool IsEqual(const CCategory& other) const;

private:
    CString m_id;
    CString m_name;
    CString m_path;
    CString m_key;
};
