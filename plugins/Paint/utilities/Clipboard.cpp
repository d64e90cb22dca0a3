#include "base/core/Platform.h"

#include "plugins/Paint/utilities/Clipboard.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ClipboardScope.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ClipboardDib.h"
#include "image/codecs/ImageBMP.h"
#include "image/raster/Image.h"

namespace paint {

namespace {

// The memory stream takes sizes of 32 bits; a block above this is no
// picture the editor could hold anyway.
constexpr uint64_t kLargestDibBlock = 0x7FFFFFFFull;

// Locks a global block for the scope.
class CGlobalBlockLock
{
public:
    explicit CGlobalBlockLock(HGLOBAL block) : m_block(block), m_data(::GlobalLock(block)) {}
    ~CGlobalBlockLock()
    {
        if (m_data != nullptr)
            ::GlobalUnlock(m_block);
    }
    CGlobalBlockLock(const CGlobalBlockLock&) = delete;
    CGlobalBlockLock& operator=(const CGlobalBlockLock&) = delete;

    void* Data() const { return m_data; }

private:
    HGLOBAL m_block;
    void* m_data;
};

bool ReadDibBlock(HGLOBAL block, CImage& image, bool keepAlpha)
{
    const SIZE_T size = ::GlobalSize(block);
    if (size == 0 || size > kLargestDibBlock)
        return false;
    CGlobalBlockLock lock(block);
    if (lock.Data() == nullptr || MeasureClipboardDib(lock.Data(), size) <= 0)
        return false;
    // The reader gets a copy: the block belongs to the clipboard, and another
    // program may change what it holds once the clipboard is closed.
    CMemoryStream stream;
    if (!stream.Grow(static_cast<uint32_t>(size)) ||
        stream.Write(lock.Data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size) ||
        !stream.Seek(0, SEEK_SET, nullptr))
        return false;
    CImageBMP picture;
    if (picture.Read(&stream, 0, keepAlpha) != 0 || !picture.IsValid())
        return false;
    return image.TakeOver(picture, false);
}

bool ReadBitmap(HBITMAP bitmap, CImage& image, bool keepAlpha)
{
    CImage picture;
    {
        const CClientDC screen(nullptr);
        if (!screen || !picture.CreateFromBitmap(screen, bitmap, keepAlpha))
            return false;
    }
    return image.TakeOver(picture, false);
}

} // namespace

int GetClipboardImageFormat()
{
    if (::IsClipboardFormatAvailable(CF_DIB))
        return CF_DIB;
    if (::IsClipboardFormatAvailable(CF_BITMAP))
        return CF_BITMAP;
    if (::IsClipboardFormatAvailable(CF_TEXT))
        return CF_TEXT;
    return ::CountClipboardFormats() == 0 ? 0 : -1;
}

bool ReadClipboardText(HWND owner, CString& text)
{
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT))
        return false;
    CClipboardScope clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    HGLOBAL block = ::GetClipboardData(CF_UNICODETEXT);
    if (block == nullptr)
        return false;
    const SIZE_T size = ::GlobalSize(block);
    CGlobalBlockLock lock(block);
    if (lock.Data() == nullptr)
        return false;
    // Another program's text need not end inside its block: read no further
    // than the block reaches.
    const auto* characters = static_cast<const wchar_t*>(lock.Data());
    const size_t limit = size / sizeof(wchar_t);
    size_t length = 0;
    while (length < limit && characters[length] != L'\0')
        ++length;
    text = CString(characters, 0, length);
    return true;
}

bool ReadClipboardImage(HWND owner, CImage& image, bool keepAlpha)
{
    const bool dib = ::IsClipboardFormatAvailable(CF_DIB) != FALSE;
    if (!dib && !::IsClipboardFormatAvailable(CF_BITMAP))
        return false;
    CClipboardScope clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    if (dib) {
        HGLOBAL block = ::GetClipboardData(CF_DIB);
        return block != nullptr && ReadDibBlock(block, image, keepAlpha);
    }
    auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    return bitmap != nullptr && ReadBitmap(bitmap, image, keepAlpha);
}

bool CopySurfaceToClipboard(HWND owner, const CImage& image, bool keepAlpha, uint32_t background)
{
    CGlobalMemory dib(image.CreateGlobalDib(keepAlpha, &background));
    if (!dib)
        return false;
    CClipboardScope clipboard(owner);
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return false;
    if (::SetClipboardData(CF_DIB, dib.Get()) == nullptr)
        return false;
    // The clipboard owns the block once it has taken it.
    dib.Detach();
    return true;
}

} // namespace paint
