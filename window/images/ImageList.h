#pragma once

#include "base/core/Platform.h"

#include <commctrl.h>

// Owns one common-control image list; the destructor destroys it. Window
// thread only, like the controls the list is handed to.
class CImageList
{
public:
    CImageList() = default;
    ~CImageList() { Destroy(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // ImageList_Create; whether a list was made. Meant for an empty object:
    // a list already held is destroyed first.
    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    // Null answers 0 and keeps the list held; else destroys a different list
    // held so far and takes this one, 1.
    int Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    // ImageList_Destroy's answer; 0 when empty.
    BOOL Destroy();

    HIMAGELIST GetHandle() const { return m_list; }
    operator HIMAGELIST() const { return m_list; }
    int GetImageCount() const { return m_list != nullptr ? ImageList_GetImageCount(m_list) : 0; }

    // ImageList_DrawIndirect with every drawing parameter.
    BOOL Draw(HDC dc, int index, POINT point, SIZE size, POINT origin, UINT style, DWORD rop,
              COLORREF background, COLORREF foreground) const;

private:
    HIMAGELIST m_list = nullptr;
};

// CImageList::Draw on a list the caller holds; a null list answers 0.
BOOL DrawImageListIndirect(HIMAGELIST list, HDC dc, int index, POINT point, SIZE size, POINT origin,
                           UINT style, DWORD rop, COLORREF background, COLORREF foreground);

// Appends the module's icon resource of that size, turned into a masked
// icon first when the list cannot draw alpha (alphaCapable; the one without
// it asks the common controls). The new index, -1 on failure.
int ImageListAddResourceIcon(HMODULE module, UINT id, int size, HIMAGELIST list, bool alphaCapable);
int ImageListAddResourceIcon(HMODULE module, UINT id, int size, HIMAGELIST list);
