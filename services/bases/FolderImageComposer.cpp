#include "base/core/Platform.h"

#include "services/bases/FolderImageComposer.h"

#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellIcons.h"
#include "base/text/DateTime.h"
#include "base/text/StringUtilities.h"
#include "image/codecs/ImageBMP.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

#include <new>

namespace {

// Layout of the picture, in pixels.
constexpr int kMargin = 30;
constexpr int kLabelRight = 90;
constexpr int kTitleRight = 410;
constexpr int kValueRight = 470;
constexpr int kLineGap = 12;
constexpr int kListNumberRight = 50;
constexpr int kColumnRight = 230;
constexpr int kSecondColumn = 250;
constexpr int kSecondColumnRight = 450;
constexpr int kSampleLeft = 470;
constexpr int kSampleStep = 108;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT;

void DrawLine(HDC dc, const CString& text, int left, int top, int right, int bottom)
{
    RECT rect{left, top, right, bottom};
    DrawTextWithFont(dc, text, rect, RGB(0, 0, 0), GetDefaultGuiFont(), kTextFormat);
}

// The largest size of (width, height) inside box by box, never enlarged.
SIZE FitInside(int width, int height, int box)
{
    if (width <= box && height <= box)
        return SIZE{width, height};
    // The longer side takes the box; the other keeps the aspect, at least 1.
    const auto scaled = [box](int side, int longer) {
        const int64_t value = int64_t(side) * box / longer;
        return static_cast<LONG>(value > 0 ? value : 1);
    };
    if (width >= height)
        return SIZE{box, scaled(height, width)};
    return SIZE{scaled(width, height), box};
}

} // namespace

CFolderImageComposer::CFolderImageComposer(const wchar_t* address, IServiceManager* manager,
                                           IController* outer, int lineHeight)
    : m_address(address), m_manager(manager), m_outer(outer)
{
    const int height = lineHeight > 0 ? lineHeight : GetGuiFontLineHeight();
    m_lineHeight = height > 0 ? height : kDefaultLineHeight;
    m_listSlots = ComputeListSlots(height);
}

CFolderImageComposer::~CFolderImageComposer() = default;

int CFolderImageComposer::ComputeListSlots(int lineHeight)
{
    if (lineHeight <= 0)
        return 20;
    const int free = 480 - 5 * lineHeight;
    if (free <= 0)
        return 0;
    return 4 * (free / (lineHeight + 12) / 2);
}

int CFolderImageComposer::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IController) ||
        SameGuid(iid, IID_IInteractiveController) || SameGuid(iid, IID_IDataServiceController))
        part = static_cast<IDataServiceController*>(this);
    else if (SameGuid(iid, IID_IDecodeServiceController))
        part = static_cast<IDecodeServiceController*>(&m_decodePart);
    if (part == nullptr)
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CFolderImageComposer::IsCancelled()
{
    return m_outer != nullptr && m_outer->IsCancelled() == 1 ? 1 : 0;
}

int CFolderImageComposer::SetCancelCallback(CancelCallback callback, void* context)
{
    return m_outer != nullptr ? m_outer->SetCancelCallback(callback, context) : 0;
}

bool CFolderImageComposer::GetColors(COLORREF& top, COLORREF& bottom)
{
    top = RGB(254, 249, 155);
    bottom = RGB(250, 210, 104);
    return true;
}

int CFolderImageComposer::Compose(IImageData** data, CString& format)
{
    if (data == nullptr)
        return kResultFail;
    CImageBMP picture;
    bool drawn;
    if (m_level == kLevelFirstImage) {
        if (!Gather())
            m_minimal = 1;
        if (GetSampleCount() > 0) {
            IImageData* first = nullptr;
            CString extension;
            if (ReadSampleData(0, &first, extension) >= 0 && first != nullptr) {
                *data = first;
                format = extension;
                return kResultOk;
            }
        }
        drawn = DrawPicture(picture);
    } else {
        drawn = DrawInto(picture);
    }
    if (!drawn)
        return kResultUnavailable;

    CKnownPtr<CImageDataMemory> memory(new (std::nothrow) CImageDataMemory);
    if (!memory || picture.Encode(memory.Get(), false) != kResultOk || !memory->Seek(0, 0, nullptr))
        return kResultFail;
    *data = memory.Detach();
    format = L"bmp";
    return kResultOk;
}

bool CFolderImageComposer::DrawInto(CImage& image)
{
    if (m_level == kLevelIcon)
        return GetIconImage(image);
    if (!Gather())
        m_minimal = 1;
    return DrawPicture(image);
}

bool CFolderImageComposer::DrawPicture(CImage& image)
{
    if (IsCancelled())
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kPictureSize;
    info.bmiHeader.biHeight = -kPictureSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CMemoryDC memoryDc(CreateCompatibleDC(nullptr));
    if (!bitmap || !memoryDc || bits == nullptr)
        return false;
    const HDC dc = memoryDc.Get();
    CSelectedObject selected(dc, bitmap.Get());
    SetBkMode(dc, TRANSPARENT);

    COLORREF top = RGB(255, 255, 255);
    COLORREF bottom = RGB(255, 255, 255);
    GetColors(top, bottom);
    for (int y = 0; y < kPictureSize; ++y) {
        const auto mix = [&](int shift) {
            const int a = (top >> shift) & 0xFF;
            const int b = (bottom >> shift) & 0xFF;
            return a + (b - a) * y / (kPictureSize - 1);
        };
        FillSolidRectXY(dc, 0, y, kPictureSize, 1, RGB(mix(0), mix(8), mix(16)));
    }
    Draw3dFrame(dc, 0, 0, kPictureSize, kPictureSize, bottom, AdjustColorLightness(bottom, -15), 1);

    GetSystemIconSize(true, false, m_smallIconWidth, m_smallIconHeight);
    HIMAGELIST smallIcons = GetSystemImageList(true);

    const int h = m_lineHeight;
    const int iconHeight = DrawIcon(dc, POINT{kMargin, kMargin});
    DrawLine(dc, m_name, kLabelRight, kMargin, kTitleRight, kMargin + iconHeight);
    int y = kMargin + iconHeight + kLineGap;

    CString label;
    const auto infoLine = [&](const CString& name, const CString& value) {
        DrawLine(dc, name, kMargin, y, kLabelRight, y + h);
        DrawLine(dc, value, kLabelRight, y, kValueRight, y + h);
        y += h + kLineGap;
    };
    GetLabel(kLabelLocation, label);
    infoLine(label, m_folder);
    if (m_minimal) {
        CString status;
        GetLabel(kLabelStatus, label);
        GetLabel(kLabelAccessFailed, status);
        infoLine(label, status);
    } else {
        GetLabel(kLabelSize, label);
        infoLine(label, FormatByteSize(m_totalSize, true));
        CString created;
        if (m_created.dwLowDateTime == 0 && m_created.dwHighDateTime == 0)
            GetLabel(kLabelUnknown, created);
        else
            created = FormatLocalFileTime(m_created);
        GetLabel(kLabelCreated, label);
        infoLine(label, created);
        CString extraLabel, extraValue;
        if (GetExtraLine(extraLabel, extraValue))
            infoLine(extraLabel, extraValue);
    }

    if (m_level != kLevelLeast && !m_minimal) {
        CString format, heading;
        GetLabel(m_truncated ? kLabelCountsOrMore : kLabelCounts, format);
        heading.Format(format, m_folderCount, m_fileCount);
        DrawLine(dc, heading, kMargin, y, kTitleRight, y + h);
        y += h + kLineGap;

        const int listTop = y;
        const int half = m_listSlots / 2;
        int shown = GetListCount();
        const bool more = m_folderCount + m_fileCount > m_listSlots;
        const int room = more ? m_listSlots - 1 : m_listSlots;
        if (shown > room)
            shown = room;
        for (int j = 0; j < shown; ++j) {
            if (IsCancelled())
                return false;
            if (j == half)
                y = listTop;
            const int offset = j < half ? 0 : kSecondColumn - kMargin;
            CString number;
            number.Format(L"%d", j + 1);
            DrawLine(dc, number, kMargin + offset, y, kListNumberRight + offset, y + h);
            if (smallIcons != nullptr)
                ImageList_Draw(smallIcons, GetListIcon(j), dc, kListNumberRight + offset, y, ILD_TRANSPARENT);
            CString name;
            GetListName(j, name);
            DrawLine(dc, name, m_smallIconWidth + 60 + offset, y,
                     j < half ? kColumnRight : kSecondColumnRight, y + h);
            y += h + kLineGap;
        }
        if (more)
            DrawLine(dc, CString(L"..."), kSecondColumn, y, kSecondColumn + 20, y + h);
    }

    int sampleTop = kMargin;
    const int samples = GetSampleCount();
    for (int i = 0; i < samples; ++i) {
        if (IsCancelled())
            return false;
        IImage* raw = nullptr;
        if (LoadSample(i, &raw) < 0 || raw == nullptr)
            continue;
        CKnownPtr<IImage> sample(raw);
        int size[2] = {};
        if (sample->GetSize(size) != 1 || size[0] <= 0 || size[1] <= 0)
            continue;
        const RECT box{kSampleLeft, sampleTop, kSampleLeft + kSampleBox, sampleTop + kSampleBox};
        CGdiObject<HBRUSH> frame(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
        FrameRect(dc, &box, frame.Get());
        const SIZE fit = FitInside(size[0], size[1], kSampleBox - 2);
        const int left = box.left + (kSampleBox - fit.cx) / 2;
        const int top = box.top + (kSampleBox - fit.cy) / 2;
        const RECT target{left, top, left + fit.cx, top + fit.cy};
        sample->Draw(dc, &target, nullptr, nullptr, 0, 0, nullptr);
        sampleTop += kSampleStep;
    }
    if (IsCancelled())
        return false;
    GdiFlush();
    const uint32_t stride = static_cast<uint32_t>(CImage::StrideFor(kPictureSize, 24));
    return image.CreateFromBits(bits, kPictureSize, kPictureSize, 24, stride, true);
}

bool CFolderImageComposer::GetShellIconImage(CImage& image)
{
    // The extra-large list exists from Windows XP on.
    const int os = GetProcessSystemInfo().GetOsVersion();
    const bool extraLarge = os >= kOsWindowsXP && os != kOsOther;
    int index = GetShellIconIndex(m_address, false, true);
    if (index < 0)
        index = GetFolderIconIndex(false, false);
    if (index < 0)
        return false;
    HICON raw = nullptr;
    if (extraLarge) {
        CComPtr<IImageList> list(GetShellImageList(SHIL_EXTRALARGE));
        if (list)
            list->GetIcon(index, ILD_TRANSPARENT, &raw);
    }
    if (raw == nullptr) {
        HIMAGELIST large = GetSystemImageList(false);
        if (large != nullptr)
            raw = ImageList_GetIcon(large, index, ILD_TRANSPARENT);
    }
    if (raw == nullptr)
        return false;
    CIcon icon(raw);
    return image.CreateFromIcon(icon.Get());
}
