#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/text/String.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <string>
#include <unordered_map>

// The system image lists the list view draws its icons from, and the icon
// indexes in them. The shell's lists are shared by the whole process and
// never destroyed by us; tests put lists of their own behind this seam so
// the icon roads (tiles, and the thumbnail style's fall-back for items
// without a picture) run without the shell. Window thread only.
class ISystemImageLists
{
public:
    enum Kind : int
    {
        kLarge = 0,
        kSmall = 1,
        kExtraLarge = 2,
    };

    // Null when the platform has no list of that kind.
    virtual HIMAGELIST GetList(int kind) = 0;
    // The icon size of the list, (0, 0) without a list.
    virtual SIZE GetIconSize(int kind) = 0;
    // The shell's icon of the existing address; -1 when it has none.
    virtual int GetPathIconIndex(const wchar_t* path) = 0;
    // The icon of a file type, by its extension without the dot; -1 when
    // none.
    virtual int GetExtensionIconIndex(const CString& extension) = 0;
    virtual int GetFolderIconIndex() = 0;

protected:
    ~ISystemImageLists() = default;
};

// The shell's lists (the extra-large one through SHGetImageList where the
// system offers it), with the indexes of types and of the folder asked once.
// The application may lend the view lists that share its own caches.
class CShellSystemImageLists final : public ISystemImageLists
{
public:
    CShellSystemImageLists();
    ~CShellSystemImageLists() = default;
    CShellSystemImageLists(const CShellSystemImageLists&) = delete;
    CShellSystemImageLists& operator=(const CShellSystemImageLists&) = delete;

    HIMAGELIST GetList(int kind) override;
    SIZE GetIconSize(int kind) override;
    int GetPathIconIndex(const wchar_t* path) override;
    int GetExtensionIconIndex(const CString& extension) override;
    int GetFolderIconIndex() override;

private:
    void Load();

    bool m_loaded = false;
    HIMAGELIST m_lists[3] = {};
    SIZE m_sizes[3] = {};
    // The extra-large list comes as a COM object whose handle is the
    // interface itself; held while the view lives.
    CComPtr<IImageList> m_extraLarge;
    std::unordered_map<std::wstring, int> m_extensionIcons;
    int m_folderIcon = -1;
};
