#include "base/core/Platform.h"

#include "services/basic/EnumFileTypesBasic.h"

#include "services/basic/BasicText.h"
#include "services/bases/FileType.h"

#include <new>

namespace {

struct CFileTypeEntry
{
    const wchar_t* extension;
    int flags;
    int formatId;
};

// Icons, cursors and Photoshop files are opened but never offered for
// association (neither registration bit); WebP takes the first bit only.
constexpr CFileTypeEntry kFileTypes[] = {
    {L".jpg", 3, 1},
    {L".jpeg", 3, 1},
    {L".jpe", 3, 1},
    {L".jfif", 3, 1},
    {L".bmp", 3, 2},
    {L".png", 3, 3},
    {L".gif", 3, 4},
    {L".ico", 0, 9},
    {L".cur", 0, 10},
    {L".pcx", 3, 7},
    {L".psd", 0, 5},
    {L".wmf", 3, 6},
    {L".tga", 3, 8},
    {L".emf", 3, 6},
    {L".vqd", 3, 11},
    {L".webp", 1, 12},
    {L".dib", 3, 2},
    {L"Directory", kFileTypeFolder, -1},
    {L"Drive", kFileTypeFolder, -1},
};

} // namespace

CEnumFileTypesBasic::CEnumFileTypesBasic(IService* service) : CEnumBasic(service)
{
    LoadBasicText(1920, m_imageDescription);
    LoadBasicText(2156, m_folderDescription);
    for (const CFileTypeEntry& entry : kFileTypes) {
        const CString& description = entry.formatId == -1 ? m_folderDescription : m_imageDescription;
        Append(new (std::nothrow) CFileType(entry.extension, description, entry.flags, entry.formatId));
    }
}
