#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/FallbackText.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "viewer/windows/ImageViewLocks.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrinterMgr.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const CTextEntry kOutputTexts[] = {
    {CImageView::kAbandonEditsTextId, L"You have modified one or more images. Continue will abandon all the "
                                      L"modifications. \nDo you want to continue?"},
};

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The held printer's paper turned to suit the picture; a printer without a
// device mode keeps its own.
void TurnPaper(CPrinterMgr& printers, bool landscape)
{
    DEVMODEW* mode = printers.LockDevMode();
    if (mode == nullptr)
        return;
    mode->dmOrientation = static_cast<short>(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    mode->dmFields |= DM_ORIENTATION;
    ::GlobalUnlock(printers.GetDevMode());
}

} // namespace

// --- refresh ---

void CImageView::Refresh()
{
    if (m_controller == nullptr || !IsActive())
        return;
    std::vector<int> items;
    if (IsContinuousLayout()) {
        std::vector<VisibleItem> visible;
        GetVisibleItems(visible);
        for (const VisibleItem& item : visible)
            items.push_back(item.index);
    } else if (GetIndex() >= 0) {
        items.push_back(GetIndex());
    }
    if (items.empty())
        return;
    const bool edited = std::any_of(items.begin(), items.end(), [this](int index) {
        return m_controller->GetModificationState(index) == 3;
    });
    if (edited) {
        CString text;
        LoadTextWithFallback(GetAppTextModule(), kAbandonEditsTextId, kOutputTexts, text);
        const HWND owner =
            m_site != nullptr && m_site->GetOwnerWindow() != nullptr ? m_site->GetOwnerWindow() : m_window;
        if (AppMessageBoxEx(owner, text, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    int queued = 0;
    for (const int index : items)
        if (m_controller->ReloadImage(index) >= 0)
            ++queued;
    if (queued == 0)
        return;
    if (IsContinuousLayout()) {
        Redraw();
        return;
    }
    Relayout();
    if (m_context.GetViewMode() == 0 && GetIndex() >= 0)
        m_handler.Start(GetIndex());
}

// --- copy ---

int CImageView::CopyAsBitmap()
{
    if (m_window == nullptr || m_controller == nullptr || !IsActive())
        return 0;
    int index = GetIndex();
    RECT shown{};
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        // The item nearest to the window's start, at its fitted size.
        const int position = std::max(m_position, 0);
        RECT band{0, 0, m_cell.cx, m_cell.cy};
        if (kind == kLayoutCells) {
            index = CellIndexAt(position, true);
        } else {
            int64_t offset = 0;
            index = m_extents.HitTest(position, false, offset);
            const int extent = index >= 0 ? m_extents.GetAt(index) : 0;
            if (IsVerticalAxis())
                band.bottom = extent;
            else
                band.right = extent;
        }
        if (index >= 0)
            shown = FitIntoBand(index, band);
    } else {
        shown = GetSingleDisplayRect();
    }
    if (index < 0 || IsEmptyRect(shown))
        return 0;
    CImage picture;
    {
        CDataLockScope lock(m_controller);
        IImage* image = m_controller->GetImage(index);
        if (image == nullptr ||
            !RenderImage(image, SIZE{shown.right - shown.left, shown.bottom - shown.top}, picture))
            return 0;
    }
    if (!::OpenClipboard(m_window))
        return 0;
    ::EmptyClipboard();
    CGlobalMemory packed(picture.CreateGlobalDib(false));
    // The clipboard owns the block once it took it.
    if (packed && ::SetClipboardData(CF_DIB, packed.Get()) != nullptr)
        packed.Detach();
    ::CloseClipboard();
    return 1;
}

bool CImageView::RenderImage(IImage* image, SIZE size, CImage& picture)
{
    CClientDC screen(nullptr);
    CMemoryDC memory(::CreateCompatibleDC(screen.Get()));
    if (!memory || image == nullptr || size.cx <= 0 || size.cy <= 0)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        return false;
    {
        CSelectedObject selected(memory.Get(), bitmap.Get());
        DrawImage(memory.Get(), image, RECT{0, 0, size.cx, size.cy});
    }
    return picture.CreateFromBitmap(memory.Get(), bitmap.Get(), false);
}

// --- print ---

bool CImageView::Print()
{
    if (m_window == nullptr || m_controller == nullptr || m_site == nullptr || !IsActive())
        return false;
    const int index = GetIndex();
    CImageItem* item = index >= 0 ? m_controller->GetItem(index) : nullptr;
    SIZE size{};
    {
        CDataLockScope lock(m_controller);
        IImage* image = m_controller->GetImage(index);
        int extent[2] = {0, 0};
        if (item == nullptr || image == nullptr || !image->GetSize(extent))
            return false;
        size = SIZE{extent[0], extent[1]};
    }
    const HWND owner = m_site->GetOwnerWindow() != nullptr ? m_site->GetOwnerWindow() : m_window;
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr || !printers->CheckPrinter(owner, true))
        return false;
    TurnPaper(*printers, size.cx > size.cy);
    // The list must not change under the dialogs, nor the picture go.
    CControllerLockScope hold(m_controller);
    const wchar_t* name = GetItemDisplayName(item->GetSource());
    // The dialog runs a message loop of its own, in which the loader may
    // replace the picture: it gets a copy.
    auto copy = std::make_unique<CImage>();
    {
        CDataLockScope lock(m_controller);
        IImage* image = m_controller->GetImage(index);
        auto* decoded = dynamic_cast<CImageImpl*>(image);
        const bool copied = decoded != nullptr && decoded->GetImage() != nullptr
                                ? copy->Copy(*decoded->GetImage(), true, true)
                                : RenderImage(image, size, *copy);
        if (!copied)
            return false;
    }
    CKnownPtr<CImageImpl> lent(new CImageImpl);
    lent->SetImage(copy.release());
    const int chosen = m_site->RunPrintOptions(owner, lent.Get(), name != nullptr ? name : L"");
    if (chosen == 0)
        return false;
    CPrintInfo info(m_window);
    m_printIndex = index;
    const bool prepared = OnPreparePrintPreview(&info) != 0;
    if (prepared)
        DoPrint(&info);
    m_printIndex = -1;
    return prepared;
}

int CImageView::OnPreparePrintPreview(CPrintInfo* info)
{
    if (info == nullptr)
        return 0;
    info->SetMinPage(1);
    info->SetMaxPage(1);
    CImageItem* item =
        m_controller != nullptr && m_printIndex >= 0 ? m_controller->GetItem(m_printIndex) : nullptr;
    const wchar_t* name = item != nullptr ? GetItemDisplayName(item->GetSource()) : nullptr;
    info->m_documentName = name != nullptr ? name : L"";
    return CScrollView::OnPreparePrintPreview(info);
}

void CImageView::OnPrint(HDC dc, CPrintInfo* info)
{
    if (dc == nullptr || m_site == nullptr || m_controller == nullptr || m_printIndex < 0)
        return;
    CDataLockScope lock(m_controller);
    if (IImage* image = m_controller->GetImage(m_printIndex))
        m_site->PrintImagePage(dc, image);
}
