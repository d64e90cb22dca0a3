#include "base/core/Platform.h"

#include "plugins/Archive/model/FolderArchive.h"

namespace archive {

namespace {

// The last component of path: what follows its last "\" or "/" (a drive's
// colon too, so "C:x.zip" shows "x.zip").
CString LastPathComponent(const CString& path)
{
    const wchar_t* text = path.GetText();
    size_t start = 0;
    for (size_t i = 0; i < path.GetLength(); ++i) {
        if (text[i] == L'\\' || text[i] == L'/' || text[i] == L':')
            start = i + 1;
    }
    return path.Mid(start);
}

} // namespace

CFolderArchive::CFolderArchive(const CString& path)
    : CArchiveFolder(kArchiveFolderArchive, path), m_displayName(LastPathComponent(path))
{}

CFolderArchive::~CFolderArchive() = default;

const CString& CFolderArchive::GetName() const
{
    return m_displayName;
}

} // namespace archive
