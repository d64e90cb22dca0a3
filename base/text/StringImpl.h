#pragma once

#include "base/core/Known.h"
#include "base/text/String.h"

// {4B9F6A14-CC5A-48AD-9A45-EF2B3A793BE0}
inline constexpr GUID IID_IString = {
    0x4B9F6A14, 0xCC5A, 0x48AD, {0x9A, 0x45, 0xEF, 0x2B, 0x3A, 0x79, 0x3B, 0xE0}};

// A string handed across a service or plug-in interface. Whoever creates it
// hands it on; the receiver owns it and ends it with Release.
// Slots: 0 QueryInterface, 1 Release, 2 GetString, 3 SetString, then the
// destructor.
class IString : public IKnown
{
public:
    // The text; never null.
    virtual const wchar_t* GetString() const = 0;
    // Copies text; null leaves the string as it was. Answers 0, or -20 when
    // the copy could not be allocated (the string is then empty).
    virtual int SetString(const wchar_t* text) = 0;

protected:
    virtual ~IString() = default;
};

class CStringImpl : public IString
{
public:
    CStringImpl() = default;
    explicit CStringImpl(const wchar_t* text) : m_string(text) {}

    // Answers 1 for IID_IKnown and IID_IString without taking a reference;
    // otherwise 0, leaving *object untouched. object may be null.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the object.
    void Release() override;
    const wchar_t* GetString() const override;
    int SetString(const wchar_t* text) override;

    const CString& GetValue() const { return m_string; }

protected:
    ~CStringImpl() override;

private:
    CString m_string;
};
