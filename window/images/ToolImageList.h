#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"
#include "window/images/ImageList.h"

// A bitmap strip for a tool bar's image list: the module and resource of the
// bitmap, the ILC_ flags of the list made for it and the mask colour its
// images are added with.
struct ToolBitmapDesc
{
    HINSTANCE instance = nullptr;
    LPCWSTR resource = nullptr;
    UINT flags = ILC_COLOR32 | ILC_MASK;
    COLORREF mask = 0;
};

// The normal, hot, disabled and pressed image lists of one bar, index-aligned
// with the bar's image indexes. Loaded lists are owned and destroyed with the
// object; lists handed in by an image manager may be borrowed and are then
// only forgotten. Window thread only.
class CToolImageList
{
public:
    enum List
    {
        Normal = 0,
        Hot = 1,
        Disabled = 2,
        Pressed = 3,
    };

    CToolImageList() = default;
    virtual ~CToolImageList() { Clear(); }
    CToolImageList(const CToolImageList&) = delete;
    CToolImageList& operator=(const CToolImageList&) = delete;

    // Owned lists are destroyed, borrowed ones detached.
    bool Clear();
    // Clear, then takes each non-null handle, owned or borrowed as told.
    bool SetLists(HIMAGELIST normal, HIMAGELIST hot, HIMAGELIST disabled, HIMAGELIST pressed, bool owns);
    // Loads the normal list and those of the descriptions given (null: none).
    // Without a disabled description the disabled list is the normal bitmap
    // turned grey. A strip whose height is not the wanted one is taken as
    // square cells and, with resize, rescaled to the wanted cell. False at the
    // first list that fails; lists loaded before it stay. alphaCapable is the
    // common controls' answer to whether lists draw alpha (the form without it
    // asks them).
    bool LoadBitmaps(CSize size, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                     const ToolBitmapDesc* disabled, const ToolBitmapDesc* pressed, bool resize,
                     bool alphaCapable);
    bool LoadBitmaps(CSize size, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                     const ToolBitmapDesc* disabled, const ToolBitmapDesc* pressed, bool resize);
    // Image lists from bitmap resources (-1: none). A normal id of -1 answers
    // false; a list that fails to load keeps what it held.
    bool LoadFromResources(HINSTANCE instance, int normal, int hot, int disabled, int pressed, int width,
                           COLORREF mask);
    // The image at index from every held list; false at the first failure.
    bool RemoveImage(int index);

    HIMAGELIST GetImageList(int list) const;
    bool OwnsLists() const { return m_owns; }

private:
    bool m_owns = true;
    CImageList m_lists[4];
};
