#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

// One named value of the XML key store's tree: an integer (type 0), a text
// (type 1) or a block of bytes (type 2). Sizes are in bytes: 4 for an
// integer, (length + 1) * 2 for a text with its terminating zero.
class CDataValue
{
public:
    explicit CDataValue(const CString& name) : m_name(name) {}
    virtual ~CDataValue() = default;

    CDataValue(const CDataValue&) = delete;
    CDataValue& operator=(const CDataValue&) = delete;

    virtual int GetType() const = 0;
    virtual int GetSize() const = 0;
    // Without a buffer, stores the size and answers 1. With one, copies the
    // bytes when *size gives room for them (1), else stores the size needed
    // and answers 0.
    virtual int GetData(void* buffer, int* size) const = 0;
    // Replaces the content; 0 for null data or a size the type cannot take.
    virtual int SetData(const void* data, int size) = 0;

    const CString& GetName() const { return m_name; }

    // A new value of a store type (0, 1 or 2) with empty content; null for
    // any other type.
    static std::unique_ptr<CDataValue> Create(int type, const CString& name);

private:
    CString m_name;
};

class CDataIntegerValue : public CDataValue
{
public:
    using CDataValue::CDataValue;

    int GetType() const override;
    int GetSize() const override;
    int GetData(void* buffer, int* size) const override;
    // Exactly 4 bytes.
    int SetData(const void* data, int size) override;

    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }

private:
    int m_value = 0;
};

class CDataStringValue : public CDataValue
{
public:
    using CDataValue::CDataValue;

    int GetType() const override;
    int GetSize() const override;
    int GetData(void* buffer, int* size) const override;
    // size / 2 code units, up to the first zero among them: registry texts
    // arrive with their terminator, which must not become part of the text.
    int SetData(const void* data, int size) override;

    const CString& GetValue() const { return m_value; }
    void SetValue(const wchar_t* value) { m_value = value; }

private:
    CString m_value;
};

class CDataBinaryValue : public CDataValue
{
public:
    using CDataValue::CDataValue;

    int GetType() const override;
    int GetSize() const override;
    int GetData(void* buffer, int* size) const override;
    int SetData(const void* data, int size) override;

    const std::vector<uint8_t>& GetValue() const { return m_bytes; }
    std::vector<uint8_t>& GetValue() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
