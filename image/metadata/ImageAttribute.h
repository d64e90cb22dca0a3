#pragma once

// The attribute classes: the common base and one class per value type.

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/metadata/Attribute.h"

#include <cstdint>

// The common part of the attribute implementations: the id and the type.
// The value, its text, comparison and cloning belong to the derived classes.
class CImageAttribute : public IAttribute
{
public:
    // Answers 1 for IID_IKnown and IID_IAttribute without taking a
    // reference; otherwise 0, leaving *object untouched. object may be null.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the attribute.
    void Release() override;
    int GetId() const override { return m_id; }
    int GetType() const override { return m_type; }

protected:
    CImageAttribute(int id, int type) : m_id(id), m_type(type) {}
    CImageAttribute(const CImageAttribute& other) = default;
    CImageAttribute& operator=(const CImageAttribute&) = delete;
    ~CImageAttribute() override = default;

    // The other attribute's value when it holds the type and at least size
    // bytes; null otherwise, so that a foreign attribute with a short or
    // missing value is never read past its end.
    const void* GetComparableValue(const IAttribute* other, uint32_t size) const;

private:
    int m_id;
    int m_type;
};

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

// A double shown the way the attribute table gives for its id, with its unit
// ("35.0 mm", "F/2.8"). Exposure times of at most half a second also show
// their reciprocal ("0.004 s (1/250)"), and a negative subject distance reads
// "Infinite". An id the table does not list as a formatted double shows the
// four-decimal text.
class CImageAttributeFormatedDouble : public CImageAttributeDouble
{
public:
    CImageAttributeFormatedDouble(int id, double value);
    CImageAttributeFormatedDouble(const CImageAttributeFormatedDouble& other);

    // Built at each call; valid until the next call or the release.
    const wchar_t* GetText() override;

protected:
    ~CImageAttributeFormatedDouble() override;
};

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

// Bytes with no display text (the histograms). The owner fills the stream by
// reserving room, writing the bytes and setting its size, or with SetBytes.
class CImageAttributeBinary : public CImageAttribute
{
public:
    // Starts with an empty stream.
    explicit CImageAttributeBinary(int id);
    // Copies the other attribute's bytes; when memory runs out the copy is
    // empty (Clone then answers null).
    CImageAttributeBinary(const CImageAttributeBinary& other);

    // The stream's buffer.
    const void* GetValue() const override;
    // The stream's size.
    uint32_t GetValueSize() const override;
    // Always the empty text.
    const wchar_t* GetText() override;
    // Compares the identities of the two objects, not their bytes: 0 for the
    // same object, 1 when this one lies at the higher address, else -1.
    int Compare(IAttribute* other) const override;
    IAttribute* Clone() const override;

    CMemoryStream& GetStream() { return m_bytes; }
    // Replaces the bytes by a copy of size bytes at bytes, which must not lie
    // in this attribute's own buffer (growing it would move them). False (the
    // bytes unchanged) when memory runs out or bytes is null with a non-zero
    // size.
    bool SetBytes(const void* bytes, uint32_t size);

protected:
    ~CImageAttributeBinary() override;

private:
    // mutable: the stream's size and buffer are read through operations that
    // are not const, although reading them changes nothing.
    mutable CMemoryStream m_bytes;
};
