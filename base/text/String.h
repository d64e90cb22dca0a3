#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// The UTF-16 string value used throughout the program.
//
// A string owns at most one heap buffer of capacity + 1 code units from the
// array allocator, NUL-terminated. A string that has never held text has no
// buffer at all; its readers then get one shared, read-only empty literal, so
// GetText never returns null. Copies and assignments are deep and allocate
// exactly (stored strings carry no slack); appends grow by the growth step,
// which starts at 64 and doubles whenever one growth would need more than six
// steps, so long strings built piece by piece reallocate rarely. There is no
// reference count and no inline buffer.
//
// Allocation failure is a value: growing operations leave the text unchanged
// (Reserve answers false), copies end up empty. Nothing here throws or locks;
// one string is used by one thread at a time.
class CString
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kInitialGrowthStep = 64;

    constexpr CString() noexcept = default;
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const wchar_t* text);
    // The code units [start, end) of text. end - start == npos (start 0,
    // end npos) takes the text from start up to its terminator.
    CString(const wchar_t* text, size_t start, size_t end);
    // Converts from the ANSI code page.
    explicit CString(const char* ansiText);
    explicit CString(int value);
    explicit CString(unsigned int value);
    virtual ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* text) { return Assign(text); }

    // Replaces the text by count code units of text (npos: up to the
    // terminator; null text: empty). Reuses a large enough buffer, otherwise
    // allocates exactly.
    CString& Assign(const wchar_t* text, size_t count = npos);

    // Appends count code units of text (npos: up to the terminator), preceded
    // by separator when the string is not empty and separator is not 0. A
    // null text changes nothing.
    CString& Append(const wchar_t* text, size_t count = npos, wchar_t separator = 0);
    CString& AppendChar(wchar_t ch);

    // Grows the buffer by the growth rule so it holds at least n code units,
    // keeping the text. Never shrinks.
    bool Reserve(size_t n);

    // printf-style formatting with the C library's wide conventions ("%s" is
    // a UTF-16 text, "%S" an 8-bit text); replaces the text and returns it.
    const wchar_t* Format(const wchar_t* format, ...);
    const wchar_t* FormatV(const wchar_t* format, va_list args);

    // Replaces the text by the UTF-8 bytes converted to UTF-16 (invalid
    // sequences become U+FFFD). count npos: up to the first 0 byte.
    const wchar_t* SetUtf8(const char* bytes, size_t count = npos);

    // A new NUL-terminated copy in the ANSI code page from malloc; the caller
    // frees it with free. Null when memory runs out.
    char* ToMultiByte() const;

    // Replaces every occurrence of pattern, left to right; answers how many.
    int Replace(const wchar_t* pattern, const wchar_t* replacement);
    // Removes count code units at index; a range reaching the end (or count
    // 0) cuts the text at index.
    CString& Delete(size_t index, size_t count);
    // count code units from index; npos or a count past the end means to the
    // end.
    CString Mid(size_t index, size_t count = npos) const;

    // False for an empty name or one holding any of " * / : < > ? \ |.
    bool IsValidFileName() const;
    // Replaces each of those characters by '_'; false for an empty string.
    bool MakeValidFileName();

    const wchar_t* GetText() const noexcept { return m_data != nullptr ? m_data : s_emptyText; }
    operator const wchar_t*() const noexcept { return GetText(); }
    wchar_t operator[](size_t index) const noexcept { return GetText()[index]; }

    size_t GetLength() const noexcept { return m_length; }
    size_t GetCapacity() const noexcept { return m_capacity; }
    size_t GetGrowthStep() const noexcept { return m_growthStep; }
    bool IsEmpty() const noexcept { return m_length == 0; }

    CString& operator+=(const CString& other) { return Append(other.GetText(), other.GetLength()); }
    CString& operator+=(const wchar_t* text) { return Append(text); }
    CString& operator+=(wchar_t ch) { return AppendChar(ch); }

    // Exact, code unit by code unit. A null text compares as the empty text.
    friend bool operator==(const CString& a, const CString& b) noexcept;
    friend bool operator==(const CString& a, const wchar_t* b) noexcept;

protected:
    // Wraps a static literal without copying it; only CConstantString uses
    // this, and it forgets the pointer again before the destructor runs.
    struct LiteralTag
    {};
    constexpr CString(const wchar_t* literal, LiteralTag) noexcept
        : m_data(const_cast<wchar_t*>(literal)), m_capacity(std::char_traits<wchar_t>::length(literal)),
          m_length(m_capacity)
    {}
    void ForgetBuffer() noexcept
    {
        m_data = nullptr;
        m_capacity = 0;
        m_length = 0;
    }

private:
    bool Grow(size_t needed);
    bool CopyFrom(const wchar_t* text, size_t count);
    void Free() noexcept;
    void SetEmpty() noexcept;

    static const wchar_t s_emptyText[1];

    wchar_t* m_data = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
    size_t m_growthStep = kInitialGrowthStep;
};
