#include "base/core/Platform.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListBand.h"
#include "browser/listview/ImageListView.h"
#include "controls/dnd/DropSource.h"
#include "image/metadata/Attribute.h"
#include "window/panes/WindowScroller.h"

#include <shldisp.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The side of the metadata mark at the bottom right of a thumbnail.
constexpr int kMetadataMarkSize = 11;
// Attribute ids that have a display name.
constexpr int kLastNamedAttribute = 33;
// Divisor and timer interval of the middle-button auto-scroll.
constexpr int kAutoScrollDivisor = 10;
constexpr int kAutoScrollInterval = 10;
// More changed items than this repaint the window once instead of each.
constexpr int kRepaintEachLimit = 64;

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// One flag per item: whether the set holds it.
std::vector<char> FlagsOf(const CPositionSet& set, int count)
{
    std::vector<char> flags(static_cast<size_t>(std::max(0, count)), 0);
    for (int i = 0; i < set.GetSize(); ++i) {
        const int index = set.GetAt(i);
        if (index >= 0 && index < count)
            flags[static_cast<size_t>(index)] = 1;
    }
    return flags;
}

struct SMenuFill
{
    HMENU menu;
    int count;
};

int AppendAttribute(IAttribute* attribute, void* user)
{
    auto* fill = static_cast<SMenuFill*>(user);
    const int id = attribute->GetId();
    CString name;
    if (id < 0 || id > kLastNamedAttribute || !LoadAttributeName(id, name))
        return 1;
    const wchar_t* value = attribute->GetText();
    CString text = name;
    text += L":\t";
    if (value != nullptr)
        text += value;
    if (::AppendMenuW(fill->menu, MF_STRING, CImageListView::kFirstMetadataCommand + fill->count, text))
        ++fill->count;
    return 1;
}

} // namespace

// --- hit testing ---

int CImageListView::HitTestCell(POINT point) const
{
    if (!m_context.GetAttached())
        return -1;
    const CPoint origin = GetOrigin();
    const long long x = static_cast<long long>(point.x) + origin.x;
    const long long y = static_cast<long long>(point.y) + origin.y - m_layout.GetHeaderHeight();
    const CSize drawn = m_layout.GetDrawnExtent();
    const CSize cell = m_layout.GetCellSize();
    if (x < 0 || y < 0 || x >= drawn.cx || y >= drawn.cy || cell.cx <= 0 || cell.cy <= 0)
        return -1;
    const bool vertical = m_layout.IsVertical();
    const int line = static_cast<int>(vertical ? y / cell.cy : x / cell.cx);
    const int position = static_cast<int>(vertical ? x / cell.cx : y / cell.cy);
    if (position >= m_layout.GetItemsPerLine())
        return -1;
    const int index = GetIndexOfCell(line, position);
    return index >= 0 && index < GetCount() ? index : -1;
}

int CImageListView::HitTest(POINT point) const
{
    const int index = HitTestCell(point);
    CListCellRects rects;
    if (index < 0 || !GetItemCellRects(index, rects))
        return -1;
    // Cell rectangles are content coordinates with the header included.
    const CPoint origin = GetOrigin();
    const POINT content{point.x + origin.x, point.y + origin.y};
    if (!::PtInRect(&rects.inner, content))
        return -1;
    if (m_context.GetThumbnailStyle() == kListStyleDetails && m_header.GetHandle() != nullptr) {
        // Only the name column holds the item; the other columns are text
        // beside it. The header's item rectangles are content x already.
        const int item = m_header.FindHeaderItem(0);
        RECT column{};
        if (item < 0 || !::SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                                        reinterpret_cast<LPARAM>(&column)))
            return -1;
        if (content.x < column.left || content.x >= column.right)
            return -1;
    }
    return index;
}

bool CImageListView::IsOnMetadataMark(POINT point, int index) const
{
    CListCellRects rects;
    if (index < 0 || !GetItemCellRects(index, rects) || rects.image.right <= rects.image.left)
        return false;
    const CPoint origin = GetOrigin();
    const POINT content{point.x + origin.x, point.y + origin.y};
    const RECT mark{rects.image.right - kMetadataMarkSize, rects.image.bottom - kMetadataMarkSize,
                    rects.image.right, rects.image.bottom};
    return ::PtInRect(&mark, content) != FALSE;
}

// --- selection ---

void CImageListView::RepaintChanged(const CPositionSet& before)
{
    if (m_window == nullptr || !m_context.GetAttached())
        return;
    int first = 0;
    int last = 0;
    if (!GetVisibleRange(first, last))
        return;
    last = std::min(last, GetCount());
    if (last <= first)
        return;
    // Each set is walked once: both may be long, and a lookup per visible
    // item would multiply the two.
    std::vector<char> state(static_cast<size_t>(last - first), 0);
    auto mark = [&](const CPositionSet& set, char bit) {
        for (int i = 0; i < set.GetSize(); ++i) {
            const int index = set.GetAt(i);
            if (index >= first && index < last)
                state[static_cast<size_t>(index - first)] |= bit;
        }
    };
    mark(before, 1);
    mark(m_context.GetSelection(), 2);
    std::vector<int> changed;
    for (int index = first; index < last; ++index) {
        const char bits = state[static_cast<size_t>(index - first)];
        if (bits == 1 || bits == 2)
            changed.push_back(index);
        if (static_cast<int>(changed.size()) > kRepaintEachLimit) {
            ::InvalidateRect(m_window, nullptr, FALSE);
            return;
        }
    }
    for (int index : changed)
        RepaintItem(index);
}

int CImageListView::SelectSingle(int index, bool quiet)
{
    if (index < 0 || index >= GetCount())
        return 0;
    const int old = m_context.GetCurrentIndex();
    const int oldCount = m_context.GetSelectedCount();
    const CPositionSet before = m_context.GetSelection();
    m_context.SetCurrentIndex(index);
    m_context.SetRangeAnchor(index);
    RepaintChanged(before);
    if (quiet)
        return 1;
    if (old != index) {
        FireItemActivated();
        FireSelectionCountChanged();
    } else if (oldCount != m_context.GetSelectedCount()) {
        // A click on the current item of a multiple selection leaves it
        // alone: the subscribers still learn that the count fell.
        FireSelectionCountChanged();
    }
    return 1;
}

int CImageListView::ToggleItem(int index, bool makeCurrent)
{
    if (index < 0 || index >= GetCount())
        return 0;
    const int old = m_context.GetCurrentIndex();
    if (m_context.IsSelected(index)) {
        m_context.RemoveFromSelection(index);
        if (index == old)
            m_context.SetRangeAnchor(index);
    } else {
        m_context.AddToSelection(index, makeCurrent);
    }
    RepaintItem(index);
    if (m_context.GetCurrentIndex() != old)
        FireItemActivated();
    return 1;
}

int CImageListView::SelectRange(int toIndex)
{
    const int count = GetCount();
    if (toIndex < 0 || toIndex >= count)
        return 0;
    int start = m_context.GetRangeStart();
    if (start < 0)
        return 0;
    start = std::min(start, count - 1);
    const int low = std::min(start, toIndex);
    const int high = std::max(start, toIndex);
    const int old = m_context.GetCurrentIndex();
    const CPositionSet before = m_context.GetSelection();
    std::vector<char> kept(static_cast<size_t>(high - low + 1), 0);
    // Rebuilt in one pass: selected items inside the range keep their
    // order, the rest of the range follows ascending.
    m_context.SetCurrentIndex(-1);
    for (int i = 0; i < before.GetSize(); ++i) {
        const int index = before.GetAt(i);
        if (index >= low && index <= high && !kept[static_cast<size_t>(index - low)]) {
            kept[static_cast<size_t>(index - low)] = 1;
            m_context.AddToSelection(index, false);
        }
    }
    for (int index = low; index <= high; ++index)
        if (!kept[static_cast<size_t>(index - low)])
            m_context.AddToSelection(index, false);
    m_context.AddToSelection(toIndex, true);
    RepaintChanged(before);
    if (m_context.GetCurrentIndex() != old)
        FireItemActivated();
    FireSelectionCountChanged();
    return 1;
}

int CImageListView::SelectAll()
{
    const int count = GetCount();
    if (!m_context.GetAttached() || count <= 0)
        return 0;
    const int old = m_context.GetCurrentIndex();
    const CPositionSet before = m_context.GetSelection();
    m_context.SetCurrentIndex(-1);
    for (int index = 0; index < count; ++index)
        m_context.AddToSelection(index, false);
    if (old >= 0 && old < count)
        m_context.AddToSelection(old, true);
    RepaintChanged(before);
    FireSelectionCountChanged();
    return 1;
}

int CImageListView::MakeCurrentAndShow(int index, bool extend)
{
    if (index < 0 || index >= GetCount() || !m_context.GetAttached())
        return 0;
    const int perLine = std::max(1, m_layout.GetItemsPerLine());
    const int position = std::max(0, m_context.GetScrollPosition());
    const int firstLine = m_layout.GetFirstVisibleLine(position);
    const int offset = m_layout.GetLineOffset(position);
    const int oldActive = m_context.GetActiveIndex();
    const bool oldVisible = IsItemVisible(oldActive);
    const int oldScreenLine = oldVisible ? oldActive / perLine - firstLine : 0;

    if (extend)
        SelectRange(index);
    else
        SelectSingle(index, false);

    const int newLine = index / perLine;
    const int target = oldVisible ? m_layout.GetPositionOfLine(std::max(0, newLine - oldScreenLine), offset)
                                  : m_layout.GetPositionOfLine(newLine, 0);
    const int clamped = m_layout.ClampPosition(m_layout.GetScrollAxis(), target);
    if (clamped == position && m_context.GetScrollPosition() >= 0)
        return 1;
    m_context.SetScrollPosition(clamped);
    // The scroll anchor (not the Shift-range anchor, which the selection
    // just set) follows the new top of the view.
    const int first = GetFirstVisibleIndex();
    m_context.SetAnchorIndex(first);
    if (first >= 0)
        RequestVisibleThumbnails(first, false);
    SetBars();
    if (m_context.GetThumbnailStyle() == kListStyleDetails)
        PlaceHeader();
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
    return 1;
}

void CImageListView::ClickSelect(int hit, UINT keys)
{
    if (keys & MK_CONTROL) {
        if (hit < 0)
            return;
        ToggleItem(hit, true);
        FireSelectionCountChanged();
        m_renameIndex = -1;
    } else if (keys & MK_SHIFT) {
        if (hit < 0)
            return;
        SelectRange(hit);
        m_renameIndex = -1;
    } else if (hit >= 0) {
        SelectSingle(hit, false);
    } else {
        const int current = m_context.GetCurrentIndex();
        if (current >= 0)
            SelectSingle(current, false);
    }
}

void CImageListView::OnCurrentItemChanged(int index, int notifyFlag)
{
    // The change came back from what this view itself announced.
    if (m_fireGuard)
        return;
    EndRename();
    if (!notifyFlag)
        MakeCurrentAndShow(index, false);
}

// --- the rubber band ---

void CImageListView::ApplyRubberBand(const RECT& band, UINT keys)
{
    if (!m_context.GetAttached())
        return;
    const CPoint origin = GetOrigin();
    const int dy = origin.y - m_layout.GetHeaderHeight();
    const RECT content{band.left + origin.x, band.top + dy, band.right + origin.x, band.bottom + dy};
    CImageListBand covered;
    const int count = GetCount();
    if (!covered.Collect(m_layout, GetFirstVisibleIndex(), count, content))
        return;
    const std::vector<int>& items = covered.GetItems();
    const int end = covered.GetEndItem();
    const int old = m_context.GetCurrentIndex();
    const CPositionSet before = m_context.GetSelection();
    std::vector<char> selected = FlagsOf(before, count);

    if (keys & MK_CONTROL) {
        std::vector<char> inBand(static_cast<size_t>(count), 0);
        for (int index : items)
            inBand[static_cast<size_t>(index)] = 1;
        m_context.SetCurrentIndex(-1);
        for (int i = 0; i < before.GetSize(); ++i) {
            const int index = before.GetAt(i);
            if (index >= 0 && index < count && !inBand[static_cast<size_t>(index)])
                m_context.AddToSelection(index, false);
        }
        for (int index : items)
            if (!selected[static_cast<size_t>(index)])
                m_context.AddToSelection(index, false);
        if (!selected[static_cast<size_t>(end)]) {
            m_context.AddToSelection(end, true);
        } else if (old >= 0 && old < count && m_context.IsSelected(old)) {
            m_context.AddToSelection(old, true);
        } else {
            // The ending item went out of the selection with the current
            // one: Shift ranges start from it.
            m_context.SetRangeAnchor(end);
        }
    } else if (keys & MK_SHIFT) {
        for (int index : items)
            if (!selected[static_cast<size_t>(index)])
                m_context.AddToSelection(index, false);
        m_context.AddToSelection(end, true);
    } else {
        m_context.SetCurrentIndex(end);
        m_context.SetRangeAnchor(end);
        for (int index : items)
            if (index != end)
                m_context.AddToSelection(index, false);
    }
    RepaintChanged(before);
    if (m_context.GetCurrentIndex() != old)
        FireItemActivated();
    FireSelectionCountChanged();
}

void CImageListView::EndRubberBand()
{
    m_dragState = kDragNone;
    m_bandStarted = 0;
    ReleaseMouse();
}

void CImageListView::RunRubberBand(POINT point, UINT keys)
{
    CaptureMouse();
    m_tracker.Reset();
    // The band lives in client coordinates, drawn on the view itself.
    m_tracker.m_screenMode = 0;
    m_dragState = kDragBand;
    m_tracker.TrackRubberBand(m_window, point, true);
    const MSG& last = m_tracker.m_lastMessage;
    if (last.message == WM_LBUTTONUP) {
        // The tracker took the release: the button is up now.
        m_buttonDown = 0;
        const UINT upKeys = static_cast<UINT>(last.wParam);
        ApplyRubberBand(m_tracker.m_rect, (upKeys & (MK_CONTROL | MK_SHIFT)) != 0 ? upKeys : keys);
        EndRubberBand();
        return;
    }
    if (m_window != nullptr && ::GetCapture() != m_window && last.message != 0)
        return; // Someone took the capture: the next button-up ends the band.
    m_tracker.m_rect.SetRectEmpty();
    m_buttonDown = 0;
    EndRubberBand();
}

// --- the left button and the pointer ---

void CImageListView::OnLButtonDown(POINT point, UINT keys)
{
    EndRename();
    m_buttonDown = 1;
    m_downPoint = CPoint(point.x, point.y);
    m_keys = keys;
    m_selectionDone = 0;
    m_dragAllowed = 0;
    m_bandStarted = 0;
    CaptureMouse();
    if (!m_context.GetAttached()) {
        ClickSelect(-1, keys);
        m_selectionDone = 1;
        return;
    }
    const int hit = HitTest(point);
    if (hit < 0) {
        m_bandStarted = 1;
        ClickSelect(-1, keys);
        m_selectionDone = 1;
        RunRubberBand(point, keys);
        return;
    }
    if (m_context.IsSelected(hit)) {
        // A multiple selection is dragged as it is; the click selects only
        // at the release.
        CListCellRects rects;
        const CPoint origin = GetOrigin();
        const POINT content{point.x + origin.x, point.y + origin.y};
        m_renameIndex = GetItemCellRects(hit, rects) && ::PtInRect(&rects.caption, content) ? hit : -1;
    } else {
        ClickSelect(hit, keys);
        m_selectionDone = 1;
    }
    m_dragAllowed = !(m_context.GetThumbnailStyle() == kListStyleThumbnails && m_context.GetShowExif() &&
                      IsOnMetadataMark(point, hit));
}

void CImageListView::OnMouseMove(POINT point, UINT keys)
{
    // A press whose release went elsewhere must not drag on a plain move.
    if (m_buttonDown && (keys & MK_LBUTTON) && m_dragAllowed && m_dragState == kDragNone && CanDragOut() &&
        m_context.GetSelectedCount() > 0 &&
        (std::abs(point.x - m_downPoint.x) > kDragThreshold ||
         std::abs(point.y - m_downPoint.y) > kDragThreshold)) {
        DragOut();
        return;
    }
    if (m_renameIndex != -1)
        return;
    const int hit = HitTest(point);
    if (hit >= 0)
        TrackMouseLeave();
    SetHotIndex(hit);
}

void CImageListView::OnMouseLeaveView()
{
    ClearMouseTracking();
    SetHotIndex(-1);
}

void CImageListView::SetHotIndex(int index)
{
    if (index == m_hotIndex)
        return;
    const int old = m_hotIndex;
    m_hotIndex = index;
    if (old >= 0)
        RepaintItem(old);
    if (index >= 0)
        RepaintItem(index);
}

void CImageListView::OnLButtonRelease(POINT point, UINT keys)
{
    if (!m_buttonDown)
        return;
    m_buttonDown = 0;
    ReleaseMouse();
    m_keys = keys;
    OnLButtonUp(point);
}

int CImageListView::OnLButtonUp(POINT point)
{
    if (m_dragState == kDragBand) {
        EndRubberBand();
        return 0;
    }
    if (!m_selectionDone) {
        const int hit = HitTest(point);
        ClickSelect(hit, m_keys);
        // The rename waits for a release on the very item it was asked on.
        if (m_renameIndex != -1 && m_renameIndex == hit)
            OnRenameClicked(m_renameIndex);
        else
            m_renameIndex = -1;
    }
    if (m_context.GetThumbnailStyle() == kListStyleThumbnails && m_context.GetShowExif()) {
        const int active = m_context.GetActiveIndex();
        if (active >= 0 && IsOnMetadataMark(point, active)) {
            POINT screen = point;
            ::ClientToScreen(m_window, &screen);
            ShowMetadataMenu(screen);
        }
    }
    return 0;
}

// --- the other buttons ---

void CImageListView::OnRButtonDown(POINT point)
{
    EndRename();
    const int hit = HitTest(point);
    if (hit >= 0 && !m_context.IsSelected(hit))
        SelectSingle(hit, false);
}

void CImageListView::OnRButtonUp(POINT point)
{
    POINT screen = point;
    ::ClientToScreen(m_window, &screen);
    ShowContextMenu(screen);
}

int CImageListView::OnMButtonDown(POINT point)
{
    if (m_window == nullptr || !m_layout.ShowsBars() ||
        (!m_layout.HasHorizontalBar() && !m_layout.HasVerticalBar()))
        return 0;
    POINT screen = point;
    ::ClientToScreen(m_window, &screen);
    // The scroller deletes itself with its window; until that window exists
    // it is ours.
    auto scroller = std::make_unique<CWindowScroller>();
    scroller->LoadCursors(::GetModuleHandleW(nullptr), kScrollCursors[0], kScrollCursors[1],
                          kScrollCursors[2], kScrollCursors[3], kScrollCursors[4]);
    if (!scroller->Start(this, &m_scrollerHandler, screen, kAutoScrollDivisor, kAutoScrollInterval))
        return 0;
    scroller.release();
    return 1;
}

int CImageListView::GetAutoScrollDirections()
{
    if (!m_layout.ShowsBars())
        return 0;
    return (m_layout.HasHorizontalBar() ? CWindowScrollerHandler::kHorizontal : 0) |
           (m_layout.HasVerticalBar() ? CWindowScrollerHandler::kVertical : 0);
}

void CImageListView::AutoScrollBy(int dx, int dy)
{
    const CSize unit = m_layout.GetScrollUnit();
    if (m_layout.HasVerticalBar()) {
        const int units = unit.cy > 0 ? dy / unit.cy : 0;
        if (units != 0 && ScrollByUnits(0, units))
            ::UpdateWindow(m_window);
    } else if (m_layout.HasHorizontalBar()) {
        const int units = unit.cx > 0 ? dx / unit.cx : 0;
        if (units != 0 && ScrollByUnits(units, 0))
            ::UpdateWindow(m_window);
    }
}

// --- the metadata menu ---

int CImageListView::FillMetadataMenu(HMENU menu, int index)
{
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(index) : nullptr;
    IAttributes* attributes = item != nullptr ? item->GetAttributes() : nullptr;
    if (menu == nullptr || attributes == nullptr)
        return 0;
    SMenuFill fill{menu, 0};
    attributes->Enumerate(&AppendAttribute, &fill);
    return fill.count;
}

int CImageListView::ShowMetadataMenu(POINT screenPoint)
{
    const int index = m_context.GetActiveIndex();
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(index) : nullptr;
    if (item == nullptr || item->GetAttributes() == nullptr)
        return 0;
    CMenuOwner menu(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMetadataMenuId)));
    HMENU popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr) {
        // Without the program's menu resource an empty popup does as well.
        menu.Attach(::CreatePopupMenu());
        popup = menu;
    }
    if (popup == nullptr)
        return 0;
    while (::GetMenuItemCount(popup) > 0)
        ::DeleteMenu(popup, 0, MF_BYPOSITION);
    if (FillMetadataMenu(popup, index) == 0)
        return 0;
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screenPoint.x, screenPoint.y, 0,
                     m_window, nullptr);
    return 1;
}

// --- dragging out ---

void CImageListView::DragOut()
{
    m_dragState = kDragOut;
    m_renameIndex = -1;
    CComPtr<IDataObject> data;
    if (m_transfer != nullptr && m_transfer->CreateDragData(m_controller, m_context.GetSelection(), data) &&
        data.Get() != nullptr) {
        CComPtr<IDataObjectAsyncCapability> async;
        if (SUCCEEDED(data.QueryInterface(IID_IDataObjectAsyncCapability, async)))
            async->SetAsyncMode(TRUE);
        CDropSource* raw = nullptr;
        if (SUCCEEDED(CDropSource::CreateDropSource(&raw))) {
            CComPtr<CDropSource> source;
            source.Attach(raw);
            // OLE's loop takes the mouse from here on.
            ReleaseMouse();
            DWORD effect = DROPEFFECT_NONE;
            const HRESULT result =
                ::DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
            m_transfer->OnDragEnded(data.Get(), result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE);
        }
    }
    m_dragState = kDragNone;
    m_buttonDown = 0;
    ReleaseMouse();
}

// --- dropping in ---

void CImageListView::SetDropHighlight(int index)
{
    if (index == m_dropHighlight)
        return;
    const int old = m_dropHighlight;
    m_dropHighlight = index;
    if (old >= 0)
        RepaintItem(old);
    if (index >= 0)
        RepaintItem(index);
}

void CImageListView::OnDragOver(POINT point)
{
    POINT client = point;
    if (m_window != nullptr)
        ::ScreenToClient(m_window, &client);
    SetDropHighlight(HitTest(client));
}

void CImageListView::OnDragLeave()
{
    SetDropHighlight(-1);
}

void CImageListView::OnBeforeDrop()
{
    // The drop goes where the highlight was; the feedback goes first.
    m_dropIndex = m_dropHighlight;
    SetDropHighlight(-1);
}

bool CImageListView::GetDropAddress(int index, CString& address) const
{
    if (m_controller == nullptr)
        return false;
    if (index >= 0) {
        const wchar_t* uri = m_controller->GetItemUri(index);
        address = uri != nullptr ? uri : L"";
        return !address.IsEmpty();
    }
    return m_controller->GetOpenLocation(address) && !address.IsEmpty();
}

BOOL CImageListView::QueryDropEffect(POINT point, DWORD* suggested, DWORD allowed)
{
    if (m_transfer == nullptr || !m_context.GetAttached())
        return FALSE;
    POINT client = point;
    if (m_window != nullptr)
        ::ScreenToClient(m_window, &client);
    const int index = HitTest(client);
    // The view's own items dropped on themselves or beside them would go
    // where they already are.
    if (m_dragState == kDragOut && (index < 0 || m_context.IsSelected(index)))
        return FALSE;
    CString address;
    if (!GetDropAddress(index, address))
        return FALSE;
    DWORD preferred = DROPEFFECT_NONE;
    if (m_transfer->GetCreateStorageFlags(address, &preferred) == 0)
        return FALSE;
    if (suggested != nullptr)
        *suggested = preferred;
    return (allowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) != 0 ? TRUE : FALSE;
}

void CImageListView::OnDrop(IDataObject* data, DWORD effect)
{
    const int index = m_dropIndex;
    m_dropIndex = -1;
    // The target also reports a drop over a refused point, with no effect.
    if (effect == DROPEFFECT_NONE || data == nullptr || m_transfer == nullptr)
        return;
    CString address;
    if (GetDropAddress(index, address))
        m_transfer->DropInto(address, data, effect);
}

// --- the message cases ---

bool CImageListView::HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT keys = static_cast<UINT>(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(PointOf(lParam), keys);
        return true;
    case WM_LBUTTONUP:
        OnLButtonRelease(PointOf(lParam), keys);
        return true;
    case WM_LBUTTONDBLCLK:
        EndRename();
        OnLButtonDoubleClick(PointOf(lParam));
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam), keys);
        return true;
    case WM_RBUTTONDOWN:
        OnRButtonDown(PointOf(lParam));
        return true;
    case WM_RBUTTONUP:
        OnRButtonUp(PointOf(lParam));
        return true;
    case WM_MBUTTONDOWN:
        EndRename();
        OnMButtonDown(PointOf(lParam));
        return true;
    case WM_CAPTURECHANGED:
        // Another window took the mouse during a press (a message box, a
        // menu): its release will not come here. A band keeps its state
        // until the next release, as the tracker left it.
        if (reinterpret_cast<HWND>(lParam) != m_window && m_dragState == kDragNone)
            m_buttonDown = 0;
        return false;
    }
    return false;
}
