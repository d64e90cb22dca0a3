#include "base/core/Platform.h"

#include "browser/listview/painting/SystemImageLists.h"

#include "base/shell/ShellIcons.h"

#include <shellapi.h>

CShellSystemImageLists::CShellSystemImageLists() = default;

void CShellSystemImageLists::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_lists[kLarge] = GetSystemImageList(false);
    m_lists[kSmall] = GetSystemImageList(true);
    // Not every system has the extra-large list; without it the tiles style
    // falls back to thumbnails.
    IImageList* extraLarge = GetShellImageList(SHIL_EXTRALARGE);
    m_extraLarge.Attach(extraLarge);
    m_lists[kExtraLarge] = reinterpret_cast<HIMAGELIST>(extraLarge);
    for (int kind = 0; kind < 3; ++kind) {
        int width = 0;
        int height = 0;
        if (m_lists[kind] != nullptr && ImageList_GetIconSize(m_lists[kind], &width, &height))
            m_sizes[kind] = SIZE{width, height};
    }
}

HIMAGELIST CShellSystemImageLists::GetList(int kind)
{
    Load();
    return kind >= 0 && kind < 3 ? m_lists[kind] : nullptr;
}

SIZE CShellSystemImageLists::GetIconSize(int kind)
{
    Load();
    return kind >= 0 && kind < 3 ? m_sizes[kind] : SIZE{};
}

int CShellSystemImageLists::GetPathIconIndex(const wchar_t* path)
{
    return path != nullptr && *path != 0 ? GetShellIconIndex(path, false, true) : -1;
}

int CShellSystemImageLists::GetExtensionIconIndex(const CString& extension)
{
    const std::wstring key(extension.GetText());
    const auto found = m_extensionIcons.find(key);
    if (found != m_extensionIcons.end())
        return found->second;
    // The shell answers a type's icon by a name alone when told not to look
    // at the file.
    CString name(L"x.");
    name += extension;
    const int index = GetShellIconIndex(name.GetText(), false, false);
    if (index >= 0)
        m_extensionIcons.emplace(key, index);
    return index;
}

int CShellSystemImageLists::GetFolderIconIndex()
{
    if (m_folderIcon < 0)
        m_folderIcon = ::GetFolderIconIndex(false, false);
    return m_folderIcon;
}
