#include "base/core/Platform.h"

#include "mainwindow/bars/ToolBarImages.h"

#include "base/files/Path.h"
#include "base/graphics/GdiOwners.h"
#include "window/drawing/IconConversions.h"
#include "window/images/ToolBarImageMgr.h"

#include <commctrl.h>

#include <vector>

namespace {

const UINT_PTR kStrip1[] = {30105, 30373, 30374, 30377, 30104, 30245, 30168, 30172, 30259, 30226,
                            30177, 30260, 30293, 30403, 30405, 30454, 30393, 30456, 30477};
const UINT_PTR kStrip2[] = {30444, 30445, 30119, 30359, 30460, 30448, 30449, 30481, 30483, 30486, 30487};
const UINT_PTR kStrip3[] = {30115, 30116, 30123, 30117};
const UINT_PTR kStrip4[] = {30368, 30369};
const UINT_PTR kStrip5[] = {30146, 30147};
const UINT_PTR kStrip6[] = {30106, 30107};
const UINT_PTR kStrip7[] = {30118, 30133};
const UINT_PTR kStrip8[] = {30390, 30392, 30391};
const UINT_PTR kStrip9[] = {30394, 30214, 30165, 30215};
const UINT_PTR kStrip10[] = {30217, 30222, 30199, 30288, 30185};

struct Strip
{
    const UINT_PTR* ids;
    int count;
};

template <size_t N> constexpr Strip MakeStrip(const UINT_PTR (&ids)[N])
{
    return Strip{ids, static_cast<int>(N)};
}

const Strip kStrips[kToolBarStripCount] = {
    MakeStrip(kStrip1), MakeStrip(kStrip2), MakeStrip(kStrip3), MakeStrip(kStrip4), MakeStrip(kStrip5),
    MakeStrip(kStrip6), MakeStrip(kStrip7), MakeStrip(kStrip8), MakeStrip(kStrip9), MakeStrip(kStrip10)};

const UINT kStripResources[kToolBarSizeCount][kToolBarStripCount] = {
    {359, 390, 367, 361, 365, 363, 364, 362, 360, 366},
    {109, 391, 210, 358, 213, 333, 209, 354, 355, 356},
    {412, 421, 413, 420, 414, 416, 415, 417, 418, 419},
    {422, 431, 423, 430, 424, 426, 425, 427, 428, 429},
};

// Transparent parts of the pictures live in their alpha; the mask colour
// only matters where the system cannot draw alpha, and none of the pictures
// use it.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);
constexpr UINT kListFlags = ILC_COLOR32 | ILC_MASK;

bool BitmapSize(HBITMAP bitmap, SIZE& size)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0)
        return false;
    size = SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
    return true;
}

// The normal and the disabled copy of one strip, scaled to the size; false
// when a copy cannot be made.
bool PrepareStrip(CGdiObject<HBITMAP>& normal, CGdiObject<HBITMAP>& disabled, SIZE size)
{
    if (!normal || !disabled)
        return false;
    PrepareBitmapForImageList(normal.Get());
    GrayBitmapForImageList(disabled.Get());
    for (CGdiObject<HBITMAP>* copy : {&normal, &disabled}) {
        SIZE current{};
        if (!BitmapSize(copy->Get(), current))
            return false;
        HBITMAP resized = ResizeImageStrip(copy->Get(), size.cx, size.cy, false);
        if (resized == nullptr)
            return false;
        if (resized != copy->Get())
            *copy = CGdiObject<HBITMAP>(resized);
    }
    return true;
}

void AddPlugins(CToolBarImageMgr& manager, const std::vector<CPluginCommand>& commands, UINT first, int width)
{
    for (const CPluginCommand& command : commands) {
        if (command.commandStyle == 0 || !command.icon || command.commandIndex < 0)
            continue;
        HICON icon = command.icon(width);
        if (icon == nullptr)
            continue;
        const UINT_PTR id = first + static_cast<UINT>(command.commandIndex);
        // The list copies what it is given; the converted copy, when one was
        // made, is ours to destroy, the plug-in's own icon is not.
        HICON converted = ConvertIconForImageList(icon);
        CIcon convertedOwner(converted != icon ? converted : nullptr);
        manager.AddIcon(CToolBarImageMgr::Normal, id, converted);
        CIcon gray = CreateGrayIcon(icon, IsImageListAlphaCapable());
        if (gray)
            manager.AddIcon(CToolBarImageMgr::Disabled, id, gray.Get());
    }
}

} // namespace

SIZE GetToolBarImageSize(int sizeIndex)
{
    switch (sizeIndex) {
    case 0:
        return SIZE{16, 16};
    case 2:
        return SIZE{32, 32};
    case 3:
        return SIZE{48, 48};
    default:
        return SIZE{24, 24};
    }
}

const UINT_PTR* GetToolBarStripIds(int strip, int* count)
{
    if (strip < 0 || strip >= kToolBarStripCount) {
        if (count != nullptr)
            *count = 0;
        return nullptr;
    }
    if (count != nullptr)
        *count = kStrips[strip].count;
    return kStrips[strip].ids;
}

UINT GetToolBarStripResource(int sizeIndex, int strip)
{
    if (sizeIndex < 0 || sizeIndex >= kToolBarSizeCount || strip < 0 || strip >= kToolBarStripCount)
        return 0;
    return kStripResources[sizeIndex][strip];
}

bool IsSkinSizeAccepted(int width, int height)
{
    if (height < kSkinMinHeight || height > kSkinMaxHeight)
        return false;
    return static_cast<long long>(width) >= static_cast<long long>(kSkinImageCount) * height;
}

bool LoadSkinImages(CToolBarImageMgr& manager, int sizeIndex, const wchar_t* path)
{
    if (path == nullptr || *path == L'\0' || !FileExists(path))
        return false;
    const UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    CGdiObject<HBITMAP> normal(static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, flags)));
    CGdiObject<HBITMAP> disabled(static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, flags)));
    SIZE skin{};
    if (!normal || !disabled || !BitmapSize(normal.Get(), skin) || !IsSkinSizeAccepted(skin.cx, skin.cy))
        return false;
    const SIZE size = GetToolBarImageSize(sizeIndex);
    manager.Destroy();
    if (!manager.Create(CSize(size.cx, size.cy), kListFlags))
        return false;
    if (!PrepareStrip(normal, disabled, size))
        return false;
    UINT_PTR ids[kSkinImageCount];
    int next = 0;
    for (const Strip& strip : kStrips) {
        for (int i = 0; i < strip.count; ++i)
            ids[next++] = strip.ids[i];
    }
    manager.AddBitmaps(ids, kSkinImageCount, normal.Get(), disabled.Get(), kMaskColor);
    return true;
}

bool LoadStripImages(CToolBarImageMgr& manager, int sizeIndex, HMODULE module)
{
    if (sizeIndex < 0 || sizeIndex >= kToolBarSizeCount)
        sizeIndex = 1;
    const SIZE size = GetToolBarImageSize(sizeIndex);
    manager.Destroy();
    if (module == nullptr || !manager.Create(CSize(size.cx, size.cy), kListFlags))
        return false;
    for (int strip = 0; strip < kToolBarStripCount; ++strip) {
        const wchar_t* name = MAKEINTRESOURCEW(kStripResources[sizeIndex][strip]);
        CGdiObject<HBITMAP> normal(
            static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        CGdiObject<HBITMAP> disabled(
            static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        if (!PrepareStrip(normal, disabled, size)) {
            manager.RemoveAll();
            return false;
        }
        manager.AddBitmaps(kStrips[strip].ids, kStrips[strip].count, normal.Get(), disabled.Get(),
                           kMaskColor);
    }
    return true;
}

void AddPluginImages(CToolBarImageMgr& manager, const CPluginCommands& plugins)
{
    const int width = manager.GetImageSize().cx;
    AddPlugins(manager, plugins.processors, kFirstProcessorCommand, width);
    AddPlugins(manager, plugins.editors, kFirstEditorCommand, width);
}

bool LoadToolBarImages(CToolBarImageMgr& manager, int sizeIndex, const wchar_t* skinPath, HMODULE module,
                       const CPluginCommands* plugins)
{
    manager.RemoveAll();
    if (!LoadSkinImages(manager, sizeIndex, skinPath) && !LoadStripImages(manager, sizeIndex, module))
        return false;
    if (plugins != nullptr)
        AddPluginImages(manager, *plugins);
    return true;
}

bool HasToolBarImages(const CToolBarImageMgr& manager)
{
    HIMAGELIST list = manager.GetImageList(CToolBarImageMgr::Normal);
    return list != nullptr && ImageList_GetImageCount(list) > 0;
}
