#include "base/core/Platform.h"

#include "window/images/ImageList.h"

#include "window/drawing/IconConversions.h"

#include <cstddef>

namespace {

// The fields up to dwRop: the state, frame and effect fields that later
// common controls added are not used, and older ones refuse a larger size.
constexpr UINT kDrawParamsSize = offsetof(IMAGELISTDRAWPARAMS, dwRop) + sizeof(DWORD);
static_assert(sizeof(void*) != 8 || kDrawParamsSize == 72);

} // namespace

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    Destroy();
    return Attach(ImageList_Create(cx, cy, flags, initial, grow)) != 0;
}

int CImageList::Attach(HIMAGELIST list)
{
    if (list == nullptr)
        return 0;
    // The list held so far is owned here too: taking another one in its place
    // would leave it to nobody.
    if (m_list != nullptr && m_list != list)
        ImageList_Destroy(m_list);
    m_list = list;
    return 1;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_list;
    m_list = nullptr;
    return list;
}

BOOL CImageList::Destroy()
{
    if (m_list == nullptr)
        return 0;
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Draw(HDC dc, int index, POINT point, SIZE size, POINT origin, UINT style, DWORD rop,
                      COLORREF background, COLORREF foreground) const
{
    return DrawImageListIndirect(m_list, dc, index, point, size, origin, style, rop, background, foreground);
}

BOOL DrawImageListIndirect(HIMAGELIST list, HDC dc, int index, POINT point, SIZE size, POINT origin,
                           UINT style, DWORD rop, COLORREF background, COLORREF foreground)
{
    if (list == nullptr)
        return 0;
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = kDrawParamsSize;
    params.himl = list;
    params.i = index;
    params.hdcDst = dc;
    params.x = point.x;
    params.y = point.y;
    params.cx = size.cx;
    params.cy = size.cy;
    params.xBitmap = origin.x;
    params.yBitmap = origin.y;
    params.rgbBk = background;
    params.rgbFg = foreground;
    params.fStyle = style;
    params.dwRop = rop;
    return ImageList_DrawIndirect(&params);
}

int ImageListAddResourceIcon(HMODULE module, UINT id, int size, HIMAGELIST list, bool alphaCapable)
{
    if (list == nullptr)
        return -1;
    // A shared icon: the system keeps it, it is never destroyed here.
    HICON loaded = LoadIconResource(module, id, size);
    if (loaded == nullptr)
        return -1;
    HICON converted = ConvertIconForImageList(loaded, alphaCapable);
    if (converted == nullptr)
        return -1;
    const int index = ImageList_ReplaceIcon(list, -1, converted);
    if (converted != loaded)
        CIcon owned(converted);
    return index;
}

int ImageListAddResourceIcon(HMODULE module, UINT id, int size, HIMAGELIST list)
{
    return ImageListAddResourceIcon(module, id, size, list, IsImageListAlphaCapable());
}
