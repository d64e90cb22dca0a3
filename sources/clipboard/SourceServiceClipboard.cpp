#include "base/core/Platform.h"

#include "sources/clipboard/SourceServiceClipboard.h"

#include "appcore/resources/ResourcePictures.h"
#include "base/core/Result.h"
#include "base/files/TextFile.h"
#include "base/streams/LinkedMemoryStream.h"
#include "image/codecs/ClipboardDib.h"
#include "services/model/ServiceManager.h"
#include "sources/clipboard/ClipboardUri.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The clipboard's formats in the order a watch prefers them.
constexpr UINT kReadFormats[] = {CF_DIB, CF_BITMAP, CF_UNICODETEXT, CF_TEXT};
constexpr uint32_t kFileHeaderSize = 14;
// A block past what a stream counts is copied in pieces (and refused by the
// DIB check).
constexpr SIZE_T kLargestReservation = UINT32_MAX - kFileHeaderSize;

// Holds the clipboard open for one read and closes it on every way out.
class COpenClipboard
{
public:
    COpenClipboard(CClipboardAccess& access, HWND owner) : m_access(access), m_open(access.Open(owner)) {}
    ~COpenClipboard() { Close(); }
    COpenClipboard(const COpenClipboard&) = delete;
    COpenClipboard& operator=(const COpenClipboard&) = delete;

    bool IsOpen() const { return m_open; }
    void Close()
    {
        if (m_open)
            m_access.Close();
        m_open = false;
    }

private:
    CClipboardAccess& m_access;
    bool m_open;
};

// Copies the text of a clipboard block, reading no further than the block
// even when its terminator is missing. False when it cannot be locked.
bool CopyUnicodeText(HANDLE data, CString& text)
{
    const SIZE_T size = GlobalSize(data);
    const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
    if (chars == nullptr)
        return false;
    text.Assign(chars, wcsnlen(chars, size / sizeof(wchar_t)));
    GlobalUnlock(data);
    return true;
}

bool CopyAnsiText(HANDLE data, CString& text)
{
    const SIZE_T size = GlobalSize(data);
    const auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (bytes == nullptr)
        return false;
    const std::string copy(bytes, strnlen(bytes, size));
    GlobalUnlock(data);
    text = CString(copy.c_str());
    return true;
}

} // namespace

CSourceServiceClipboard::CSourceServiceClipboard(ISourceProvider* provider,
                                                 const COutputFormatSetting& settings)
    : CSourceServiceBase(provider), m_writer(settings)
{}

CSourceServiceClipboard::~CSourceServiceClipboard()
{
    // A worker released while its window lives (a search that never ended)
    // must not leave a dangling window in the chain.
    if (m_viewer.GetHandle() != nullptr)
        m_viewer.DestroyWindow();
}

void CSourceServiceClipboard::SetClipboardAccess(CClipboardAccess* access)
{
    m_clipboard = access != nullptr ? access : &m_systemClipboard;
}

int CSourceServiceClipboard::OnSearch(const wchar_t* uri)
{
    if (*uri == 0 || GetController() == nullptr)
        return kResultFail;
    const int prepared = PrepareWatch(uri);
    return prepared < 0 ? prepared : RunWatch();
}

int CSourceServiceClipboard::PrepareWatch(const wchar_t* uri)
{
    CString path;
    if (!ParseClipboardUri(uri, &m_kind, &path, false))
        return kResultNotSupported;
    CClipboardUriElements elements;
    SplitClipboardPath(path, elements);
    m_writer.SetFormatOverride(elements.format);
    m_writer.SetAlphaOverride(elements.alpha);
    // An empty element keeps the settings' template; setting it again
    // starts its serial numbers and "<$starttime>" afresh for this watch.
    m_writer.SetFileNameTemplate(elements.nameTemplate);
    m_uri = uri;
    m_lastBitmap = nullptr;
    return kResultOk;
}

int CSourceServiceClipboard::RunWatch()
{
    if (!m_viewer.Create(this))
        return kResultFail;
    ISourceServiceController* controller = GetController();
    controller->SetCancelCallback(&CancelCapture, this);
    // A cancel that came before the callback was set would otherwise be
    // missed and the watch would never end.
    if (controller->IsCancelled() != 0)
        m_viewer.RequestClose();
    Run();
    controller->SetCancelCallback(nullptr, nullptr);
    return kResultOk;
}

int CSourceServiceClipboard::CancelCapture(void* context)
{
    if (context == nullptr)
        return kResultFail;
    static_cast<CSourceServiceClipboard*>(context)->m_viewer.RequestClose();
    return kResultOk;
}

IServiceManager* CSourceServiceClipboard::GetServiceManager()
{
    ISourceProvider* provider = GetProvider();
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

int CSourceServiceClipboard::ReadClipboard()
{
    const int format =
        m_clipboard->GetPriorityFormat(kReadFormats, static_cast<int>(std::size(kReadFormats)));
    if (format == 0)
        return kResultNotFound;
    if (format < 0)
        return kResultNotSupported;
    const bool picture = format == CF_DIB || format == CF_BITMAP;
    if (!m_kind.IsEmpty() && m_kind != (picture ? L"image" : L"text"))
        return kResultOk;
    return picture ? ReadPicture(static_cast<UINT>(format)) : ReadText(static_cast<UINT>(format));
}

int CSourceServiceClipboard::ReadPicture(UINT format)
{
    IServiceManager* manager = GetServiceManager();
    if (manager == nullptr || manager->HasDecodeProvider(m_writer.GetCaptureExtension()) == 0)
        return kResultFail;

    // A DIB's copy takes one block of about its own size: a 12-megapixel
    // picture would otherwise be gathered from thousands of small ones.
    std::unique_ptr<CLinkedMemoryStream> bmp;
    {
        COpenClipboard clipboard(*m_clipboard, m_viewer.GetHandle());
        if (!clipboard.IsOpen())
            return kResultFail;
        HANDLE data = m_clipboard->GetData(format);
        if (data == nullptr)
            return kResultFail;
        const SIZE_T size = format == CF_DIB ? GlobalSize(data) : 0;
        const uint32_t reserve =
            size > 0 && size < kLargestReservation ? static_cast<uint32_t>(size) + kFileHeaderSize : 0;
        bmp.reset(new (std::nothrow) CLinkedMemoryStream(reserve));
        if (!bmp)
            return kResultOutOfMemory;
        int result = kResultOk;
        if (format == CF_DIB) {
            result = WriteClipboardDib(bmp.get(), static_cast<HGLOBAL>(data));
        } else {
            if (data == m_lastBitmap)
                return kResultOk;
            m_lastBitmap = data;
            result = WriteBitmapAsBmp(bmp.get(), static_cast<HBITMAP>(data));
        }
        if (result < 0)
            return result;
    }
    // The clipboard is closed again: encoding and writing may take long, and
    // every other program waits for the clipboard meanwhile.
    if (!bmp->Seek(0, FILE_BEGIN, nullptr))
        return kResultFail;
    return m_writer.Capture(CCaptureImage::FromBmp(bmp.get()), GetController(), GetProvider(), L"image");
}

int CSourceServiceClipboard::ReadText(UINT format)
{
    // Text becomes a capture only where some service decodes "txt", and no
    // service of the program does: without one the file would be an item the
    // browser cannot show, so the clipboard is not even read.
    IServiceManager* manager = GetServiceManager();
    if (manager == nullptr || manager->HasDecodeProvider(L"txt") == 0)
        return kResultFail;
    CString text;
    {
        COpenClipboard clipboard(*m_clipboard, m_viewer.GetHandle());
        if (!clipboard.IsOpen())
            return kResultFail;
        HANDLE data = m_clipboard->GetData(format);
        if (data == nullptr)
            return kResultFail;
        const bool copied = format == CF_UNICODETEXT ? CopyUnicodeText(data, text) : CopyAnsiText(data, text);
        if (!copied)
            return kResultFail;
    }
    return SaveText(text);
}

int CSourceServiceClipboard::SaveText(const CString&)
{
    // The capture writer writes pictures only; a text capture has no writer
    // to go through yet.
    return kResultNotSupported;
}
