#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"

#include <commctrl.h>
#include <map>

// One image list whose images are found by key: command ids for tool bars
// and menus, provider objects (null for the default) elsewhere, so keys are
// pointer-sized. A key keeps the first image it was given. Owns its list.
// Window thread only.
class CImageMapMgr
{
public:
    CImageMapMgr() = default;
    virtual ~CImageMapMgr() { Destroy(); }
    CImageMapMgr(const CImageMapMgr&) = delete;
    CImageMapMgr& operator=(const CImageMapMgr&) = delete;

    bool Create(CSize size, UINT flags);
    bool Destroy();
    void RemoveAll();
    // The new image's index (-1 on failure); the key is mapped to it when it
    // had no image yet.
    int AddBitmap(UINT_PTR key, HBITMAP bitmap);
    int AddMaskedBitmap(UINT_PTR key, HBITMAP bitmap, COLORREF mask);
    int AddIcon(UINT_PTR key, HICON icon);
    void ReplaceIcon(UINT_PTR key, HICON icon);
    int SetIndex(UINT_PTR key, int index);
    int GetIndex(UINT_PTR key) const;
    bool Lookup(UINT_PTR key, int& index) const;
    // Removes the key's image; the keys of later images move down with them.
    void RemoveImage(UINT_PTR key);

    HIMAGELIST GetImageList() const { return m_list; }
    CSize GetImageSize() const { return m_size; }
    bool IsCreated() const { return m_list != nullptr; }

private:
    CSize m_size;
    HIMAGELIST m_list = nullptr;
    std::map<UINT_PTR, int> m_indices;
};
