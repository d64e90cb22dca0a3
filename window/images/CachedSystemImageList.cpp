#include "base/core/Platform.h"

#include "window/images/CachedSystemImageList.h"

#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellIcons.h"

void CCachedSystemImageList::Destroy()
{
    m_indices.clear();
    m_imageList.Destroy();
}

void CCachedSystemImageList::RemoveAll()
{
    if (m_imageList.GetHandle() != nullptr)
        ImageList_Remove(m_imageList, -1);
    m_indices.clear();
}

int CCachedSystemImageList::Lookup(int systemIndex) const
{
    auto found = m_indices.find(systemIndex);
    return found != m_indices.end() ? found->second : -1;
}

template <typename MakeIcon> int CCachedSystemImageList::Add(int systemIndex, MakeIcon makeIcon)
{
    if (systemIndex < 0 || m_imageList.GetHandle() == nullptr)
        return -1;
    const int known = Lookup(systemIndex);
    if (known >= 0)
        return known;
    CIcon icon(makeIcon());
    if (!icon)
        return -1;
    const int index = ImageList_ReplaceIcon(m_imageList, -1, icon);
    if (index < 0)
        return -1;
    m_indices.emplace(systemIndex, index);
    return index;
}

int CCachedSystemImageList::AddPathIcon(const wchar_t* path, bool smallIcon, bool realFile)
{
    if (path == nullptr)
        return -1;
    return Add(GetShellIconIndex(path, smallIcon, realFile),
               [&] { return GetShellFileIcon(path, smallIcon, realFile); });
}

int CCachedSystemImageList::AddFolderIcon(bool smallIcon, bool open)
{
    return Add(GetFolderIconIndex(smallIcon, open), [&] { return GetFolderIcon(smallIcon, open); });
}

int CCachedSystemImageList::AddPidlIcon(LPCITEMIDLIST list, UINT iconFlags)
{
    if (list == nullptr)
        return -1;
    return Add(GetShellIconIndexByIdList(list, iconFlags),
               [&] { return GetShellIconByIdList(list, iconFlags); });
}

int CCachedSystemImageList::AddIcon(int systemIndex, HICON icon)
{
    CIcon owned(icon);
    return Add(systemIndex, [&] { return owned.Detach(); });
}
