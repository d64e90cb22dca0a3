#pragma once

#include "base/core/Platform.h"

#include "window/images/ImageList.h"

#include <map>

#include <shlobj.h>

// An image list of its own filled on demand with icons of the shell's system
// image list: each system icon is added once, and the map remembers where it
// went. All add functions share the map, keyed by the system index alone, so
// one cache holds icons of one size. The shell calls need COM on the calling
// thread; window thread only.
class CCachedSystemImageList
{
public:
    CCachedSystemImageList() = default;
    virtual ~CCachedSystemImageList() { Destroy(); }
    CCachedSystemImageList(const CCachedSystemImageList&) = delete;
    CCachedSystemImageList& operator=(const CCachedSystemImageList&) = delete;

    bool Create(int cx, int cy, UINT flags, int initial, int grow)
    {
        return m_imageList.Create(cx, cy, flags, initial, grow);
    }
    void Destroy();
    // Empties the list and the map; the list itself stays.
    void RemoveAll();
    // The own index of that system index, -1 when not added.
    int Lookup(int systemIndex) const;

    // The own index of the item's icon, added when missing; -1 on failure.
    // Without realFile only the name (its extension) is looked at.
    int AddPathIcon(const wchar_t* path, bool smallIcon, bool realFile);
    int AddFolderIcon(bool smallIcon, bool open);
    // iconFlags: SHGFI_* flags added to the id-list query.
    int AddPidlIcon(LPCITEMIDLIST list, UINT iconFlags);
    // The own index of a system icon another thread looked up; the icon is
    // added when the index is new, and destroyed either way.
    int AddIcon(int systemIndex, HICON icon);

    // Public: its users hand the handle to their tree and list controls.
    CImageList m_imageList;

private:
    template <typename MakeIcon> int Add(int systemIndex, MakeIcon makeIcon);

    std::map<int, int> m_indices;
};
