#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"

#include "appcore/settings/FileReplacer.h"
#include "base/core/HandleOwner.h"

#include <algorithm>
#include <string>

namespace {

// The entries of a list's text: lines cut at either line break (and, for a
// list file, at the first TAB, after which a line holds a comment or further
// columns), blanks at both ends dropped, a line blank after that left out.
std::vector<CString> SplitEntries(const std::wstring& all, bool cutAtTab)
{
    std::vector<CString> lines;
    // Growing the list line by line would copy every entry made so far
    // again and again.
    lines.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), L'\n')) + 1);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = all.size();
        size_t first = start;
        size_t last = end;
        if (cutAtTab) {
            // Only within the line: a search of the whole rest of the text
            // for every line would make a long list quadratic.
            for (size_t i = start; i < last; ++i) {
                if (all[i] == L'\t') {
                    last = i;
                    break;
                }
            }
        }
        while (first < last && (all[first] == L' ' || all[first] == L'\t'))
            ++first;
        while (last > first && (all[last - 1] == L' ' || all[last - 1] == L'\t'))
            --last;
        if (last > first) {
            lines.emplace_back();
            lines.back().Assign(all.data() + first, last - first);
        }
        start = end + 1;
    }
    return lines;
}

// Text without a byte-order mark: UTF-8 when every byte sequence is valid
// UTF-8 (what WriteListFile writes without a mark), else the system's ANSI
// code page, in which older lists and other programs' lists are stored.
std::wstring DecodeUnmarked(const char* bytes, int size)
{
    std::wstring text;
    if (size <= 0)
        return text;
    UINT codePage = CP_UTF8;
    int count = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (count <= 0) {
        codePage = CP_ACP;
        count = ::MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    }
    if (count > 0) {
        text.resize(static_cast<size_t>(count));
        ::MultiByteToWideChar(codePage, 0, bytes, size, text.data(), count);
    }
    return text;
}

} // namespace

std::vector<CString> SplitListEntries(const std::wstring& all)
{
    return SplitEntries(all, false);
}

bool ReadListFile(const wchar_t* path, std::vector<CString>& lines, bool& utf16)
{
    lines.clear();
    utf16 = true;
    if (path == nullptr || *path == L'\0')
        return false;
    CKernelHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size{};
    // A list is a few thousand lines at most; anything huge is not one.
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > 64 * 1024 * 1024)
        return false;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        return false;
    std::wstring text;
    const auto byteAt = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool littleEndian = bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE;
    const bool bigEndian = bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF;
    if (littleEndian || bigEndian) {
        // An odd last byte is half a character and is dropped.
        text.resize((bytes.size() - 2) / 2);
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned first = byteAt(2 + 2 * i);
            const unsigned second = byteAt(3 + 2 * i);
            text[i] = static_cast<wchar_t>(littleEndian ? first | second << 8 : first << 8 | second);
        }
    } else {
        utf16 = false;
        const size_t start = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        if (start == 3) {
            const int count = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data() + 3,
                                                    static_cast<int>(bytes.size() - 3), nullptr, 0);
            if (count > 0) {
                text.resize(static_cast<size_t>(count));
                ::MultiByteToWideChar(CP_UTF8, 0, bytes.data() + 3, static_cast<int>(bytes.size() - 3),
                                      text.data(), count);
            }
        } else {
            text = DecodeUnmarked(bytes.data(), static_cast<int>(bytes.size()));
        }
    }
    lines = SplitEntries(text, true);
    return true;
}

bool WriteListFile(const wchar_t* path, const std::vector<CString>& lines, bool utf16)
{
    return WriteListFile(path, lines, utf16, CFileReplacer::GetDefault());
}

bool WriteListFile(const wchar_t* path, const std::vector<CString>& lines, bool utf16,
                   CFileReplacer& replacer)
{
    if (path == nullptr || *path == L'\0')
        return false;
    std::wstring text;
    for (const CString& line : lines) {
        text.append(line.GetText(), static_cast<size_t>(line.GetLength()));
        text += L"\r\n";
    }
    std::string bytes;
    if (utf16) {
        bytes = "\xFF\xFE";
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    } else if (!text.empty()) {
        const int count = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                nullptr, 0, nullptr, nullptr);
        if (count <= 0)
            return false;
        bytes.resize(static_cast<size_t>(count));
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), count,
                              nullptr, nullptr);
    }
    return replacer.Replace(path, bytes.data(), bytes.size()) == 1;
}
