#pragma once

#include "base/core/Platform.h"

#include "window/images/ImageMapMgr.h"

// The normal, disabled, hot and pressed images of commands (kinds 0 to 3; any
// other kind is 0), one keyed list per kind. Window thread only.
class CToolBarImageMgr
{
public:
    enum Kind
    {
        Normal = 0,
        Disabled = 1,
        Hot = 2,
        Pressed = 3,
    };

    CToolBarImageMgr() = default;
    virtual ~CToolBarImageMgr() = default;
    CToolBarImageMgr(const CToolBarImageMgr&) = delete;
    CToolBarImageMgr& operator=(const CToolBarImageMgr&) = delete;

    bool Create(CSize size, UINT flags);
    bool Destroy();
    void RemoveAll();
    int AddIcon(int kind, UINT_PTR id, HICON icon);
    // The whole strip goes into the kind's list; the k-th non-zero id of ids
    // takes the k-th image added (ids of 0, separators, take none). The
    // index of the first image, -1 on failure.
    int AddBitmap(int kind, const UINT_PTR* ids, int count, HBITMAP strip, COLORREF mask);
    // A normal and a disabled strip for the same ids.
    void AddBitmaps(const UINT_PTR* ids, int count, HBITMAP normal, HBITMAP disabled, COLORREF mask);
    HIMAGELIST GetImageList(int kind) const { return Manager(kind).GetImageList(); }
    int GetImageIndex(int kind, UINT_PTR id) const { return Manager(kind).GetIndex(id); }
    CSize GetImageSize() const { return m_managers[Normal].GetImageSize(); }
    bool IsCreated() const { return m_managers[Normal].IsCreated(); }
    void RemoveImage(UINT_PTR id);

protected:
    CImageMapMgr& Manager(int kind) { return m_managers[kind >= 1 && kind <= 3 ? kind : 0]; }
    const CImageMapMgr& Manager(int kind) const { return m_managers[kind >= 1 && kind <= 3 ? kind : 0]; }

private:
    CImageMapMgr m_managers[4];
};

// The id of the first entry whose size is at least size, else the last
// entry's id: picks among bitmaps made for several sizes. count >= 1.
struct ImageResourceSize
{
    int size;
    UINT id;
};
UINT PickImageResource(int size, const ImageResourceSize* table, int count);
