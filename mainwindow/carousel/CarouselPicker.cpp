#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselPicker.h"

#include "appcore/settings/AppContext.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageLoader.h"
#include "controls/visual/VisualManager.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "mainwindow/floating/FloatingEventHandler.h"
#include "viewer/windows/ImageWindow.h"

#include <algorithm>
#include <cstdlib>

namespace {

// size shrunk to fit box, never enlarged, centred in it.
RECT FitCentred(const RECT& box, int width, int height)
{
    const int boxWidth = std::max<int>(0, box.right - box.left);
    const int boxHeight = std::max<int>(0, box.bottom - box.top);
    if (width > boxWidth || height > boxHeight) {
        if (static_cast<long long>(width) * boxHeight > static_cast<long long>(height) * boxWidth) {
            height = std::max(1, static_cast<int>(static_cast<long long>(height) * boxWidth / width));
            width = boxWidth;
        } else {
            width = std::max(1, static_cast<int>(static_cast<long long>(width) * boxHeight / height));
            height = boxHeight;
        }
    }
    const int left = box.left + (boxWidth - width) / 2;
    const int top = box.top + (boxHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

uint32_t DrawFlags()
{
    CAppContext* settings = GetAppContext();
    const bool managed = settings != nullptr && settings->GetEnableOutputColorManagement() != 0;
    return managed ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u;
}

// The picture of kind the controller keeps for the item while the job runs.
IImage* PictureOf(CImageItem* item, uint32_t kind)
{
    if (item == nullptr)
        return nullptr;
    return kind == kTaskCallback32 ? item->GetThumbnail() : item->GetImage();
}

} // namespace

CCarouselPicker::CCarouselPicker()
{
    SetOrientation(0);
    m_background.SetColor(kBackground);
}

CCarouselPicker::~CCarouselPicker()
{
    Detach();
    // The loader calls its callback when a job ends; none may end after this.
    CancelResamples();
    if (m_window != nullptr)
        DestroyWindow();
}

bool CCarouselPicker::Create(CWindow* parent)
{
    const RECT none{0, 0, 0, 0};
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, none, parent, 0, nullptr);
}

void CCarouselPicker::SetSources(CImageController* controller, CImageWindow* imageWindow)
{
    const bool attached = m_attached != 0;
    Detach();
    // The jobs and pictures belong to the old controller's items: its jobs
    // must not come back once it is no longer ours (it may be going).
    if (controller != m_controller) {
        CancelResamples();
        m_cache.Clear();
    }
    m_controller = controller;
    m_imageWindow = imageWindow;
    if (attached)
        Attach();
}

void CCarouselPicker::CancelResamples()
{
    if (m_controller != nullptr) {
        const std::vector<CImageItem*> items = m_pendingItems;
        for (CImageItem* item : items)
            m_controller->GetLoader().CancelItemTasks(item);
    }
    m_pendingItems.clear();
}

bool CCarouselPicker::Attach()
{
    if (m_attached)
        return true;
    if (m_controller == nullptr)
        return false;
    m_controller->Subscribe(this);
    if (m_imageWindow != nullptr)
        m_imageWindow->Subscribe(this, nullptr, 0);
    m_attached = 1;
    Synchronize();
    return true;
}

void CCarouselPicker::Detach()
{
    if (!m_attached)
        return;
    if (m_controller != nullptr)
        m_controller->Unsubscribe(this);
    if (m_imageWindow != nullptr)
        m_imageWindow->Unsubscribe(this, nullptr);
    m_attached = 0;
}

bool CCarouselPicker::IsControllerOpen() const
{
    return m_controller != nullptr && m_controller->IsOpen();
}

// ---- Arithmetic ----

SIZE CCarouselPicker::ComputeCellSize(int height)
{
    if (height < 0)
        height = 0;
    return SIZE{static_cast<LONG>(static_cast<float>(height) * 4.0f / 3.0f), height};
}

int CCarouselPicker::ComputeClaim(int free, int height, int maxCells)
{
    const int cell = height > 0 ? static_cast<int>(static_cast<long long>(height) * 4 / 3) : 0;
    int cells = cell > 0 ? std::max(0, free) / cell : 0;
    if (cells < 1 || cell == 0)
        cells = 3;
    cells = std::min(cells, std::max(0, maxCells));
    return cell * cells;
}

int CCarouselPicker::ComputeWheelTarget(int count, int current, int delta)
{
    if (count < 1)
        return -1;
    const int notches = std::clamp(-delta / WHEEL_DELTA, -5, 5);
    const long long start = current >= 0 ? static_cast<long long>(count) + current : count;
    const long long target = ((start + notches) % count + count) % count;
    return static_cast<int>(target);
}

CCarouselPicker::ScrollChoice CCarouselPicker::ChooseScroll(int d, int e, int f, int c, int r)
{
    const long long g = static_cast<long long>(d) + e / 2 - f / 2 - c;
    const long long h = static_cast<long long>(d) + e / 2 - r;
    if ((g < 0 && h > 0) || (g > 0 && h < 0))
        return kScrollCentre;
    const bool overlaps = d < static_cast<long long>(c) + f && c < static_cast<long long>(d) + e;
    if (std::llabs(h) >= std::llabs(g) && overlaps)
        return kScrollKeep;
    return kScrollShow;
}

int CCarouselPicker::ComputeShowPosition(int d, int e, int f, int c)
{
    if (c < d)
        return c;
    if (static_cast<long long>(c) + f > static_cast<long long>(d) + e)
        return c + f - e;
    return d;
}

std::unique_ptr<CImage> CCarouselPicker::Resample(IImage* image, SIZE target)
{
    auto* impl = dynamic_cast<CImageImpl*>(image);
    const CImage* source = impl != nullptr ? impl->GetImage() : nullptr;
    if (source == nullptr || !source->IsValid() || target.cx < 1 || target.cy < 1)
        return nullptr;
    auto result = std::make_unique<CImage>();
    // Resize writes only the destination; the source is read.
    if (!const_cast<CImage*>(source)->Resize(target.cx, target.cy, kResampleMode, true, false,
                                             result.get()) ||
        !result->IsValid())
        return nullptr;
    return result;
}

// ---- Synchronising ----

void CCarouselPicker::ResetView()
{
    m_itemCount = 0;
    m_selection = -1;
    StoreScrollPos(IsVertical() ? 1 : 0, 0);
}

void CCarouselPicker::Synchronize()
{
    if (IsControllerOpen()) {
        if (GetMainScrollPos() < 0)
            CItemScrollView::StoreScrollPos(IsVertical() ? 1 : 0, 0);
        m_itemCount = std::max(0, m_controller->GetItemCount());
        int current = m_imageWindow != nullptr ? m_imageWindow->GetCurrentIndex() : -1;
        if (current < 0)
            current = 0;
        m_selection = current < m_itemCount ? current : -1;
    } else {
        m_itemCount = 0;
        m_selection = -1;
        CItemScrollView::StoreScrollPos(IsVertical() ? 1 : 0, -1);
    }
    Relayout();
}

void CCarouselPicker::OnSize(WPARAM type, LPARAM size)
{
    RECT client{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    const SIZE cell = ComputeCellSize(client.bottom - client.top);
    if (cell.cx >= 1 && cell.cy >= 1 && (cell.cx != m_cellSize.cx || cell.cy != m_cellSize.cy)) {
        m_cache.Clear();
        ResetView();
        SetCellSize(cell);
    }
    Synchronize();
}

// ---- Drawing ----

void CCarouselPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    if (!IsValidIndex(index))
        return;
    const COLORREF old = ::SetBkColor(dc, kBackground);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    DrawThumbnail(dc, index, inner);
    if (m_visual != nullptr) {
        int state = 0;
        if (index == m_selection)
            state = 4;
        else if (index == GetPressedItem())
            state = 2;
        else if (index == GetHotItem())
            state = 1;
        m_visual->DrawCarouselItemFrame(dc, rect, state);
    }
}

void CCarouselPicker::DrawThumbnail(HDC dc, int index, const RECT& rect)
{
    if (!IsValidIndex(index) || m_controller == nullptr || index >= m_controller->GetItemCount())
        return;
    CImageItem* item = m_controller->GetItem(index);
    if (item == nullptr)
        return;
    const uint32_t background = kBackground;
    const uint32_t flags = DrawFlags();
    const CImage* cached = m_cache.Find(index);
    if (cached == nullptr) {
        IImage* thumbnail = item->GetThumbnail();
        IImage* image = thumbnail;
        uint32_t kind = kTaskCallback32;
        if (image == nullptr) {
            image = m_controller->GetImage(index);
            kind = kTaskCallback16;
        }
        int size[2] = {0, 0};
        if (image == nullptr || image->GetSize(size) == 0)
            return;
        if (size[0] > kDirectLimit || size[1] > kDirectLimit) {
            RequestResample(index, image, kind);
            return;
        }
        std::unique_ptr<CImage> small = Resample(image, SIZE{m_cellSize.cx - 2, m_cellSize.cy - 2});
        if (small == nullptr || !m_cache.Add(index, std::move(small))) {
            if (thumbnail != nullptr && thumbnail->GetSize(size) != 0) {
                const RECT target = FitCentred(rect, size[0], size[1]);
                thumbnail->Draw(dc, &target, nullptr, &background, static_cast<int>(flags), CImage::kDrawAuto,
                                nullptr);
            }
            return;
        }
        cached = m_cache.Find(index);
        if (cached == nullptr)
            return;
    }
    const RECT target = FitCentred(rect, cached->GetWidth(), std::abs(cached->GetHeight()));
    cached->DrawInRect(dc, target, nullptr, &background, flags, CImage::kDrawAuto, &m_drawCache);
}

// ---- Resampling jobs ----

int CCarouselPicker::RequestResample(int index, IImage* image, uint32_t kind)
{
    const SIZE target{m_cellSize.cx - 2, m_cellSize.cy - 2};
    if (target.cx < 1 || target.cy < 1 || index < 0 || image == nullptr || m_controller == nullptr)
        return -1;
    CImageItem* item = m_controller->GetItem(index);
    if (item == nullptr)
        return -1;
    auto payload = std::make_unique<CResampleTaskData>(item, kind, target);
    const int submitted = m_controller->RunItemTask(index, kind, this, payload.get());
    if (submitted < 0)
        return submitted;
    // Queued: the job owns the payload now.
    (void)payload.release();
    m_pendingItems.push_back(item);
    return 0;
}

int CCarouselPicker::Execute(CImageItem* item, CImageTaskData* data)
{
    auto* payload = static_cast<CResampleTaskData*>(data);
    if (payload == nullptr || item == nullptr || item != payload->GetItem())
        return -1;
    // The controller neither drops nor replaces the picture while the job's
    // flag is set, so it is read here and not held by the payload.
    std::unique_ptr<CImage> result = Resample(PictureOf(item, payload->GetKind()), payload->GetTarget());
    if (result == nullptr)
        return -1;
    payload->Result() = std::move(result);
    return 0;
}

void CCarouselPicker::OnTaskDone(int itemIndex, CImageTaskData* data)
{
    auto* payload = static_cast<CResampleTaskData*>(data);
    if (payload == nullptr)
        return;
    const auto pending = std::find(m_pendingItems.begin(), m_pendingItems.end(), payload->GetItem());
    if (pending != m_pendingItems.end())
        m_pendingItems.erase(pending);
    // The index alone would show another item's picture after an insertion
    // or removal while the job ran.
    if (payload->Result() == nullptr || m_controller == nullptr ||
        m_controller->GetItem(itemIndex) != payload->GetItem())
        return;
    if (m_cache.Add(itemIndex, std::move(payload->Result())))
        RedrawItemIfVisible(itemIndex);
}

void CCarouselPicker::OnTaskFailed(int itemIndex, CImageTaskData* data)
{
    auto* payload = static_cast<CResampleTaskData*>(data);
    if (payload == nullptr)
        return;
    const auto pending = std::find(m_pendingItems.begin(), m_pendingItems.end(), payload->GetItem());
    if (pending != m_pendingItems.end())
        m_pendingItems.erase(pending);
}

// ---- Controller events ----

int CCarouselPicker::OnOpened()
{
    Synchronize();
    m_pendingReveal = 0;
    return 0;
}

int CCarouselPicker::OnSearchFinished()
{
    if (m_pendingReveal) {
        m_pendingReveal = 0;
        EnsureVisible(m_selection);
    }
    return 0;
}

int CCarouselPicker::OnItemAdded(int position)
{
    if (position == m_itemCount)
        AppendItem(position, false);
    else
        InsertItem(position, false, true);
    m_pendingReveal = 0;
    // The image window makes the first item current without telling its
    // followers.
    if (position == 0 && m_controller != nullptr && m_controller->GetItem(0) != nullptr)
        SelectItemAndReveal(0, true);
    return 0;
}

int CCarouselPicker::OnItemInserted(int position)
{
    m_cache.RemoveFrom(position);
    const int selection = m_selection;
    if (position == m_itemCount)
        AppendItem(position, false);
    else
        InsertItem(position, false, true);
    if (selection >= position)
        m_pendingReveal = 1;
    return 0;
}

int CCarouselPicker::OnItemsRemoved(const std::vector<int>& positions)
{
    if (positions.empty())
        return 0;
    m_cache.RemoveFrom(positions.front());
    Synchronize();
    return 0;
}

int CCarouselPicker::OnSorted()
{
    m_cache.Clear();
    ResetView();
    Synchronize();
    return 0;
}

int CCarouselPicker::OnImageLoaded(int position)
{
    if (m_cache.Find(position) == nullptr)
        RedrawItemIfVisible(position);
    return 0;
}

int CCarouselPicker::OnThumbnailLoaded(int position)
{
    if (IsItemVisible(position) && m_controller != nullptr && m_controller->GetImage(position) == nullptr)
        RedrawItemNow(position);
    return 0;
}

int CCarouselPicker::OnThumbnailUnloaded(int position)
{
    m_cache.Remove(position);
    RedrawItemIfVisible(position);
    return 0;
}

int CCarouselPicker::OnClosed()
{
    // The loader dropped its jobs uncompleted as the browse stopped.
    m_pendingItems.clear();
    m_cache.Clear();
    ResetView();
    Synchronize();
    return 0;
}

// ---- Selection and scrolling ----

void CCarouselPicker::OnCurrentItemChanged(int index, int notifyFlag)
{
    if (m_showing || !IsControllerOpen() || notifyFlag != 0)
        return;
    if (index == m_selection)
        return;
    SelectItemAndReveal(index, true);
}

int CCarouselPicker::OnSelectionChanged(int index)
{
    if (index < 0 || m_imageWindow == nullptr)
        return 1;
    m_showing = 1;
    m_imageWindow->SetCurrentIndex(index, false);
    m_showing = 0;
    return 1;
}

int CCarouselPicker::OnItemDoubleClick(int index)
{
    if (m_activate)
        m_activate(index);
    return 1;
}

int CCarouselPicker::DoMouseWheel(UINT, short delta, POINT)
{
    const int target = ComputeWheelTarget(m_itemCount, IsValidIndex(m_selection) ? m_selection : -1, delta);
    if (target < 0 || target == m_selection)
        return 0;
    SelectItemAndReveal(target, false);
    return 1;
}

int CCarouselPicker::RevealSelection(int newIndex, int oldIndex)
{
    if (!IsValidIndex(newIndex))
        return 0;
    const int d = GetMainScrollPos();
    const int e = GetMainClientExtent();
    const int f = GetLineExtent();
    const int c = GetItemOffset(newIndex);
    const int r = IsValidIndex(oldIndex) ? GetItemOffset(oldIndex) : -1;
    if (d < 0 || c < 0 || r < 0) {
        if (c >= 0)
            ScrollMainTo(ComputeShowPosition(std::max(0, d), e, f, c));
        return 1;
    }
    switch (ChooseScroll(d, e, f, c, r)) {
    case kScrollCentre:
        EnsureVisible(newIndex);
        break;
    case kScrollShow:
        ScrollMainTo(ComputeShowPosition(d, e, f, c));
        break;
    case kScrollKeep:
        break;
    }
    return 1;
}

void CCarouselPicker::StoreScrollPos(int axis, int position)
{
    CBrickScrollView::StoreScrollPos(axis, position);
    if (!IsControllerOpen() || m_window == nullptr || !m_attached)
        return;
    int first = 0;
    int last = -1;
    if (!GetVisibleRange(first, last) || m_itemCount < 1)
        return;
    last = std::min(last, m_itemCount - 1);
    if (last < first)
        return;
    m_controller->SetThumbnailAnchor(first + (last - first) / 2, first, last, false);
}

// ---- Messages ----

LRESULT CCarouselPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT created = CBrickScrollView::HandleMessage(message, wParam, lParam);
        if (created == -1)
            return -1;
        if (m_visual != nullptr)
            m_visual->LoadCarouselItemFrame();
        Synchronize();
        return created;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const LRESULT result = CBrickScrollView::HandleMessage(message, wParam, lParam);
        if (message != WM_LBUTTONUP && ::GetCapture() == m_window)
            ::ReleaseCapture();
        if (m_handler != nullptr)
            m_handler->OnFloatingButtonUp();
        if (message == WM_RBUTTONUP && m_contextMenu) {
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ::ClientToScreen(m_window, &point);
            m_contextMenu(point);
        }
        return result;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ::SetCapture(m_window);
        break;
    case WM_MOUSEACTIVATE: {
        HWND focus = ::GetFocus();
        if (focus != m_window && !::IsChild(m_window, focus))
            ::SetFocus(m_window);
        break;
    }
    case WM_MOUSEMOVE:
        if (m_handler != nullptr && !IsTrackingMouseLeave())
            m_handler->OnFloatingPointerEntered();
        break;
    case WM_MOUSELEAVE:
        if (m_handler != nullptr)
            m_handler->OnFloatingPointerUpdate();
        break;
    }
    return CBrickScrollView::HandleMessage(message, wParam, lParam);
}
