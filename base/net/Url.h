#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <wininet.h>

#include <cstddef>

// An Internet URL split into its components by the WinINet URL functions:
// scheme (text and INTERNET_SCHEME number), host, port, user name, password,
// path and the extra information (query and fragment) that WinINet keeps
// apart from the path. A new object has empty texts and zero numbers.
//
// A value: copies are deep. Nothing here keeps state between calls; an
// object is used by one thread at a time.
class CUrl
{
public:
    CUrl() = default;
    // Cracks the text with flags 0; an address that does not crack leaves
    // what the system wrote (usually nothing) in the components.
    explicit CUrl(const wchar_t* url);

    // Splits text with InternetCrackUrlW and the caller's ICU_* flags. False
    // for a null or empty text (the components are not touched), for a text
    // too long for the system's 32-bit lengths, or when the system refuses
    // it; the components are still replaced by what the system wrote, which
    // for a refused text is normally nothing.
    bool CrackUrl(const wchar_t* text, DWORD flags);
    // Rebuilds the URL from the components with InternetCreateUrlW. False,
    // with url unchanged, when the system refuses or the result is empty.
    bool CreateUrl(CString& url, DWORD flags) const;

    const CString& GetScheme() const noexcept { return m_scheme; }
    const CString& GetHostName() const noexcept { return m_hostName; }
    const CString& GetUserName() const noexcept { return m_userName; }
    const CString& GetPassword() const noexcept { return m_password; }
    const CString& GetUrlPath() const noexcept { return m_urlPath; }
    const CString& GetExtraInfo() const noexcept { return m_extraInfo; }
    int GetSchemeNumber() const noexcept { return m_schemeNumber; }
    INTERNET_PORT GetPort() const noexcept { return m_port; }

    void SetScheme(const CString& scheme);
    void SetHostName(const CString& hostName);
    void SetUserName(const CString& userName);
    void SetPassword(const CString& password);
    void SetUrlPath(const CString& urlPath);
    void SetExtraInfo(const CString& extraInfo);
    void SetSchemeNumber(int schemeNumber) noexcept { m_schemeNumber = schemeNumber; }
    void SetPort(INTERNET_PORT port) noexcept { m_port = port; }

    // Percent-encoding of the text's UTF-8 bytes, each escape "%" and two
    // upper-case hexadecimal digits. Letters, digits and - . _ ~ stay as they
    // are; # % / : ? @ [ ] and every other ASCII character (blanks, controls,
    // " < > \ ^ ` { | } and DEL) are escaped. The sub-delimiters
    // ! $ & ' ( ) * + , ; = depend on the mode:
    //   0  all escaped (a path segment or a value that must survive anywhere);
    //   1  all kept;
    //   2  & + = escaped, the rest kept (a query value);
    //   3  & + escaped, the rest kept (a query value that may hold "=").
    // An empty source gives an empty output and true whatever the mode;
    // otherwise any other mode fails with out unchanged.
    static bool Escape(const CString& source, CString& out, int mode);
    // The same over count bytes that are meant to be UTF-8. A lead byte is
    // escaped together with the continuation bytes its form announces; bytes
    // of 128 and above that cannot start a sequence (stray continuation
    // bytes, F8 to FF) are dropped, and a sequence cut off by the end of the
    // bytes ends the output before it. The announced bytes themselves are
    // not checked, so a mis-formed sequence comes out escaped, never raw.
    static bool EscapeUtf8(const char* bytes, size_t count, CString& out, int mode);

    // Decodes the percent escapes of a URL with InternetCanonicalizeUrlW
    // (ICU_NO_ENCODE | ICU_DECODE). A source of fewer than two characters
    // is copied unchanged. The system decodes each escape to the character
    // of that byte value (not UTF-8), leaves escapes that are not two
    // hexadecimal digits ("%zz", "%4", a last "%") as they are, and for a
    // URL also canonicalises it: dot segments are removed and a "file" URL
    // becomes "file://" with a DOS path. False, with out unchanged, when the
    // system fails, including for a text that decodes to nothing ("%00...").
    static bool Unescape(const CString& source, CString& out);

private:
    CString m_scheme;
    CString m_hostName;
    CString m_userName;
    CString m_password;
    CString m_urlPath;
    CString m_extraInfo;
    int m_schemeNumber = 0;
    INTERNET_PORT m_port = 0;
};

// Whether address is an absolute http or https address; only those are
// downloaded or opened.
bool IsWebLink(const wchar_t* address);
