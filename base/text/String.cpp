#include "base/core/Platform.h"

#include "base/text/String.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

const wchar_t CString::s_emptyText[1] = {L'\0'};

namespace {

constexpr size_t kMaxGrowthStep = SIZE_MAX / 16;
// Far beyond any real text, and small enough that capacity + 1 code units can
// be sized in bytes without overflow.
constexpr size_t kMaxCapacity = (SIZE_MAX / sizeof(wchar_t)) / 4;

wchar_t* AllocateUnits(size_t units)
{
    if (units == 0 || units > kMaxCapacity + 1)
        return nullptr;
    return new (std::nothrow) wchar_t[units];
}

bool PointsInto(const wchar_t* p, const wchar_t* buffer, size_t units)
{
    auto address = reinterpret_cast<uintptr_t>(p);
    auto begin = reinterpret_cast<uintptr_t>(buffer);
    return buffer != nullptr && address >= begin && address < begin + units * sizeof(wchar_t);
}

size_t AddSaturated(size_t a, size_t b)
{
    return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

bool IsInvalidFileNameChar(wchar_t ch)
{
    switch (ch) {
    case L'"':
    case L'*':
    case L'/':
    case L':':
    case L'<':
    case L'>':
    case L'?':
    case L'\\':
    case L'|':
        return true;
    default:
        return false;
    }
}

// Reads a decimal number at *p, saturating instead of overflowing.
size_t ReadDecimal(const wchar_t*& p)
{
    size_t value = 0;
    while (*p >= L'0' && *p <= L'9') {
        size_t digit = static_cast<size_t>(*p - L'0');
        value = value > (SIZE_MAX - digit) / 10 ? SIZE_MAX : value * 10 + digit;
        ++p;
    }
    return value;
}

size_t TextItemSize(size_t length, size_t width, size_t precision)
{
    size_t size = length;
    if (precision != 0 && size > precision)
        size = precision;
    if (size < width)
        size = width;
    return size;
}

// The buffer size a wide printf call needs, estimated from one pass over the
// format with the arguments, so that most formats are written in one call.
// Every conversion that takes an argument consumes one of the right size
// here, also where the estimate of its output is poor ("ll", "E", "a"):
// reading a later "%s" argument from the wrong slot would dereference a
// number. The formatting itself is bounded and does not trust this figure.
size_t EstimateFormatSize(const wchar_t* format, va_list args)
{
    size_t total = 0;
    const wchar_t* p = format;
    while (*p != L'\0') {
        if (*p != L'%') {
            total = AddSaturated(total, 1);
            ++p;
            continue;
        }
        ++p;
        if (*p == L'%') {
            total = AddSaturated(total, 1);
            ++p;
            continue;
        }

        size_t width = 0;
        bool widthFromArgument = false;
        for (;; ++p) {
            if (*p == L'-' || *p == L'+' || *p == L'0' || *p == L' ') {
                continue;
            } else if (*p == L'#') {
                total = AddSaturated(total, 2);
            } else if (*p == L'*') {
                int w = va_arg(args, int);
                // A negative width is the '-' flag with the absolute value.
                width = w < 0 ? static_cast<size_t>(-static_cast<long long>(w)) : static_cast<size_t>(w);
                widthFromArgument = true;
            } else {
                break;
            }
        }
        if (!widthFromArgument)
            width = ReadDecimal(p);

        size_t precision = 0;
        if (*p == L'.') {
            ++p;
            if (*p == L'*') {
                int prec = va_arg(args, int);
                precision = prec < 0 ? 0 : static_cast<size_t>(prec); // negative: as if omitted
                ++p;
            } else {
                precision = ReadDecimal(p);
            }
        }

        bool is64 = false;
        bool narrow = false; // "h": 8-bit text or character
        bool wide = false;   // "l"/"w": UTF-16 text or character
        for (bool more = true; more;) {
            switch (*p) {
            case L'I':
                if (p[1] == L'6' && p[2] == L'4') {
                    is64 = true;
                    p += 3;
                } else if (p[1] == L'3' && p[2] == L'2') {
                    is64 = false;
                    p += 3;
                } else {
                    is64 = sizeof(void*) == 8; // pointer-sized
                    ++p;
                }
                break;
            case L'h':
                narrow = true;
                wide = false;
                ++p;
                break;
            case L'l':
            case L'w':
                if (wide && *p == L'l')
                    is64 = true; // "ll"
                wide = true;
                narrow = false;
                ++p;
                break;
            case L'z':
            case L'j':
            case L't':
                is64 = sizeof(size_t) == 8;
                ++p;
                break;
            case L'F':
            case L'N':
            case L'L':
                ++p;
                break;
            default:
                more = false;
                break;
            }
        }

        wchar_t conversion = *p;
        if (conversion == L'\0')
            break;
        ++p;

        switch (conversion) {
        case L'c':
        case L'C':
            (void)va_arg(args, int);
            total = AddSaturated(total, 2);
            break;
        case L's':
        case L'S': {
            // "s"/"ls" UTF-16, "S"/"hs"/"hS" 8-bit, "lS" UTF-16.
            bool eightBit = narrow || (conversion == L'S' && !wide);
            size_t length;
            if (eightBit) {
                const char* text = va_arg(args, const char*);
                // With a precision the text need not be terminated.
                length = text == nullptr  ? 6
                         : precision != 0 ? strnlen(text, precision)
                                          : std::strlen(text); // "(null)"
            } else {
                const wchar_t* text = va_arg(args, const wchar_t*);
                length = text == nullptr ? 6 : precision != 0 ? wcsnlen(text, precision) : std::wcslen(text);
            }
            if (length == 0)
                length = 1;
            total = AddSaturated(total, TextItemSize(length, width, precision));
            break;
        }
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            if (is64)
                (void)va_arg(args, long long);
            else
                (void)va_arg(args, int);
            total = AddSaturated(total, std::max<size_t>(32, AddSaturated(width, precision)));
            break;
        case L'p':
            (void)va_arg(args, void*);
            total = AddSaturated(total, std::max<size_t>(32, AddSaturated(width, precision)));
            break;
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            (void)va_arg(args, double);
            total = AddSaturated(total, std::max<size_t>(128, AddSaturated(width, precision)));
            break;
        case L'f':
            (void)va_arg(args, double);
            total = AddSaturated(total, std::max<size_t>(128, AddSaturated(312, precision)));
            break;
        case L'n':
            (void)va_arg(args, void*);
            break;
        default:
            break;
        }
    }
    return total;
}

} // namespace

CString::CString(const CString& other)
{
    if (other.m_data != nullptr)
        CopyFrom(other.m_data, std::wcslen(other.m_data));
}

CString::CString(CString&& other) noexcept
    : m_data(other.m_data), m_capacity(other.m_capacity), m_length(other.m_length),
      m_growthStep(other.m_growthStep)
{
    other.m_data = nullptr;
    other.m_capacity = 0;
    other.m_length = 0;
    other.m_growthStep = kInitialGrowthStep;
}

CString::CString(const wchar_t* text)
{
    if (text != nullptr)
        CopyFrom(text, std::wcslen(text));
}

CString::CString(const wchar_t* text, size_t start, size_t end)
{
    if (text == nullptr)
        return;
    size_t count = end - start;
    if (count == npos)
        count = std::wcslen(text + start);
    else if (end < start)
        return;
    CopyFrom(text + start, count);
}

CString::CString(const char* ansiText)
{
    if (ansiText == nullptr || ansiText[0] == '\0')
        return;
    size_t bytes = std::strlen(ansiText);
    if (bytes >= INT_MAX || !Grow(bytes))
        return;
    // One byte never becomes more than one UTF-16 code unit, so bytes + 1
    // units hold the text and its terminator.
    int written = MultiByteToWideChar(CP_ACP, 0, ansiText, -1, m_data, static_cast<int>(bytes + 1));
    if (written <= 0)
        written = 1;
    m_data[written - 1] = L'\0';
    m_length = std::wcslen(m_data);
}

CString::CString(int value)
{
    wchar_t digits[16];
    wchar_t* p = digits + 16;
    *--p = L'\0';
    // Work on the magnitude as unsigned so INT_MIN does not overflow.
    unsigned int magnitude =
        value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do {
        *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = L'-';
    CopyFrom(p, static_cast<size_t>(digits + 15 - p));
}

CString::CString(unsigned int value)
{
    wchar_t digits[16];
    wchar_t* p = digits + 16;
    *--p = L'\0';
    do {
        *--p = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    CopyFrom(p, static_cast<size_t>(digits + 15 - p));
}

CString::~CString()
{
    Free();
}

void CString::Free() noexcept
{
    delete[] m_data;
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
}

void CString::SetEmpty() noexcept
{
    m_length = 0;
    if (m_data != nullptr)
        m_data[0] = L'\0';
}

// Replaces the text by count code units of text, reusing the buffer when it
// is large enough and allocating exactly otherwise. text may point into this
// string's own buffer. On allocation failure the string ends up empty without
// a buffer.
bool CString::CopyFrom(const wchar_t* text, size_t count)
{
    if (m_data != nullptr && m_capacity != 0 && m_capacity >= count) {
        std::wmemmove(m_data, text, count);
        m_data[count] = L'\0';
        m_length = count;
        return true;
    }
    if (m_data == nullptr && count == 0)
        return true; // nothing to hold; stay without a buffer
    wchar_t* buffer = AllocateUnits(count + 1);
    if (buffer == nullptr) {
        Free();
        return false;
    }
    std::wmemcpy(buffer, text, count);
    buffer[count] = L'\0';
    Free();
    m_data = buffer;
    m_capacity = count;
    m_length = count;
    return true;
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        CopyFrom(other.GetText(), std::wcslen(other.GetText()));
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        Free();
        m_data = other.m_data;
        m_capacity = other.m_capacity;
        m_length = other.m_length;
        m_growthStep = other.m_growthStep;
        other.m_data = nullptr;
        other.m_capacity = 0;
        other.m_length = 0;
        other.m_growthStep = kInitialGrowthStep;
    }
    return *this;
}

CString& CString::Assign(const wchar_t* text, size_t count)
{
    if (text == nullptr)
        count = 0;
    else if (count == npos)
        count = std::wcslen(text);
    CopyFrom(text != nullptr ? text : s_emptyText, count);
    return *this;
}

// The growth rule: double the step until six steps cover the need, then
// allocate the need plus one step. On failure nothing changes, not even the
// step.
bool CString::Grow(size_t needed)
{
    size_t step = m_growthStep;
    while (step * 6 < needed) {
        if (step > kMaxGrowthStep)
            return false;
        step *= 2;
    }
    size_t capacity = AddSaturated(needed, step);
    if (capacity < m_length)
        capacity = m_length;
    wchar_t* buffer = AllocateUnits(AddSaturated(capacity, 1));
    if (buffer == nullptr)
        return false;
    if (m_data != nullptr)
        std::wmemcpy(buffer, m_data, m_length);
    buffer[m_length] = L'\0';
    delete[] m_data;
    m_data = buffer;
    m_capacity = capacity;
    m_growthStep = step;
    return true;
}

bool CString::Reserve(size_t n)
{
    if (m_data != nullptr && n <= m_capacity)
        return true;
    return Grow(n);
}

CString& CString::Append(const wchar_t* text, size_t count, wchar_t separator)
{
    if (text == nullptr)
        return *this;
    if (count == npos)
        count = std::wcslen(text);
    size_t separatorLength = (m_length != 0 && separator != 0) ? 1 : 0;
    size_t newLength = AddSaturated(AddSaturated(m_length, separatorLength), count);
    if (newLength == SIZE_MAX)
        return *this;
    if (newLength + 1 >= m_capacity) {
        // text may lie in our own buffer, which growing frees.
        bool inside = PointsInto(text, m_data, m_capacity + 1);
        size_t offset = inside ? static_cast<size_t>(text - m_data) : 0;
        if (!Grow(newLength))
            return *this;
        if (inside)
            text = m_data + offset;
    }
    if (separatorLength != 0)
        m_data[m_length++] = separator;
    std::wmemmove(m_data + m_length, text, count);
    m_length += count;
    m_data[m_length] = L'\0';
    return *this;
}

CString& CString::AppendChar(wchar_t ch)
{
    if (m_length + 2 >= m_capacity && !Grow(m_length + 1))
        return *this;
    m_data[m_length++] = ch;
    m_data[m_length] = L'\0';
    return *this;
}

const wchar_t* CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const wchar_t* text = FormatV(format, args);
    va_end(args);
    return text;
}

const wchar_t* CString::FormatV(const wchar_t* format, va_list args)
{
    if (format == nullptr || format[0] == L'\0') {
        SetEmpty();
        return GetText();
    }

    va_list scan;
    va_copy(scan, args);
    size_t estimate = EstimateFormatSize(format, scan);
    va_end(scan);

    if ((m_data == nullptr || estimate > m_capacity) && !Grow(estimate))
        return GetText();

    // msvcrt's _vsnwprintf writes at most count units and answers -1 when
    // the output did not fit (without a terminator when it filled the
    // buffer exactly), so a format the estimate underrates is cut off
    // rather than written past the buffer; it is then measured and
    // formatted once more into a buffer of the right size. The terminator
    // is checked as well as the count: Wine's msvcrt answers a small
    // non-negative count when the padding of a "%300c" runs out of room.
    for (int attempt = 0; attempt < 2; ++attempt) {
        va_list pass;
        va_copy(pass, args);
        int written = _vsnwprintf(m_data, m_capacity + 1, format, pass);
        va_end(pass);
        if (written >= 0 && static_cast<size_t>(written) <= m_capacity && m_data[written] == L'\0') {
            m_length = std::wcslen(m_data);
            return m_data;
        }
        // The buffer holds a partial, possibly unterminated result.
        SetEmpty();
        if (attempt != 0)
            break;
        va_copy(pass, args);
        int needed = _vscwprintf(format, pass);
        va_end(pass);
        if (needed < 0 || !Grow(static_cast<size_t>(needed)))
            break;
    }
    return GetText();
}

const wchar_t* CString::SetUtf8(const char* bytes, size_t count)
{
    if (bytes == nullptr || count == 0) {
        SetEmpty();
        return GetText();
    }
    if (count != npos && count > INT_MAX)
        return GetText();
    int sourceCount = count == npos ? -1 : static_cast<int>(count);
    int units = MultiByteToWideChar(CP_UTF8, 0, bytes, sourceCount, nullptr, 0);
    if (units <= 0) {
        SetEmpty();
        return GetText();
    }
    size_t needed = static_cast<size_t>(units) + 1;
    if ((m_data == nullptr || needed > m_capacity) && !Grow(needed))
        return GetText();
    int written =
        MultiByteToWideChar(CP_UTF8, 0, bytes, sourceCount, m_data, static_cast<int>(m_capacity + 1));
    if (written <= 0)
        written = 0;
    m_data[written] = L'\0';
    m_length = std::wcslen(m_data);
    return m_data;
}

char* CString::ToMultiByte() const
{
    const wchar_t* text = GetText();
    if (m_length >= INT_MAX)
        return nullptr;
    int units = static_cast<int>(m_length + 1);
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return nullptr;
    char* result = static_cast<char*>(std::malloc(static_cast<size_t>(bytes)));
    if (result == nullptr)
        return nullptr;
    int written = WideCharToMultiByte(CP_ACP, 0, text, units, result, bytes, nullptr, nullptr);
    result[written > 0 ? written - 1 : 0] = '\0';
    return result;
}

int CString::Replace(const wchar_t* pattern, const wchar_t* replacement)
{
    if (m_length == 0 || pattern == nullptr)
        return 0;
    if (replacement == nullptr)
        replacement = s_emptyText;
    // Texts taken from this string's own buffer would change under our feet.
    CString patternCopy;
    CString replacementCopy;
    if (PointsInto(pattern, m_data, m_capacity + 1)) {
        patternCopy.Assign(pattern);
        pattern = patternCopy.GetText();
    }
    if (PointsInto(replacement, m_data, m_capacity + 1)) {
        replacementCopy.Assign(replacement);
        replacement = replacementCopy.GetText();
    }
    size_t patternLength = std::wcslen(pattern);
    size_t replacementLength = std::wcslen(replacement);

    int replaced = 0;
    size_t from = 0;
    while (from < m_length) {
        const wchar_t* found = std::wcsstr(m_data + from, pattern);
        if (found == nullptr)
            break;
        size_t index = static_cast<size_t>(found - m_data);

        // Make room before removing anything, so running out of memory stops
        // with the text still whole.
        size_t lengthAfterDelete = patternLength == 0 ? index : m_length - patternLength;
        size_t newLength = AddSaturated(lengthAfterDelete, replacementLength);
        if (newLength == SIZE_MAX)
            break;
        if (newLength + 1 >= m_capacity && !Grow(newLength))
            break;

        Delete(index, patternLength);
        std::wmemmove(m_data + index + replacementLength, m_data + index, m_length - index + 1);
        std::wmemcpy(m_data + index, replacement, replacementLength);
        m_length += replacementLength;
        ++replaced;

        from = index + replacementLength;
    }
    return replaced;
}

CString& CString::Delete(size_t index, size_t count)
{
    if (m_data == nullptr || index >= m_length)
        return *this;
    // count < length - index is index + count < length without the overflow
    // a count of npos would cause.
    if (count >= 1 && count < m_length - index) {
        std::wmemmove(m_data + index, m_data + index + count, m_length - index - count + 1);
        m_length -= count;
    } else {
        m_data[index] = L'\0';
        m_length = index;
    }
    return *this;
}

CString CString::Mid(size_t index, size_t count) const
{
    CString result;
    if (index >= m_length)
        return result;
    if (count > m_length - index)
        count = m_length - index;
    wchar_t* buffer = AllocateUnits(count + 1);
    if (buffer == nullptr)
        return result;
    std::wmemcpy(buffer, m_data + index, count);
    buffer[count] = L'\0';
    result.m_data = buffer;
    result.m_capacity = count;
    result.m_length = std::wcslen(buffer);
    return result;
}

bool CString::IsValidFileName() const
{
    if (m_length == 0)
        return false;
    for (size_t i = 0; i < m_length; ++i) {
        if (IsInvalidFileNameChar(m_data[i]))
            return false;
    }
    return true;
}

bool CString::MakeValidFileName()
{
    if (m_length == 0)
        return false;
    for (size_t i = 0; i < m_length; ++i) {
        if (IsInvalidFileNameChar(m_data[i]))
            m_data[i] = L'_';
    }
    return true;
}

bool operator==(const CString& a, const CString& b) noexcept
{
    return a.m_length == b.m_length && std::wmemcmp(a.GetText(), b.GetText(), a.m_length) == 0;
}

bool operator==(const CString& a, const wchar_t* b) noexcept
{
    return std::wcscmp(a.GetText(), b != nullptr ? b : CString::s_emptyText) == 0;
}
