#include "base/core/Platform.h"

#include "base/net/Url.h"

#include "base/system/SystemLibraries.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr DWORD kCreateUrlStartLength = 260;
constexpr int kComponentCount = 6;

// Escape classes of the ASCII characters that are not copied in every mode.
enum class CharClass
{
    Copy,
    Escape,
    SubDelimiter,
};

CharClass ClassOf(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return CharClass::Copy;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
        return CharClass::Copy;
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return CharClass::SubDelimiter;
    default:
        return CharClass::Escape;
    }
}

bool KeepsSubDelimiter(int mode, unsigned char c)
{
    switch (mode) {
    case 0:
        return false;
    case 1:
        return true;
    case 2:
        return c != '&' && c != '+' && c != '=';
    default:
        return c != '&' && c != '+';
    }
}

// The bytes a UTF-8 sequence starting with lead holds in all, or 0 when lead
// cannot start one (a continuation byte, or F8 to FF, which no UTF-8 form
// uses).
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC0 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    return 0;
}

void AppendEscape(CString& text, unsigned char c)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    text.AppendChar(L'%');
    text.AppendChar(kHex[c >> 4]);
    text.AppendChar(kHex[c & 0x0F]);
}

// A component for URL_COMPONENTSW: the text and its length. Wine writes an
// empty user name or password given as an empty text as "http://:@host", so
// those two are left out when empty (optional); the others are always passed,
// as Wine reads the scheme text without checking it for null.
void SetComponent(const CString& text, bool optional, LPWSTR* pointer, DWORD* length)
{
    if ((optional && text.IsEmpty()) || text.GetLength() > MAXDWORD) {
        *pointer = nullptr;
        *length = 0;
        return;
    }
    *pointer = const_cast<LPWSTR>(text.GetText());
    *length = static_cast<DWORD>(text.GetLength());
}

// What the system wrote into a component buffer of capacity characters: the
// length it reported, never more than the buffer holds and never past a NUL
// (a refused text leaves the lengths at the buffer sizes with nothing written).
void TakeComponent(CString& text, const wchar_t* buffer, DWORD reported, size_t capacity)
{
    const size_t limit = reported < capacity ? reported : capacity;
    text.Assign(buffer, wcsnlen(buffer, limit));
}

} // namespace

CUrl::CUrl(const wchar_t* url)
{
    CrackUrl(url, 0);
}

bool CUrl::CrackUrl(const wchar_t* text, DWORD flags)
{
    if (text == nullptr || text[0] == L'\0')
        return false;
    const size_t length = wcslen(text);
    // Every component gets a buffer as long as the whole text, so none can be
    // cut; all six share one zeroed block. The system takes 32-bit lengths.
    const size_t capacity = length + 1;
    if (capacity >= MAXDWORD || capacity > SIZE_MAX / sizeof(wchar_t) / kComponentCount)
        return false;
    wchar_t* block = static_cast<wchar_t*>(calloc(capacity * kComponentCount, sizeof(wchar_t)));
    if (block == nullptr)
        return false;
    wchar_t* buffers[kComponentCount];
    for (int i = 0; i < kComponentCount; ++i)
        buffers[i] = block + capacity * i;

    URL_COMPONENTSW components{};
    components.dwStructSize = sizeof(components);
    const DWORD size = static_cast<DWORD>(capacity);
    components.lpszScheme = buffers[0];
    components.dwSchemeLength = size;
    components.lpszHostName = buffers[1];
    components.dwHostNameLength = size;
    components.lpszUserName = buffers[2];
    components.dwUserNameLength = size;
    components.lpszPassword = buffers[3];
    components.dwPasswordLength = size;
    components.lpszUrlPath = buffers[4];
    components.dwUrlPathLength = size;
    components.lpszExtraInfo = buffers[5];
    components.dwExtraInfoLength = size;

    const BOOL ok = syslib::InternetCrackUrlW(text, 0, flags, &components);
    const DWORD error = GetLastError();

    m_schemeNumber = components.nScheme;
    m_port = components.nPort;
    TakeComponent(m_scheme, buffers[0], components.dwSchemeLength, capacity);
    TakeComponent(m_hostName, buffers[1], components.dwHostNameLength, capacity);
    TakeComponent(m_userName, buffers[2], components.dwUserNameLength, capacity);
    TakeComponent(m_password, buffers[3], components.dwPasswordLength, capacity);
    TakeComponent(m_urlPath, buffers[4], components.dwUrlPathLength, capacity);
    TakeComponent(m_extraInfo, buffers[5], components.dwExtraInfoLength, capacity);

    // The block may hold the password.
    SecureZeroMemory(block, capacity * kComponentCount * sizeof(wchar_t));
    free(block);
    SetLastError(error);
    return ok != FALSE;
}

bool CUrl::CreateUrl(CString& url, DWORD flags) const
{
    URL_COMPONENTSW components{};
    components.dwStructSize = sizeof(components);
    SetComponent(m_scheme, false, &components.lpszScheme, &components.dwSchemeLength);
    SetComponent(m_hostName, false, &components.lpszHostName, &components.dwHostNameLength);
    SetComponent(m_userName, true, &components.lpszUserName, &components.dwUserNameLength);
    SetComponent(m_password, true, &components.lpszPassword, &components.dwPasswordLength);
    SetComponent(m_urlPath, false, &components.lpszUrlPath, &components.dwUrlPathLength);
    SetComponent(m_extraInfo, false, &components.lpszExtraInfo, &components.dwExtraInfoLength);
    components.nScheme = static_cast<INTERNET_SCHEME>(m_schemeNumber);
    components.nPort = m_port;

    wchar_t start[kCreateUrlStartLength];
    DWORD length = kCreateUrlStartLength;
    if (syslib::InternetCreateUrlW(&components, flags, start, &length)) {
        if (length == 0 || length >= kCreateUrlStartLength)
            return false;
        url.Assign(start, wcsnlen(start, length));
        return !url.IsEmpty();
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;

    // The reported size is in bytes on Windows and Wine alike; taking it as a
    // count of characters only over-allocates. The second call keeps the
    // caller's flags, so a long URL is built by the same rules as a short one.
    const size_t capacity = static_cast<size_t>(length) + 1;
    wchar_t* buffer = static_cast<wchar_t*>(calloc(capacity, sizeof(wchar_t)));
    if (buffer == nullptr)
        return false;
    DWORD bufferLength = capacity >= MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
    bool ok = syslib::InternetCreateUrlW(&components, flags, buffer, &bufferLength) != FALSE;
    if (ok) {
        const size_t written = wcsnlen(buffer, bufferLength < capacity ? bufferLength : capacity);
        ok = written > 0;
        if (ok)
            url.Assign(buffer, written);
    }
    free(buffer);
    return ok;
}

void CUrl::SetScheme(const CString& scheme)
{
    if (&scheme != &m_scheme)
        m_scheme = scheme;
}

void CUrl::SetHostName(const CString& hostName)
{
    if (&hostName != &m_hostName)
        m_hostName = hostName;
}

void CUrl::SetUserName(const CString& userName)
{
    if (&userName != &m_userName)
        m_userName = userName;
}

void CUrl::SetPassword(const CString& password)
{
    if (&password != &m_password)
        m_password = password;
}

void CUrl::SetUrlPath(const CString& urlPath)
{
    if (&urlPath != &m_urlPath)
        m_urlPath = urlPath;
}

void CUrl::SetExtraInfo(const CString& extraInfo)
{
    if (&extraInfo != &m_extraInfo)
        m_extraInfo = extraInfo;
}

bool CUrl::Escape(const CString& source, CString& out, int mode)
{
    if (source.IsEmpty()) {
        out.Assign(L"");
        return true;
    }
    if (mode < 0 || mode > 3)
        return false;
    if (source.GetLength() > INT_MAX)
        return false;
    const int units = static_cast<int>(source.GetLength());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, source.GetText(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return false;
    char* utf8 = static_cast<char*>(malloc(static_cast<size_t>(bytes)));
    if (utf8 == nullptr)
        return false;
    const int written =
        WideCharToMultiByte(CP_UTF8, 0, source.GetText(), units, utf8, bytes, nullptr, nullptr);
    const bool ok = written == bytes && EscapeUtf8(utf8, static_cast<size_t>(bytes), out, mode);
    free(utf8);
    return ok;
}

bool CUrl::EscapeUtf8(const char* bytes, size_t count, CString& out, int mode)
{
    if (bytes == nullptr || count == 0) {
        out.Assign(L"");
        return true;
    }
    if (mode < 0 || mode > 3)
        return false;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    // At most three characters per byte; reserved at once, so no append below
    // can fail and cut the result short.
    CString escaped;
    if (count > SIZE_MAX / 3 - 1 || !escaped.Reserve(count * 3))
        return false;
    size_t i = 0;
    while (i < count) {
        const unsigned char c = in[i];
        if (c < 0x80) {
            const CharClass cls = ClassOf(c);
            if (cls == CharClass::Copy || (cls == CharClass::SubDelimiter && KeepsSubDelimiter(mode, c)))
                escaped.AppendChar(static_cast<wchar_t>(c));
            else
                AppendEscape(escaped, c);
            ++i;
            continue;
        }
        const size_t sequence = SequenceLength(c);
        if (sequence == 0) {
            ++i;
            continue;
        }
        if (sequence > count - i)
            break;
        for (size_t k = 0; k < sequence; ++k)
            AppendEscape(escaped, in[i + k]);
        i += sequence;
    }
    out = static_cast<CString&&>(escaped);
    return true;
}

bool CUrl::Unescape(const CString& source, CString& out)
{
    if (source.GetLength() < 2) {
        if (&source != &out)
            out = source;
        return true;
    }
    wchar_t probe[1] = {};
    DWORD length = 1;
    if (syslib::InternetCanonicalizeUrlW(source.GetText(), probe, &length, ICU_NO_ENCODE | ICU_DECODE))
        return false;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    const size_t capacity = static_cast<size_t>(length) + 1;
    if (capacity >= MAXDWORD)
        return false;
    wchar_t* buffer = static_cast<wchar_t*>(calloc(capacity, sizeof(wchar_t)));
    if (buffer == nullptr)
        return false;
    DWORD bufferLength = static_cast<DWORD>(capacity);
    const bool ok = syslib::InternetCanonicalizeUrlW(source.GetText(), buffer, &bufferLength,
                                                     ICU_NO_ENCODE | ICU_DECODE) != FALSE;
    if (ok)
        out.Assign(buffer, wcsnlen(buffer, bufferLength < capacity ? bufferLength : capacity));
    free(buffer);
    return ok;
}

bool IsWebLink(const wchar_t* address)
{
    if (address == nullptr)
        return false;
    const size_t scheme = _wcsnicmp(address, L"http://", 7) == 0    ? 7
                          : _wcsnicmp(address, L"https://", 8) == 0 ? 8
                                                                    : 0;
    if (scheme == 0 || address[scheme] == L'\0' || address[scheme] == L'/')
        return false;
    // Control characters and blanks would let the text be read as more than
    // one argument by whatever opens it.
    for (const wchar_t* at = address; *at != L'\0'; ++at) {
        if (*at <= 32 || *at == L'"')
            return false;
    }
    return true;
}
