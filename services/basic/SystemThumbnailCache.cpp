#include "base/core/Platform.h"

#include "services/basic/SystemThumbnailCache.h"

#include "base/text/String.h"
#include "window/core/SystemInfo.h"

#include <shlwapi.h>

#include <cstring>

namespace {

constexpr wchar_t kCacheFileName[] = L"thumbs.db";
constexpr wchar_t kCatalogStream[] = L"Catalog";
constexpr uint32_t kCatalogHeaderSize = 16;
constexpr uint32_t kEntryHeadSize = 16;

// The catalog read through a small buffer: names come one character at a
// time, and a stream read per character would cost a call into the storage
// each.
class CCatalogReader
{
public:
    explicit CCatalogReader(IStream* stream) : m_stream(stream) {}

    // Exactly count bytes, or false.
    bool Read(void* target, uint32_t count)
    {
        auto* out = static_cast<uint8_t*>(target);
        while (count != 0) {
            if (m_next == m_end && !Fill())
                return false;
            const uint32_t n = count < m_end - m_next ? count : m_end - m_next;
            std::memcpy(out, m_buffer + m_next, n);
            m_next += n;
            out += n;
            count -= n;
        }
        return true;
    }

    bool ReadU16(uint16_t* value)
    {
        uint8_t bytes[2];
        if (!Read(bytes, 2))
            return false;
        *value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
        return true;
    }

private:
    bool Fill()
    {
        ULONG got = 0;
        if (FAILED(m_stream->Read(m_buffer, sizeof m_buffer, &got)) || got == 0 || got > sizeof m_buffer)
            return false;
        m_next = 0;
        m_end = got;
        return true;
    }

    IStream* m_stream;
    uint8_t m_buffer[1024];
    uint32_t m_next = 0;
    uint32_t m_end = 0;
};

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The path's folder (drive and directory, with its separator).
CString FolderOf(const wchar_t* path)
{
    const wchar_t* name = PathFindFileNameW(path);
    return CString(path, 0, static_cast<size_t>(name - path));
}

} // namespace

CSystemThumbnailCache::CSystemThumbnailCache(int osVersion) : m_osVersion(osVersion) {}

CSystemThumbnailCache::~CSystemThumbnailCache() = default;

bool CSystemThumbnailCache::Open(const wchar_t* path)
{
    Close();
    if (path == nullptr || *path == 0)
        return false;
    CString file = FolderOf(path);
    file += kCacheFileName;
    const DWORD attributes = GetFileAttributesW(file);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // Explorer may be writing the file while it is read: direct mode with a
    // single writer and any number of readers, denying nobody.
    IStorage* storage = nullptr;
    const HRESULT hr = StgOpenStorage(file, nullptr, STGM_READ | STGM_SHARE_DENY_NONE | STGM_DIRECT_SWMR,
                                      nullptr, 0, &storage);
    if (FAILED(hr) || storage == nullptr)
        return false;
    m_storage.Attach(storage);
    return true;
}

uint32_t CSystemThumbnailCache::FindThumbnail(const wchar_t* path, uint64_t lastWriteTime)
{
    if (!m_storage || path == nullptr)
        return 0;
    const wchar_t* wanted = m_osVersion == kOsWindows2000 ? path : PathFindFileNameW(path);

    CComPtr<IStream> catalog;
    if (FAILED(m_storage->OpenStream(kCatalogStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                     catalog.Out())) ||
        !catalog)
        return 0;
    CCatalogReader reader(catalog.Get());

    uint8_t header[kCatalogHeaderSize];
    if (!reader.Read(header, sizeof header))
        return 0;
    const int32_t count = static_cast<int32_t>(Le32(header + 4));
    if (count <= 0)
        return 0;
    const int entries = count < kMaxEntries ? count : kMaxEntries;

    wchar_t name[kMaxNameChars + 1];
    for (int i = 0; i < entries; ++i) {
        uint8_t head[kEntryHeadSize];
        if (!reader.Read(head, sizeof head))
            return 0;
        int length = 0;
        for (;;) {
            uint16_t unit = 0;
            if (!reader.ReadU16(&unit))
                return 0;
            if (unit == 0)
                break;
            // A name without its end within a path's length leaves the
            // next entry's start unknown: the rest of the catalog is lost.
            if (length == kMaxNameChars)
                return 0;
            name[length++] = static_cast<wchar_t>(unit);
        }
        name[length] = 0;

        if (CompareStringOrdinal(name, length, wanted, -1, TRUE) != CSTR_EQUAL) {
            uint16_t unused = 0;
            if (!reader.ReadU16(&unused))
                return 0;
            continue;
        }
        const uint32_t id = Le32(head + 4);
        const uint64_t taken = uint64_t(Le32(head + 12)) << 32 | Le32(head + 8);
        // The picture changed after its thumbnail was taken.
        if (taken < lastWriteTime)
            return 0;
        return id <= kMaxEntryId ? id : 0;
    }
    return 0;
}

IStream* CSystemThumbnailCache::OpenThumbnailStream(uint32_t id)
{
    if (!m_storage)
        return nullptr;
    wchar_t name[16];
    FormatStreamName(id, name);
    IStream* stream = nullptr;
    if (FAILED(m_storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
        return nullptr;
    return stream;
}

int CSystemThumbnailCache::Close()
{
    m_storage.Reset();
    return 1;
}

void CSystemThumbnailCache::FormatStreamName(uint32_t id, wchar_t* name)
{
    int n = 0;
    for (; id != 0; id /= 10)
        name[n++] = static_cast<wchar_t>(L'0' + id % 10);
    name[n] = 0;
}
