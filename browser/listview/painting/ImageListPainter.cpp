#include "base/core/Platform.h"

#include "browser/listview/painting/ImageListPainter.h"

#include "appcore/settings/AppContext.h"
#include "base/shell/ShellIcons.h"
#include "browser/context/ImageListViewContext.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "browser/listview/header/ImageListViewHeaderCtrl.h"
#include "browser/listview/painting/ListColors.h"
#include "image/metadata/Attribute.h"
#include "window/drawing/GuiText.h"

#include <algorithm>

namespace {

enum : int
{
    kThumbnails = 0,
    kLargeIcons = 1,
    kSmallIcons = 2,
    kDetails = 3,
    kTiles = 4,
};

constexpr int kMarkSize = 11;
// Heights of one state in the frame skins, stacked top-down: selected, hot,
// selected and hot.
constexpr int kFrameSkinStateHeight = 22;
constexpr int kThumbnailSkinStateHeight = 84;
constexpr int kFrameSkinInset = 3;
constexpr int kThumbnailSkinInset = 4;

enum : int
{
    kMarkModified = 0,
    kMarkMetadata = 1,
    kMarkEncrypted = 2,
    kMarkMultiFrame = 3,
};

int MarkSlot(int iconId)
{
    switch (iconId) {
    case kListModifiedMarkIcon:
        return kMarkModified;
    case kListMetadataMarkIcon:
        return kMarkMetadata;
    case kListEncryptedMarkIcon:
        return kMarkEncrypted;
    default:
        return kMarkMultiFrame;
    }
}

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

int SkinState(int state)
{
    const bool selected = (state & kListCellSelected) != 0;
    const bool hot = (state & kListCellHot) != 0;
    if (selected)
        return hot ? 2 : 0;
    return hot ? 1 : -1;
}

bool LoadSkin(CSkinImage& skin, HMODULE module, int id, int stateHeight, RECT* states)
{
    if (!skin.LoadFromResource(module, MAKEINTRESOURCEW(id), RT_BITMAP, true))
        return false;
    const CSize size = skin.GetSize();
    for (int i = 0; i < 3; ++i)
        states[i] = RECT{0, i * stateHeight, static_cast<LONG>(size.cx), (i + 1) * stateHeight};
    return size.cy >= 3 * stateHeight;
}

void FormatFileTime(uint64_t time, CString& text)
{
    FILETIME utc{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    FILETIME local{};
    SYSTEMTIME parts{};
    if (time == 0 || !FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &parts)) {
        text = L"";
        return;
    }
    text.Format(L"%d/%02d/%02d %02d:%02d:%02d", parts.wYear, parts.wMonth, parts.wDay, parts.wHour,
                parts.wMinute, parts.wSecond);
}

} // namespace

CImageListPainter::CImageListPainter(IImageListPaintHost& host)
    : m_host(host), m_background(GetSysColor(COLOR_WINDOW))
{
    // Details rows are blitted from a buffer of the clip box's size; a larger
    // one left from an earlier paint serves as well.
    m_paintBuffer.Init(false);
}

CImageListPainter::~CImageListPainter() = default;

int CImageListPainter::LoadResources(HMODULE module)
{
    int result = 1;
    if (!LoadSkin(m_skinA, module, kListFrameSkinBitmap, kFrameSkinStateHeight, m_skinAStates))
        result = 0;
    if (!LoadSkin(m_skinB, module, kListThumbnailSkinBitmap, kThumbnailSkinStateHeight, m_skinBStates))
        result = 0;
    const int ids[4] = {kListModifiedMarkIcon, kListMetadataMarkIcon, kListEncryptedMarkIcon,
                        kListMultiFrameMarkIcon};
    for (int i = 0; i < 4; ++i) {
        if (!m_marks[i])
            m_marks[i].Attach(static_cast<HICON>(
                LoadImageW(module, MAKEINTRESOURCEW(ids[i]), IMAGE_ICON, kMarkSize, kMarkSize, 0)));
        if (!m_marks[i])
            result = 0;
    }
    return result;
}

void CImageListPainter::SetSystemImageLists(ISystemImageLists* lists)
{
    m_lists = lists;
}

ISystemImageLists& CImageListPainter::GetSystemImageLists()
{
    if (m_lists != nullptr)
        return *m_lists;
    if (!m_shellLists)
        m_shellLists = std::make_unique<CShellSystemImageLists>();
    return *m_shellLists;
}

bool CImageListPainter::HasExtraLargeIcons()
{
    return GetSystemImageLists().GetList(ISystemImageLists::kExtraLarge) != nullptr;
}

bool CImageListPainter::SetBackgroundColor(COLORREF color)
{
    if (!m_background.SetColor(color))
        return false;
    ClearDerivedColors();
    return true;
}

void CImageListPainter::ClearDerivedColors()
{
    m_frameColorValid = false;
    m_captionColorValid = false;
}

COLORREF CImageListPainter::GetFrameColor()
{
    if (!m_frameColorValid) {
        m_frameColor = DeriveListFrameColor(m_background.GetColor());
        m_frameColorValid = true;
    }
    return m_frameColor;
}

COLORREF CImageListPainter::GetCaptionColor()
{
    if (!m_captionColorValid) {
        m_captionColor = DeriveListCaptionColor(m_background.GetColor());
        m_captionColorValid = true;
    }
    return m_captionColor;
}

bool CImageListPainter::IsColorManaged() const
{
    if (m_colorManagement >= 0)
        return m_colorManagement != 0;
    const CAppContext* context = GetAppContext();
    return context != nullptr && context->GetEnableOutputColorManagement() != 0;
}

int CImageListPainter::Paint(HDC dc)
{
    if (dc == nullptr || !m_host.IsPaintAttached())
        return 0;
    if (m_host.GetPaintStyle() == kDetails && m_paintBuffer.BeginClipBox(dc)) {
        // The buffer's DC maps the clip box's logical coordinates like the
        // target does, so the cells land where they would on the window.
        DrawItems(m_paintBuffer.GetDC());
        m_paintBuffer.BlitTo(dc);
        return 1;
    }
    return DrawItems(dc);
}

int CImageListPainter::DrawItems(HDC dc)
{
    if (dc == nullptr || !m_host.IsPaintAttached())
        return 0;
    const int style = m_host.GetPaintStyle();
    if (style == kDetails) {
        // Below the header: rows do not cover the room right of the columns
        // or below the last item.
        RECT clip{};
        if (GetClipBox(dc, &clip) != ERROR && !IsEmptyRect(clip)) {
            CListCellRects first;
            m_host.GetCellRectsAt(0, 0, first);
            RECT area = clip;
            // Row 0's top less its pixel offset is the header's bottom.
            area.top = std::max(clip.top, first.cell.top);
            if (!IsEmptyRect(area))
                FillRect(dc, &area, GetBackgroundBrush());
        }
    }
    const int first = m_host.GetFirstVisibleIndex();
    if (first < 0)
        return 1;
    CSelectedObject font(dc, GetStockGuiFont());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const int perLine = std::max(1, m_host.GetItemsPerLine());
    const int lines = m_host.GetLinesToDraw();
    CListCellRects rects;
    for (int line = 0; line < lines; ++line) {
        for (int position = 0; position < perLine; ++position) {
            m_host.GetCellRectsAt(line, position, rects);
            if (!RectVisible(dc, &rects.cell))
                continue;
            const int index = first + line * perLine + position;
            DrawCell(dc, rects, index, m_host.GetItemPaintState(index));
        }
    }
    SetBkMode(dc, oldMode);
    return 1;
}

void CImageListPainter::ExcludeItemRects(HDC dc)
{
    const int first = m_host.GetFirstVisibleIndex();
    CImageController* controller = m_host.GetPaintController();
    if (dc == nullptr || first < 0 || controller == nullptr || !m_host.IsPaintAttached())
        return;
    const int count = controller->GetCount();
    const int perLine = std::max(1, m_host.GetItemsPerLine());
    const int lines = m_host.GetLinesToDraw();
    CListCellRects rects;
    for (int line = 0; line < lines; ++line) {
        for (int position = 0; position < perLine; ++position) {
            const int index = first + line * perLine + position;
            if (index >= count)
                return;
            m_host.GetCellRectsAt(line, position, rects);
            ExcludeClipRect(dc, rects.cell.left, rects.cell.top, rects.cell.right, rects.cell.bottom);
        }
    }
}

int CImageListPainter::EraseBackground(HDC dc, const RECT& client)
{
    if (dc == nullptr)
        return 0;
    if (m_host.IsPaintAttached() && m_host.GetPaintStyle() == kDetails)
        return 1;
    const int saved = SaveDC(dc);
    m_host.PreparePaintDC(dc);
    RECT area = client;
    DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    ExcludeItemRects(dc);
    FillRect(dc, &area, GetBackgroundBrush());
    RestoreDC(dc, saved);
    return 1;
}

void CImageListPainter::DrawCell(HDC dc, const CListCellRects& rects, int index, int state)
{
    if (dc == nullptr)
        return;
    switch (m_host.GetPaintStyle()) {
    case kLargeIcons:
        DrawIconCell(dc, rects, index, state, kLargeIcons);
        break;
    case kSmallIcons:
        DrawIconCell(dc, rects, index, state, kSmallIcons);
        break;
    case kDetails:
        DrawDetailsCell(dc, rects, index, state);
        break;
    case kTiles:
        DrawIconCell(dc, rects, index, state, kTiles);
        break;
    default:
        DrawThumbnailCell(dc, rects, index, state);
        break;
    }
}

IImage* CImageListPainter::GetPicture(CImageItem* item) const
{
    if (item == nullptr)
        return nullptr;
    IImage* thumbnail = item->IsModified() ? nullptr : item->GetThumbnail();
    return thumbnail != nullptr ? thumbnail : item->GetImage();
}

int CImageListPainter::GetPictureDrawFlags(int state) const
{
    int flags = IsColorManaged() ? 8 : 0;
    if ((state & (kListCellSelected | kListCellHot)) == 0 && m_checkerBoard)
        flags |= 7;
    return flags;
}

int CImageListPainter::GetMarks(int index, int marks[3]) const
{
    CImageController* controller = m_host.GetPaintController();
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    if (item == nullptr)
        return 0;
    const CImageListViewContext& settings = m_host.GetPaintSettings();
    int count = 0;
    if (controller->GetModificationState(index) == 3)
        marks[count++] = kListModifiedMarkIcon;
    if (item->IsMultiFrameFile())
        marks[count++] = kListMultiFrameMarkIcon;
    if (settings.GetShowEncrypt() != 0 && item->IsEncrypted())
        marks[count++] = kListEncryptedMarkIcon;
    else if (settings.GetShowExif() != 0 && item->GetAttributes() != nullptr)
        marks[count++] = kListMetadataMarkIcon;
    return count;
}

void CImageListPainter::FillExcept(HDC dc, const RECT& rect, const RECT& except)
{
    if (IsEmptyRect(except)) {
        FillRect(dc, &rect, GetBackgroundBrush());
        return;
    }
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, except.left, except.top, except.right, except.bottom);
    FillRect(dc, &rect, GetBackgroundBrush());
    RestoreDC(dc, saved);
}

void CImageListPainter::DrawThumbnailCell(HDC dc, const CListCellRects& rects, int index, int state)
{
    CImageController* controller = m_host.GetPaintController();
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    IImage* picture = GetPicture(item);
    RECT pictureRect{};
    int size[2] = {};
    if (picture != nullptr && picture->GetSize(size) != 0)
        pictureRect = CImageListGeometry::GetPictureRect(rects.image, SIZE{size[0], size[1]});
    FillExcept(dc, rects.cell, pictureRect);
    if (item == nullptr)
        return;
    if (SkinState(state) >= 0) {
        DrawFrame(dc, rects.inner, state, true);
    } else {
        const int mx = CImageListGeometry::MarginX(kThumbnails);
        const int my = CImageListGeometry::MarginY(kThumbnails);
        RECT frame = rects.image;
        InflateRect(&frame, mx, my);
        CGdiObject<HBRUSH> brush(CreateSolidBrush(GetFrameColor()));
        FrameRect(dc, &frame, brush.Get());
    }
    DrawPictureAndMarks(dc, rects, item, index, state, false);
    if (m_host.GetPaintSettings().GetShowUri() != 0) {
        GetCaption(item, m_caption);
        DrawCaption(dc, rects.caption, m_caption, state, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
}

void CImageListPainter::DrawPictureAndMarks(HDC dc, const CListCellRects& rects, CImageItem* item, int index,
                                            int state, bool fillImageRect)
{
    IImage* picture = GetPicture(item);
    RECT pictureRect{};
    int size[2] = {};
    const bool hasPicture = picture != nullptr && picture->GetSize(size) != 0;
    if (hasPicture)
        pictureRect = CImageListGeometry::GetPictureRect(rects.image, SIZE{size[0], size[1]});
    if (fillImageRect)
        FillExcept(dc, rects.image, pictureRect);
    if (hasPicture) {
        if (!IsEmptyRect(pictureRect)) {
            const int flags = GetPictureDrawFlags(state);
            if ((state & (kListCellSelected | kListCellHot)) != 0) {
                picture->Draw(dc, &pictureRect, nullptr, nullptr, flags, 0, m_drawCache);
            } else {
                const COLORREF color = m_background.GetColor();
                const uint32_t background = (static_cast<uint32_t>(GetRValue(color)) << 16) |
                                            (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
                picture->Draw(dc, &pictureRect, nullptr, &background, flags, 0, m_drawCache);
            }
        }
    } else {
        ISystemImageLists& lists = GetSystemImageLists();
        const int kind = lists.GetList(ISystemImageLists::kExtraLarge) != nullptr
                             ? ISystemImageLists::kExtraLarge
                             : ISystemImageLists::kLarge;
        DrawIcon(dc, item, kind, rects.image);
    }

    int marks[3] = {};
    const int count = GetMarks(index, marks);
    for (int i = 0; i < count; ++i) {
        HICON icon = m_marks[MarkSlot(marks[i])].Get();
        if (icon == nullptr)
            continue;
        int x = rects.image.right - kMarkSize;
        int y = rects.image.bottom - kMarkSize;
        if (marks[i] == kListModifiedMarkIcon)
            x = rects.image.left;
        else if (marks[i] == kListMultiFrameMarkIcon)
            y = rects.image.top;
        DrawIconEx(dc, x, y, icon, kMarkSize, kMarkSize, 0, nullptr, DI_NORMAL);
    }
}

void CImageListPainter::DrawFrame(HDC dc, const RECT& inner, int state, bool thumbnails)
{
    const int skinState = SkinState(state);
    if (skinState < 0 || IsEmptyRect(inner))
        return;
    CSkinImage& skin = thumbnails ? m_skinB : m_skinA;
    const RECT* states = thumbnails ? m_skinBStates : m_skinAStates;
    const int inset = thumbnails ? kThumbnailSkinInset : kFrameSkinInset;
    if (!skin.IsEmpty()) {
        const RECT margins{inset, inset, inset, inset};
        skin.DrawNineGridAlpha(dc, inner, states[skinState], margins, 2, true, false, 255);
        return;
    }
    // Without the skin: the system's selection colours as a plain frame.
    CGdiObject<HBRUSH> brush(
        CreateSolidBrush(GetSysColor((state & kListCellSelected) != 0 ? COLOR_HIGHLIGHT : COLOR_HOTLIGHT)));
    RECT frame = inner;
    for (int i = 0; i < 2 && !IsEmptyRect(frame); ++i) {
        FrameRect(dc, &frame, brush.Get());
        InflateRect(&frame, -1, -1);
    }
}

void CImageListPainter::DrawIcon(HDC dc, CImageItem* item, int kind, const RECT& area)
{
    ISystemImageLists& lists = GetSystemImageLists();
    HIMAGELIST list = lists.GetList(kind);
    if (list == nullptr || item == nullptr || IsEmptyRect(area))
        return;
    const int index = GetIconIndex(item);
    if (index < 0)
        return;
    const SIZE icon = lists.GetIconSize(kind);
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // Smaller than the area: centred; larger: its top-left part, clipped.
    const int x = icon.cx < areaWidth ? area.left + (areaWidth - icon.cx) / 2 : area.left;
    const int y = icon.cy < areaHeight ? area.top + (areaHeight - icon.cy) / 2 : area.top;
    const int width = std::min<int>(icon.cx, areaWidth);
    const int height = std::min<int>(icon.cy, areaHeight);
    ImageList_DrawEx(list, index, dc, x, y, width, height, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
}

int CImageListPainter::GetIconIndex(CImageItem* item)
{
    if (item == nullptr)
        return -1;
    if (item->GetIconIndex() >= 0)
        return item->GetIconIndex();
    IImageSource* source = item->GetSource();
    ISystemImageLists& lists = GetSystemImageLists();
    int index = -1;
    if (m_iconFromFile && source != nullptr)
        index = lists.GetPathIconIndex(source->GetUri());
    if (index < 0) {
        if (item->IsContainer())
            index = lists.GetFolderIconIndex();
        else if (source != nullptr)
            index = lists.GetExtensionIconIndex(CString(source->GetExtension()));
    }
    if (index >= 0)
        item->SetIconIndex(index);
    return index;
}

void CImageListPainter::GetCaption(const CImageItem* item, CString& caption)
{
    const CImageListViewContext& settings = m_host.GetPaintSettings();
    CListCaptionRules rules;
    rules.showExtension = settings.GetShowExtension() != 0;
    rules.hideKnownExtension = settings.GetHideKnownExtension() != 0;
    BuildListCaption(item, rules, &m_knownExtensions, caption);
}

void CImageListPainter::DrawCaption(HDC dc, const RECT& area, const CString& text, int state, UINT format)
{
    if (text.IsEmpty() || IsEmptyRect(area))
        return;
    const COLORREF color =
        (state & (kListCellSelected | kListCellHot)) != 0 ? GetSysColor(COLOR_WINDOWTEXT) : GetCaptionColor();
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    format |= DT_END_ELLIPSIS | DT_NOPREFIX;
    RECT box = area;
    DrawTextW(dc, text.GetText(), static_cast<int>(text.GetLength()), &box, format);
    if ((state & kListCellDropHighlight) != 0) {
        RECT measured = area;
        DrawTextW(dc, text.GetText(), static_cast<int>(text.GetLength()), &measured,
                  (format & ~(DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS)) | DT_CALCRECT);
        const int width = std::min<int>(measured.right - measured.left, area.right - area.left);
        const int height = std::min<int>(measured.bottom - measured.top, area.bottom - area.top);
        RECT focus{area.left, area.top, area.left + width, area.top + height};
        if ((format & DT_CENTER) != 0)
            OffsetRect(&focus, (area.right - area.left - width) / 2, 0);
        if ((format & DT_VCENTER) != 0)
            OffsetRect(&focus, 0, (area.bottom - area.top - height) / 2);
        InflateRect(&focus, 1, 1);
        DrawFocusRect(dc, &focus);
    }
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

void CImageListPainter::DrawIconCell(HDC dc, const CListCellRects& rects, int index, int state, int style)
{
    FillRect(dc, &rects.cell, GetBackgroundBrush());
    CImageController* controller = m_host.GetPaintController();
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    DrawFrame(dc, rects.inner, state, false);
    const int kind = style == kLargeIcons ? ISystemImageLists::kLarge
                     : style == kTiles    ? ISystemImageLists::kExtraLarge
                                          : ISystemImageLists::kSmall;
    DrawIcon(dc, item, kind, rects.image);
    GetCaption(item, m_caption);
    if (style == kLargeIcons) {
        DrawCaption(dc, rects.caption, m_caption, state, DT_CENTER | DT_SINGLELINE);
    } else if (style == kSmallIcons) {
        DrawCaption(dc, rects.caption, m_caption, state, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    } else {
        // Tiles: the caption, the type and the image size on three lines.
        CString text = m_caption;
        text += L"\r\n";
        GetColumnText(item, 2, m_columnText);
        if (m_columnText.IsEmpty() && item->GetSource() != nullptr)
            m_columnText = item->GetSource()->GetExtension();
        text += m_columnText;
        GetColumnText(item, 5, m_columnText);
        if (!m_columnText.IsEmpty()) {
            text += L"\r\n";
            text += m_columnText;
        }
        DrawCaption(dc, rects.caption, text, state & ~kListCellDropHighlight, DT_LEFT | DT_WORDBREAK);
    }
}

void CImageListPainter::GetColumnText(CImageItem* item, int columnId, CString& text)
{
    text = L"";
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return;
    switch (columnId) {
    case 0:
        GetCaption(item, text);
        break;
    case 1: {
        const int64_t size = GetItemFileSize(item);
        if (!item->IsFolder() && size >= 0)
            text.Format(L"%I64d KB", (size + 1023) / 1024);
        break;
    }
    case 2:
        GetTypeText(item, text);
        break;
    case 3:
    case 4: {
        uint64_t time = 0;
        const bool known = columnId == 3 ? GetItemModifiedTime(item, time) : GetItemCreationTime(item, time);
        if (known)
            FormatFileTime(time, text);
        break;
    }
    case 5: {
        SIZE size{};
        if (item->GetImageSize(size, true) && size.cx > 0 && size.cy > 0)
            text.Format(L"%d * %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
        break;
    }
    case 6:
        text = source->GetUri();
        break;
    default: {
        const int id = CImageListViewHeaderCtrl::GetAttributeId(columnId);
        if (id < 0)
            break;
        int value = 0;
        if (id == kAttributeWidth || id == kAttributeHeight) {
            if (id == kAttributeWidth ? item->GetImageWidth(value) : item->GetImageHeight(value))
                text.Format(L"%d", value);
            break;
        }
        IAttributes* attributes = item->GetAttributes();
        IAttribute* attribute = attributes != nullptr ? attributes->Find(id) : nullptr;
        const wchar_t* valueText = attribute != nullptr ? attribute->GetText() : nullptr;
        if (valueText != nullptr)
            text = valueText;
        break;
    }
    }
}

void CImageListPainter::GetTypeText(const CImageItem* item, CString& text)
{
    text = L"";
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return;
    if (item->IsFolder()) {
        if (!m_folderTypeNameValid) {
            if (!GetFolderTypeName(m_folderTypeName))
                m_folderTypeName = L"";
            m_folderTypeNameValid = true;
        }
        text = m_folderTypeName;
        return;
    }
    const wchar_t* extension = source->GetExtension();
    const std::wstring key(extension != nullptr ? extension : L"");
    auto found = m_typeNames.find(key);
    if (found == m_typeNames.end()) {
        CString name;
        if (!GetExtensionTypeName(key.c_str(), name))
            name = L"";
        found = m_typeNames.emplace(key, name).first;
    }
    text = found->second;
}

void CImageListPainter::DrawDetailsCell(HDC dc, const CListCellRects& rects, int index, int state)
{
    CImageController* controller = m_host.GetPaintController();
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    DrawFrame(dc, rects.inner, state, false);
    std::vector<CListColumnSpan> columns;
    m_host.GetDetailsColumns(columns);
    for (const CListColumnSpan& column : columns) {
        RECT span{std::max<LONG>(column.left, rects.cell.left), rects.content.top,
                  std::min<LONG>(column.right, rects.cell.right), rects.content.bottom};
        if (IsEmptyRect(span))
            continue;
        if (column.columnId == 0) {
            RECT image = rects.image;
            image.right = std::min(image.right, span.right);
            DrawIcon(dc, item, ISystemImageLists::kSmall, image);
            RECT caption = rects.caption;
            caption.left = std::max(caption.left, span.left);
            caption.right = std::min(caption.right, span.right - 4);
            GetCaption(item, m_caption);
            DrawCaption(dc, caption, m_caption, state, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
            continue;
        }
        const int width = span.right - span.left;
        if (width < 5)
            continue;
        if (width >= 9)
            InflateRect(&span, -4, 0);
        else
            span.left += 4;
        GetColumnText(item, column.columnId, m_columnText);
        const UINT align = column.columnId == 1 || column.columnId == 5 ? DT_RIGHT : DT_LEFT;
        DrawCaption(dc, span, m_columnText, state & ~kListCellDropHighlight,
                    align | DT_SINGLELINE | DT_VCENTER);
    }
}

int CImageListPainter::RepaintItem(int index)
{
    HWND window = m_host.GetPaintWindow();
    CListCellRects rects;
    if (window == nullptr || !m_host.IsPaintAttached() || !m_host.GetItemCellRects(index, rects))
        return 0;
    CClientDC dc(window);
    if (!dc)
        return 0;
    m_host.PreparePaintDC(dc);
    const bool buffered = m_paintBuffer.Begin(dc, rects.cell) != 0;
    HDC target = buffered ? m_paintBuffer.GetDC() : dc.Get();
    {
        CSelectedObject font(target, GetStockGuiFont());
        if (m_host.GetPaintStyle() == kDetails)
            FillRect(target, &rects.cell, GetBackgroundBrush());
        DrawCell(target, rects, index, m_host.GetItemPaintState(index));
    }
    if (buffered)
        m_paintBuffer.BlitTo(dc);
    return 1;
}

int CImageListPainter::RepaintPicture(int index)
{
    if (m_host.GetPaintStyle() != kThumbnails)
        return RepaintItem(index);
    const int state = m_host.GetItemPaintState(index);
    if ((state & (kListCellSelected | kListCellHot)) != 0)
        return RepaintItem(index);
    HWND window = m_host.GetPaintWindow();
    CImageController* controller = m_host.GetPaintController();
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    CListCellRects rects;
    if (window == nullptr || item == nullptr || !m_host.IsPaintAttached() ||
        !m_host.GetItemCellRects(index, rects) || IsEmptyRect(rects.image))
        return 0;
    CClientDC dc(window);
    if (!dc)
        return 0;
    m_host.PreparePaintDC(dc);
    const bool buffered = m_paintBuffer.Begin(dc, rects.image) != 0;
    HDC target = buffered ? m_paintBuffer.GetDC() : dc.Get();
    DrawPictureAndMarks(target, rects, item, index, state, true);
    if (buffered)
        m_paintBuffer.BlitTo(dc);
    return 1;
}
