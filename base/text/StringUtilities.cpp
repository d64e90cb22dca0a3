#include "base/core/Platform.h"

#include "base/text/StringUtilities.h"

#include "base/collections/KeyedStringHashMap.h"
#include "base/files/Path.h"

#include <cwchar>
#include <utility>

namespace {

const wchar_t kEmpty[] = L"";

const wchar_t* TextOrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : kEmpty;
}

// Appends count code units of text as a new element. CString reports a
// failed allocation only by keeping its old text, hence the length check.
bool AddPiece(CStringArray& array, const wchar_t* text, size_t count)
{
    CString piece;
    piece.Assign(text, count);
    if (piece.GetLength() != count)
        return false;
    return array.Add(piece);
}

} // namespace

bool SplitString(const wchar_t* text, CStringArray& pieces, wchar_t separator)
{
    pieces.RemoveAll();
    const wchar_t* start = TextOrEmpty(text);
    for (;;) {
        const wchar_t* end = separator != L'\0' ? std::wcschr(start, separator) : nullptr;
        if (end == nullptr) {
            size_t rest = std::wcslen(start);
            return rest == 0 || AddPiece(pieces, start, rest);
        }
        if (!AddPiece(pieces, start, static_cast<size_t>(end - start)))
            return false;
        start = end + 1;
    }
}

bool SplitNameValue(const wchar_t* item, CString& name, CString& value, wchar_t separator)
{
    item = TextOrEmpty(item);
    const wchar_t* at = separator != L'\0' ? std::wcschr(item, separator) : nullptr;
    if (at == nullptr || at == item) {
        name = item;
        value.Assign(kEmpty);
        return true;
    }
    name.Assign(item, static_cast<size_t>(at - item));
    value.Assign(at + 1);
    return true;
}

bool ParseNameValueList(const wchar_t* text, CProperties& properties, wchar_t itemSeparator,
                        wchar_t nameValueSeparator)
{
    CStringArray items;
    if (!SplitString(text, items, itemSeparator))
        return false;
    // Storing every item would move a pair to the end once per repetition of
    // its name, each move costing the length of the list. Only the last item
    // of each name decides its value and its place, so only those are stored.
    CArray<CNameValuePair> pairs;
    CKeyedStringHashMap<int> last;
    if (!pairs.Reserve(items.GetSize()))
        return false;
    for (int i = 0; i < items.GetSize(); ++i) {
        if (items[i].IsEmpty())
            continue;
        CString name;
        CString value;
        SplitNameValue(items[i], name, value, nameValueSeparator);
        if (!last.SetAt(name, pairs.GetSize()) || !pairs.Add(CNameValuePair(name, value)))
            return false;
    }
    for (int i = 0; i < pairs.GetSize(); ++i) {
        int at = -1;
        if (!last.Lookup(pairs[i].GetName(), at))
            return false;
        if (at == i && !properties.SetValue(pairs[i].GetName(), pairs[i].GetValue()))
            return false;
    }
    return true;
}

bool SplitLines(const wchar_t* text, CStringArray& lines)
{
    if (text == nullptr)
        return false;
    lines.RemoveAll();
    const wchar_t* start = text;
    while (*start != L'\0') {
        const wchar_t* feed = std::wcschr(start, L'\n');
        const wchar_t* end = feed != nullptr ? feed : start + std::wcslen(start);
        if (end > start) {
            const wchar_t* stop = end;
            if (stop[-1] == L'\r')
                --stop;
            const wchar_t* tab = std::wmemchr(start, L'\t', static_cast<size_t>(stop - start));
            if (tab != nullptr)
                stop = tab;
            if (!AddPiece(lines, start, static_cast<size_t>(stop - start)))
                return false;
        }
        if (feed == nullptr)
            break;
        start = feed + 1;
    }
    return true;
}

bool ReadLinesFile(const wchar_t* path, CStringArray& lines)
{
    if (path == nullptr || path[0] == L'\0' || !PathExists(path))
        return false;
    CTextFile file;
    if (!file.Open(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, CTextFile::kEncodingUtf16LE))
        return false;
    CString text;
    bool read = file.ReadText(text);
    file.Close();
    return read && SplitLines(text, lines);
}

bool WriteLinesFile(const wchar_t* path, const CStringArray& lines)
{
    if (path == nullptr || path[0] == L'\0')
        return false;
    CTextFile file;
    if (!file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, CTextFile::kEncodingUtf16LE))
        return false;
    bool written = WriteLines(file, lines);
    return file.Close() && written;
}

bool WriteLines(CTextFile& file, const CStringArray& lines)
{
    const CString lineEnd(L"\r\n");
    for (int i = 0; i < lines.GetSize(); ++i) {
        // An empty element still ends a line; CTextFile writes nothing (and
        // succeeds) for the empty text.
        if (!file.WriteString(lines[i]) || !file.WriteString(lineEnd))
            return false;
    }
    return true;
}

bool IsAllDigits(const wchar_t* text)
{
    if (text == nullptr)
        return false;
    for (; *text != L'\0'; ++text) {
        if (*text < L'0' || *text > L'9')
            return false;
    }
    return true;
}

uint32_t HashText(const wchar_t* text, int count)
{
    if (text == nullptr)
        return 0;
    size_t length = count < 0 ? std::wcslen(text) : static_cast<size_t>(count);
    uint32_t hash = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = static_cast<uint16_t>(text[i]);
        if (c != L'/')
            hash = hash * 43u + c - 48u;
    }
    return hash != 0 ? hash : 1;
}

CString FormatGroupedNumber(uint64_t value)
{
    // 20 digits and 6 separators at most.
    wchar_t buffer[32];
    size_t at = sizeof(buffer) / sizeof(buffer[0]) - 1;
    buffer[at] = L'\0';
    int digits = 0;
    do {
        if (digits != 0 && digits % 3 == 0)
            buffer[--at] = L',';
        buffer[--at] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
        ++digits;
    } while (value != 0);
    return CString(buffer + at);
}

CString FormatByteSizeShort(uint64_t size)
{
    CString text;
    if (size < 1024) {
        text = FormatGroupedNumber(size);
        text += L" B";
        return text;
    }
    uint64_t unit = 1ull << 30;
    const wchar_t* suffix = L"GB";
    if (size < (1ull << 20)) {
        unit = 1ull << 10;
        suffix = L"KB";
    } else if (size < (1ull << 30)) {
        unit = 1ull << 20;
        suffix = L"MB";
    }
    // The hundredths from the remainder alone: size * 100 would overflow 64
    // bits for sizes above 2^57, and (size * 100 / unit) mod 100 is the same
    // number.
    const int hundredths = static_cast<int>((size % unit) * 100 / unit);
    text.Format(L"%s.%02d %s", FormatGroupedNumber(size / unit).GetText(), hundredths, suffix);
    text.Replace(L".00", L"");
    return text;
}

CString FormatByteSize(uint64_t size, bool exact)
{
    if (size == 0)
        return CString(L"0 B");
    CString text = FormatByteSizeShort(size);
    if (exact) {
        CString full;
        full.Format(L"%s (%s bytes)", text.GetText(), FormatGroupedNumber(size).GetText());
        return full;
    }
    return text;
}
