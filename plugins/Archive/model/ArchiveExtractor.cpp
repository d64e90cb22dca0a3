#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveExtractor.h"

namespace archive {

namespace {

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

} // namespace

CArchiveExtractor::CArchiveExtractor() = default;

CArchiveExtractor::~CArchiveExtractor() = default;

int CArchiveExtractor::Reserved4()
{
    return 0;
}

int CArchiveExtractor::Reserved6()
{
    return 0;
}

bool CArchiveExtractor::AcceptEntry(CString* name, const wchar_t* basePath, bool recursive)
{
    if (name == nullptr || basePath == nullptr)
        return false;
    const wchar_t* text = name->GetText();
    const size_t length = name->GetLength();
    size_t at = 0;
    for (; basePath[at] != 0; ++at) {
        if (at >= length)
            return false;
        const wchar_t want = basePath[at];
        const wchar_t have = text[at];
        if (have != want && !(IsSeparator(have) && IsSeparator(want)))
            return false;
    }
    // A base that names a folder without its closing separator must end at a
    // component boundary of the entry: base "a" is no prefix of "ab/x.jpg".
    if (at > 0 && !IsSeparator(basePath[at - 1]) && at < length && !IsSeparator(text[at]))
        return false;
    if (at < length && IsSeparator(text[at]))
        ++at;
    if (at >= length)
        return false; // the base folder itself
    if (recursive)
        return true;
    if (IsSeparator(text[at]))
        return false; // an empty component: "a//c.jpg"
    size_t separator = at;
    while (separator < length && !IsSeparator(text[separator]))
        ++separator;
    if (separator == length)
        return true;
    // A deeper entry stands for the direct sub-folder it lies in, reported
    // the first time one of its entries is met.
    CString folder(text, 0, separator + 1);
    int unused = 0;
    if (m_reportedFolders.Lookup(folder, unused))
        return false;
    m_reportedFolders.SetAt(folder, 0);
    *name = folder;
    return true;
}

} // namespace archive
