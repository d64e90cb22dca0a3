#include "base/core/Platform.h"

#include "plugins/Paint/panes/LayerListBox.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintPanesResources.h"
#include "plugins/Paint/commands/LayerVisibilityCommand.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/LayerName.h"
#include "plugins/Paint/options/FittedImage.h"
#include "plugins/Paint/panes/LayerWindow.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>

namespace paint {

namespace {

constexpr int kThumbnailResampleMode = 5;
constexpr int kEyeSize = 18;
constexpr int kMarkerSize = 16;
// Alpha of the eye of a hidden layer, out of 255.
constexpr int kFadedEyeAlpha = 100;

BOOL WINAPI TrackWithSystem(HMENU menu, UINT flags, POINT screen, HWND owner)
{
    return TrackPopupMenu(menu, flags, screen.x, screen.y, 0, owner, nullptr);
}

CLayerListBox::PopupTracker g_popupTracker = &TrackWithSystem;

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// x * y / 255, rounded.
uint32_t Scale255(uint32_t x, uint32_t y)
{
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The icon's pixels as a 32-bit surface; empty when the icon is missing.
void LoadIconSurface(UINT id, int size, CSurface& surface)
{
    surface.Destroy();
    HICON icon = kit::LoadLibraryIcon(id, size);
    if (icon == nullptr || !surface.CreateFromIcon(icon) || !surface.Is32Bit())
        surface.Destroy();
}

SIZE SizeOf(const CSurface& surface)
{
    return surface.IsValid() ? SIZE{surface.GetWidth(), surface.GetHeight()} : SIZE{kEyeSize, kEyeSize};
}

} // namespace

CLayerListBox::PopupTracker CLayerListBox::SetPopupTracker(PopupTracker tracker)
{
    const PopupTracker previous = g_popupTracker;
    g_popupTracker = tracker != nullptr ? tracker : &TrackWithSystem;
    return previous;
}

CLayerListBox::~CLayerListBox()
{
    // The document and the editor must not call a list that is gone.
    Detach();
}

SIZE CLayerListBox::ThumbnailSizeFor(int sizeClass)
{
    switch (sizeClass) {
    case 1:
        return SIZE{72, 54};
    case 2:
        return SIZE{96, 72};
    default:
        return SIZE{52, 39};
    }
}

CLayerListBox::RowLayout CLayerListBox::LayoutRow(const RECT& item, SIZE thumbnailSize, SIZE eyeSize,
                                                  bool current)
{
    RowLayout row;
    row.background = RECT{item.left + 1, item.top + 1, item.right - 1, item.bottom};
    row.content = row.background;
    InflateRect(&row.content, -2, -2);
    const RECT& c = row.content;
    row.eyeColumn = RECT{c.left, c.top, c.left + kEyeColumnWidth, c.bottom};
    const int eyeLeft = row.eyeColumn.left + (kEyeColumnWidth - eyeSize.cx) / 2;
    const int eyeTop = c.top + (c.bottom - c.top - eyeSize.cy) / 2;
    row.eye = RECT{eyeLeft, eyeTop, eyeLeft + eyeSize.cx, eyeTop + eyeSize.cy};
    row.thumbnail = RECT{c.left + kEyeColumnWidth, c.top,
                         std::min<LONG>(c.right, c.left + 30 + thumbnailSize.cx), c.bottom};
    InflateRect(&row.thumbnail, -1, -1);
    const LONG nameLeft = c.left + 31 + thumbnailSize.cx;
    row.name = RECT{nameLeft, c.top, std::max<LONG>(nameLeft, c.right - 1), c.bottom};
    if (current) {
        if (row.name.right - row.name.left < kMarkerWidth) {
            row.name.right = row.name.left;
        } else {
            row.marker = RECT{row.name.right - kMarkerWidth, row.name.top, row.name.right, row.name.bottom};
            row.name.right -= kMarkerWidth;
        }
    }
    return row;
}

bool CLayerListBox::Create(CLayerWindow* window, UINT id)
{
    m_owner = window;
    if (window == nullptr || window->GetHandle() == nullptr)
        return false;
    m_thumbnailSize = ThumbnailSizeFor(window->GetSizeClass());
    // The pictures do not need the window; the rows are measured while it
    // is made.
    LoadImages();
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
    if (!CListBox::Create(style, RECT{}, window->GetHandle(), id))
        return false;
    if (!window->IsFlatStyle())
        ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    return true;
}

void CLayerListBox::LoadImages()
{
    m_rowSkin.Load();
    LoadIconSurface(IDI_PANES_LAYER_EYE, kEyeSize, m_eye);
    LoadIconSurface(IDI_PANES_LAYER_MARKER, kMarkerSize, m_marker);
    m_fadedEye.Destroy();
    if (m_eye.IsValid() && m_fadedEye.CopyFrom(m_eye)) {
        for (int y = 0; y < m_fadedEye.GetHeight(); ++y) {
            for (int x = 0; x < m_fadedEye.GetWidth(); ++x) {
                const uint32_t pixel = m_fadedEye.GetPixelAt(x, y);
                const uint32_t alpha = Scale255(pixel >> 24, kFadedEyeAlpha);
                m_fadedEye.SetPixelAt(x, y, (pixel & 0x00FFFFFF) | alpha << 24);
            }
        }
    }
}

int CLayerListBox::Attach(CPaintPaper* paper)
{
    if (paper == nullptr)
        return 0;
    Detach();
    CPaintEditor* editor = paper->GetEditor();
    if (editor == nullptr)
        return 0;
    m_paper = paper;
    m_editor = editor;
    Rebuild();
    if (CPaintDocument* document = m_editor->GetDocument())
        document->AddObserver(static_cast<CPaintDocumentObserver*>(this));
    m_editor->AddObserver(static_cast<CPaintEditorObserver*>(this));
    return 1;
}

int CLayerListBox::Detach()
{
    if (m_window != nullptr) {
        SelectItem(-1);
        DeleteAllItems();
    }
    if (m_editor != nullptr) {
        m_editor->RemoveObserver(static_cast<CPaintEditorObserver*>(this));
        if (CPaintDocument* document = m_editor->GetDocument())
            document->RemoveObserver(static_cast<CPaintDocumentObserver*>(this));
    }
    m_editor = nullptr;
    m_paper = nullptr;
    DeleteThumbnails();
    return 1;
}

int CLayerListBox::Rebuild()
{
    if (m_editor == nullptr)
        return 0;
    DeleteThumbnails();
    const int count = m_editor->GetLayerCount();
    // A layer whose thumbnail cannot be made keeps an empty place, so that
    // every row still shows the layer it stands for.
    for (int layer = 0; layer < count; ++layer)
        m_thumbnails.push_back(MakeThumbnail(layer));
    if (m_window == nullptr)
        return 1;
    SelectItem(-1);
    DeleteAllItems();
    for (int i = 0; i < count; ++i)
        AddString(nullptr);
    const int active = m_editor->GetActiveLayerIndex();
    if (active >= 0 && active < count)
        SelectItem(ItemOfLayer(active));
    else if (count > 0)
        SelectItem(0);
    return 1;
}

const CSurface* CLayerListBox::GetThumbnail(int layer) const
{
    if (layer < 0 || layer >= GetThumbnailCount())
        return nullptr;
    return m_thumbnails[static_cast<size_t>(layer)].get();
}

std::unique_ptr<CSurface> CLayerListBox::MakeThumbnail(int layer) const
{
    CImageSurface* source = m_editor != nullptr ? m_editor->GetLayer(layer) : nullptr;
    if (source == nullptr || !source->IsValid())
        return nullptr;
    auto thumbnail = std::make_unique<CSurface>();
    if (!source->Resize(m_thumbnailSize.cx, m_thumbnailSize.cy, kThumbnailResampleMode, true, false,
                        thumbnail.get()) ||
        !thumbnail->IsValid())
        return nullptr;
    return thumbnail;
}

std::wstring CLayerListBox::GetLayerDisplayName(int layer) const
{
    const CImageSurface* surface = m_editor != nullptr ? m_editor->GetLayer(layer) : nullptr;
    if (surface == nullptr)
        return std::wstring();
    if (!surface->GetName().empty())
        return surface->GetName();
    std::wstring name;
    MakeLayerName(layer, name);
    return name;
}

CLayerListBox::RowLayout CLayerListBox::GetRowLayout(int item) const
{
    RECT rect{};
    if (m_window == nullptr || GetItemRect(item, &rect) == LB_ERR)
        return RowLayout{};
    return LayoutRow(rect, m_thumbnailSize, SizeOf(m_eye), item == GetCurrentItem());
}

void CLayerListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    item->itemHeight = static_cast<UINT>(m_thumbnailSize.cy + 7);
}

void CLayerListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    if (m_editor == nullptr || item == nullptr || static_cast<int>(item->itemID) < 0)
        return;
    const RECT& rect = item->rcItem;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    // Each row is drawn off-screen and copied in one step, so it never
    // flickers through its layers.
    CMemoryDC buffer(CreateCompatibleDC(item->hDC));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(item->hDC, width, height));
    if (!buffer || !bitmap) {
        DrawRow(item->hDC, rect, static_cast<int>(item->itemID),
                static_cast<int>(item->itemID) == GetCurrentItem(),
                static_cast<int>(item->itemID) == GetHotItem());
        return;
    }
    {
        CSelectedObject selected(buffer.Get(), bitmap.Get());
        SetViewportOrgEx(buffer.Get(), -rect.left, -rect.top, nullptr);
        DrawRow(buffer.Get(), rect, static_cast<int>(item->itemID),
                static_cast<int>(item->itemID) == GetCurrentItem(),
                static_cast<int>(item->itemID) == GetHotItem());
        SetViewportOrgEx(buffer.Get(), 0, 0, nullptr);
        BitBlt(item->hDC, rect.left, rect.top, width, height, buffer.Get(), 0, 0, SRCCOPY);
    }
}

void CLayerListBox::DrawRow(HDC dc, const RECT& item, int index, bool current, bool hot)
{
    const RowLayout row = LayoutRow(item, m_thumbnailSize, SizeOf(m_eye), current);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    FillSolidRect(dc, item, window);
    if (current || hot)
        m_rowSkin.DrawBand(dc, row.background, COptionSkin::ChooseBand(current, hot));

    const int layerIndex = LayerOfItem(index);
    if (layerIndex < 0)
        return;
    const CImageSurface* layer = m_editor->GetLayer(layerIndex);
    if (layer == nullptr)
        return;

    const CSurface& eye = layer->IsVisible() ? m_eye : m_fadedEye;
    if (eye.IsValid())
        eye.Draw(dc, row.eye.left, row.eye.top, row.eye.right - row.eye.left, row.eye.bottom - row.eye.top);

    if (const CSurface* thumbnail = GetThumbnail(layerIndex)) {
        const RECT fitted =
            GetFittedImageRect(row.thumbnail, SIZE{thumbnail->GetWidth(), thumbnail->GetHeight()});
        if (fitted.right > fitted.left && fitted.bottom > fitted.top) {
            RECT frame = fitted;
            InflateRect(&frame, 1, 1);
            FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
            // The image library's background is blue in the low byte.
            const uint32_t background = static_cast<uint32_t>(GetRValue(window)) << 16 |
                                        static_cast<uint32_t>(GetGValue(window)) << 8 | GetBValue(window);
            const bool managed = m_paper != nullptr && m_paper->GetContext().GetDrawOption() != 0;
            const uint32_t flags = CImage::kDrawChecker | CImage::kDrawSmallChecker |
                                   (managed ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u);
            thumbnail->Draw(dc, fitted.left, fitted.top, fitted.right - fitted.left,
                            fitted.bottom - fitted.top, nullptr, &background, flags);
        }
    }

    RECT name = row.name;
    if (name.right > name.left) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(m_window, WM_GETFONT, 0, 0));
        DrawTextWithFont(dc, CString(GetLayerDisplayName(layerIndex).c_str()), name,
                         GetSysColor(COLOR_WINDOWTEXT), font != nullptr ? font : GetDefaultGuiFont(),
                         DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (current && row.marker.right > row.marker.left)
        DrawImageFitted(dc, row.marker, m_marker);
}

bool CLayerListBox::OnSelectionChanged(int index)
{
    if (m_editor == nullptr)
        return false;
    // A row made current because the editor's active layer changed needs no
    // answer back to the editor.
    if (index < 0 || m_updating)
        return true;
    m_updating = 1;
    m_editor->SelectLayer(LayerOfItem(index), false);
    m_updating = 0;
    return true;
}

void CLayerListBox::OnActiveLayerChanged(int oldIndex, int newIndex)
{
    if (m_editor == nullptr || m_updating)
        return;
    m_updating = 1;
    SelectItem(ItemOfLayer(newIndex));
    m_updating = 0;
}

void CLayerListBox::OnReleasedOver(POINT point, int item)
{
    SelectItem(item);
    if (item < 0)
        return;
    const RowLayout row = GetRowLayout(item);
    if (PtInRect(&row.eye, point))
        ToggleVisibility(item);
}

void CLayerListBox::ToggleVisibility(int item)
{
    const int layerIndex = LayerOfItem(item);
    CImageSurface* layer = m_editor != nullptr ? m_editor->GetLayer(layerIndex) : nullptr;
    if (layer == nullptr)
        return;
    const bool wasVisible = layer->IsVisible();
    auto visibility = std::make_unique<CLayerVisibilityCommand>();
    if (!visibility->Init(m_paper, layerIndex, !wasVisible))
        return;
    std::unique_ptr<CCommand> command(std::move(visibility));
    if (!m_editor->GetUndoMgr().Execute(command))
        return;
    if (!wasVisible || item != GetCurrentItem())
        return;
    // The hidden layer should not stay the one painted on: the nearest
    // visible layer above it takes over, else the nearest below.
    const int count = GetCount();
    int found = -1;
    for (int row = item - 1; row >= 0 && found < 0; --row) {
        const CImageSurface* other = m_editor->GetLayer(LayerOfItem(row));
        if (other != nullptr && other->IsVisible())
            found = row;
    }
    for (int row = item + 1; row < count && found < 0; ++row) {
        const CImageSurface* other = m_editor->GetLayer(LayerOfItem(row));
        if (other != nullptr && other->IsVisible())
            found = row;
    }
    if (found >= 0 && found != item)
        SelectItem(found);
}

void CLayerListBox::OnCommandNotify(UINT code)
{
    if (code == LBN_DBLCLK && m_owner != nullptr)
        m_owner->SendFrameCommand(kPropertiesCommand, m_window);
}

void CLayerListBox::CutShortcutTexts(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text;
        info.cch = static_cast<UINT>(std::size(text));
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || info.dwTypeData == nullptr)
            continue;
        wchar_t* tab = wcschr(text, L'\t');
        if (tab == nullptr)
            continue;
        *tab = 0;
        MENUITEMINFOW cut{};
        cut.cbSize = sizeof(cut);
        cut.fMask = MIIM_STRING;
        cut.dwTypeData = text;
        SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &cut);
    }
}

void CLayerListBox::ShowLayersMenu(POINT client)
{
    HWND owner = m_owner != nullptr ? m_owner->GetCommandWindow() : nullptr;
    const kit::CApplication* application = kit::GetApplication();
    if (owner == nullptr || application == nullptr)
        return;
    POINT screen = client;
    ::ClientToScreen(m_window, &screen);
    CMenuOwner menu(application->LoadMenu(kFrameMenuId));
    HMENU layers = menu ? GetSubMenu(menu.Get(), kLayersSubmenu) : nullptr;
    if (layers == nullptr)
        return;
    CutShortcutTexts(layers);
    // The choice reaches the frame as WM_COMMAND from its own menu.
    g_popupTracker(layers, TPM_RIGHTBUTTON, screen, owner);
}

void CLayerListBox::OnLayersReplaced()
{
    Rebuild();
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CLayerListBox::OnLayerInserted(int index)
{
    if (m_editor == nullptr || index < 0 || index > GetThumbnailCount())
        return;
    const int before = GetCurrentItem();
    m_thumbnails.insert(m_thumbnails.begin() + index, MakeThumbnail(index));
    const int row = ItemOfLayer(index);
    InsertString(row, nullptr);
    if (before >= 0 && before >= row)
        SelectItem(before + 1);
}

void CLayerListBox::OnLayerDeleted(int index)
{
    if (m_editor == nullptr)
        return;
    const int active = m_editor->GetActiveLayerIndex();
    const int activeRow = ItemOfLayer(active);
    const int row = ItemOfLayer(index);
    if (index < 0 || index >= GetThumbnailCount())
        return;
    m_thumbnails.erase(m_thumbnails.begin() + index);
    DeleteString(row);
    if (index == active)
        m_editor->SelectLayer(std::min(index, GetThumbnailCount() - 1), true);
    else if (row < activeRow)
        SelectItem(activeRow - 1);
}

void CLayerListBox::OnLayersSwapped(int first, int second)
{
    if (m_editor == nullptr)
        return;
    const int count = GetThumbnailCount();
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    std::swap(m_thumbnails[static_cast<size_t>(first)], m_thumbnails[static_cast<size_t>(second)]);
    InvalidateItem(ItemOfLayer(first));
    InvalidateItem(ItemOfLayer(second));
    const int active = m_editor->GetActiveLayerIndex();
    if (active == first || active == second)
        m_editor->SelectLayer(active, true);
}

void CLayerListBox::OnLayerChanged(int index)
{
    if (m_editor == nullptr || index < 0 || index >= GetThumbnailCount())
        return;
    std::unique_ptr<CSurface> thumbnail = MakeThumbnail(index);
    if (!thumbnail)
        return;
    m_thumbnails[static_cast<size_t>(index)] = std::move(thumbnail);
    InvalidateItem(ItemOfLayer(index));
}

LRESULT CLayerListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RBUTTONUP)
        ShowLayersMenu(PointFrom(lParam));
    return COwnerDrawListBox::HandleMessage(message, wParam, lParam);
}

} // namespace paint
