#include "base/core/Platform.h"

#include "image/codecs/GifCodec.h"

#include "base/core/Result.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// ---- CImageGIF ---------------------------------------------------------------

CImageGIF::CImageGIF() = default;

CImageGIF::~CImageGIF() = default;

bool CImageGIF::EnsureWorkspace()
{
    if (!m_workspace)
        m_workspace.reset(new (std::nothrow) Workspace());
    return m_workspace != nullptr;
}

int CImageGIF::Decode(Stream* stream, uint32_t flags)
{
    return DecodeFrames(stream, flags, nullptr);
}

int CImageGIF::DecodeFrames(Stream* stream, uint32_t flags, CImageArray* frames)
{
    if (!stream)
        return kResultMissingArgument;
    BYTE header[kScreenDescriptorSize];
    if (stream->Read(header, kScreenDescriptorSize) != kScreenDescriptorSize ||
        std::memcmp(header, "GIF8", 4) != 0)
        return kResultUnreadable;
    SetDeclaredWidth(Le16(header + 6));
    SetDeclaredHeight(Le16(header + 8));
    // An empty screen can show no frame, not even its header's.
    if (GetDeclaredWidth() == 0 || GetDeclaredHeight() == 0)
        return kResultUnreadable;
    if (flags & kDecodeHeaderOnly)
        return kResultOk;
    if (!EnsureWorkspace())
        return kResultOutOfMemory;
    Reader reader(*this, *m_workspace, stream, flags, frames);
    return reader.Run(header);
}

int CImageGIF::Encode(Stream* stream)
{
    if (!stream || !IsValid())
        return kResultFail;
    // The screen and frame sizes are 16-bit fields.
    if (static_cast<uint32_t>(GetWidth()) > kMaxGifSide || static_cast<uint32_t>(GetHeight()) > kMaxGifSide)
        return kResultFail;
    CImage reduced;
    const CImage* source = this;
    if (GetBitCount() > 8) {
        if (!reduced.Copy(*this, true, false) || !reduced.ReduceColors(8, false, 256))
            return kResultFail;
        source = &reduced;
    }
    if (!EnsureWorkspace())
        return kResultFail;

    const int transparent = source->GetTransparentIndex();
    m_graphicControl[0] = static_cast<BYTE>(((m_disposal & 7) << 2) | (transparent >= 0 ? 1 : 0));
    PutLe16(m_graphicControl + 1, static_cast<uint32_t>(m_delay));
    m_graphicControl[3] = transparent >= 0 ? static_cast<BYTE>(transparent) : 0xFF;

    Writer writer(*m_workspace, stream);
    return writer.Write(*source, m_graphicControl) ? kResultOk : kResultFail;
}

void CImageGIF::GetComment(wchar_t* buffer, int capacity) const
{
    if (!buffer || capacity <= 0)
        return;
    wchar_t text[kCommentChars] = {};
    if (m_comment[0] != 0 && MultiByteToWideChar(CP_ACP, 0, m_comment, -1, text, kCommentChars) == 0)
        text[0] = 0;
    const size_t length = std::min<size_t>(wcslen(text), static_cast<size_t>(capacity) - 1);
    std::memcpy(buffer, text, length * sizeof(wchar_t));
    buffer[length] = 0;
}

void CImageGIF::SetComment(const wchar_t* text)
{
    m_comment[0] = 0;
    if (!text || !text[0])
        return;
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return;
    char* converted = static_cast<char*>(std::malloc(static_cast<size_t>(needed)));
    if (!converted)
        return;
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, converted, needed, nullptr, nullptr) <= 0) {
        std::free(converted);
        return;
    }
    // Cut before a character whose bytes would not all fit, so no lead byte
    // of a double-byte code page is left without its trail byte.
    const int length = static_cast<int>(std::strlen(converted));
    int cut = 0;
    while (cut < length) {
        const int step = IsDBCSLeadByte(static_cast<BYTE>(converted[cut])) && cut + 1 < length ? 2 : 1;
        if (cut + step > static_cast<int>(sizeof(m_comment)) - 1)
            break;
        cut += step;
    }
    std::memcpy(m_comment, converted, static_cast<size_t>(cut));
    m_comment[cut] = 0;
    std::free(converted);
}
