#include "base/core/Platform.h"

#include "mainwindow/icons/IconReplacer.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/IconGroup.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kIconFileHeaderSize = 6;
constexpr size_t kIconFileEntrySize = 16;
// No icon image comes near this; a larger size is a lying file, and reading
// it would only load the target with junk.
constexpr uint32_t kMaxImageSize = 16u * 1024u * 1024u;

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ReadAt(HANDLE file, uint64_t offset, void* buffer, DWORD size)
{
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN))
        return false;
    DWORD read = 0;
    return ::ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

// The group directory as the target holds it, with its entries read by the
// shared group reader, which checks the count against the resource's size.
int LoadGroup(const CString& target, UINT groupId, std::vector<uint8_t>& group,
              std::vector<CIconGroupEntry>& entries)
{
    CLibraryHandle module(::LoadLibraryExW(target, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        return kResultCannotOpen;
    if (const int result = CopyModuleResource(module, RT_GROUP_ICON, MAKEINTRESOURCEW(groupId), group);
        result != kResultOk)
        return result;
    return ParseIconGroupDirectory(group.data(), group.size(), entries);
}

struct IconFileEntry
{
    uint8_t width;
    uint8_t height;
    uint8_t colorCount;
    uint8_t reserved;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t size;
    uint32_t offset;
};

int ReadIconFileEntries(HANDLE file, std::vector<IconFileEntry>& entries)
{
    uint8_t header[kIconFileHeaderSize];
    if (!ReadAt(file, 0, header, sizeof(header)))
        return kResultFail;
    // A cursor file (type 2) has the same layout but hot spots where an
    // icon has planes and bit count.
    if (ReadU16(header) != 0 || ReadU16(header + 2) != 1)
        return kResultFail;
    const uint16_t count = ReadU16(header + 4);
    std::vector<uint8_t> table(size_t(count) * kIconFileEntrySize);
    if (count != 0 && !ReadAt(file, kIconFileHeaderSize, table.data(), static_cast<DWORD>(table.size())))
        return kResultFail;
    entries.resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* p = table.data() + size_t(i) * kIconFileEntrySize;
        entries[i] = {p[0],           p[1],           p[2],           p[3],
                      ReadU16(p + 4), ReadU16(p + 6), ReadU32(p + 8), ReadU32(p + 12)};
    }
    return kResultOk;
}

// Discards the pending update unless committed, so a failure half-way leaves
// the target as it was.
class CResourceUpdate
{
public:
    explicit CResourceUpdate(const wchar_t* target) : m_handle(::BeginUpdateResourceW(target, FALSE)) {}
    CResourceUpdate(const CResourceUpdate&) = delete;
    CResourceUpdate& operator=(const CResourceUpdate&) = delete;
    ~CResourceUpdate()
    {
        if (m_handle != nullptr)
            ::EndUpdateResourceW(m_handle, TRUE);
    }
    bool IsOpen() const { return m_handle != nullptr; }
    bool Write(LPCWSTR type, UINT id, void* data, DWORD size)
    {
        return ::UpdateResourceW(m_handle, type, MAKEINTRESOURCEW(id),
                                 MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), data, size) != FALSE;
    }
    bool Commit()
    {
        HANDLE handle = m_handle;
        m_handle = nullptr;
        return ::EndUpdateResourceW(handle, FALSE) != FALSE;
    }

private:
    HANDLE m_handle;
};

struct Replacement
{
    size_t groupEntry;
    const IconFileEntry* image;
    std::vector<uint8_t> data;
};

} // namespace

int CIconReplacer::ReplaceIconGroup(UINT groupId, const wchar_t* iconFile)
{
    CKernelHandle file(::CreateFileW(iconFile != nullptr ? iconFile : L"", GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return kResultNotFound;

    std::vector<uint8_t> group;
    std::vector<CIconGroupEntry> groupEntries;
    if (const int result = LoadGroup(m_target, groupId, group, groupEntries); result != kResultOk)
        return result;
    const size_t count = groupEntries.size();
    const size_t groupSize = kIconGroupHeaderSize + kIconGroupEntrySize * count;

    std::vector<IconFileEntry> entries;
    if (const int result = ReadIconFileEntries(file, entries); result != kResultOk)
        return result;
    LARGE_INTEGER fileSize;
    if (!::GetFileSizeEx(file, &fileSize))
        return kResultFail;

    // Every image is read and checked before the target is opened for the
    // update: a lying entry refuses the whole replacement rather than
    // leaving a group that names images it does not hold.
    std::vector<Replacement> replacements;
    for (size_t i = 0; i < count; ++i) {
        const CIconGroupEntry& entry = groupEntries[i];
        const IconFileEntry* match = nullptr;
        for (const IconFileEntry& candidate : entries) {
            // The last image of the size wins; colour depth is not compared.
            if (candidate.width == entry.width && candidate.height == entry.height && candidate.bitCount != 0)
                match = &candidate;
        }
        if (match == nullptr)
            continue;
        if (match->size == 0 || match->size > kMaxImageSize ||
            uint64_t(match->offset) + match->size > static_cast<uint64_t>(fileSize.QuadPart))
            return kResultFail;
        Replacement replacement{i, match, std::vector<uint8_t>(match->size)};
        if (!ReadAt(file, match->offset, replacement.data.data(), match->size))
            return kResultFail;
        replacements.push_back(std::move(replacement));
    }

    CResourceUpdate update(m_target);
    if (!update.IsOpen())
        return kResultFail;
    bool replaced = false;
    for (Replacement& replacement : replacements) {
        CIconGroupEntry& entry = groupEntries[replacement.groupEntry];
        // A refused image leaves its entry describing the old one.
        if (!update.Write(RT_ICON, entry.id, replacement.data.data(),
                          static_cast<DWORD>(replacement.data.size())))
            continue;
        const IconFileEntry& image = *replacement.image;
        entry.width = image.width;
        entry.height = image.height;
        entry.colorCount = image.colorCount;
        entry.reserved = image.reserved;
        entry.planes = image.planes;
        entry.bitCount = image.bitCount;
        entry.bytes = image.size;
        StoreIconGroupEntry(entry, group.data() + kIconGroupHeaderSize +
                                       replacement.groupEntry * kIconGroupEntrySize);
        replaced = true;
    }
    if (replaced && !update.Write(RT_GROUP_ICON, groupId, group.data(), static_cast<DWORD>(groupSize)))
        return kResultFail;
    return update.Commit() ? kResultOk : kResultFail;
}

int ReplaceIconGroupFromFile(const wchar_t* target, UINT groupId, const wchar_t* iconFile)
{
    CIconReplacer replacer;
    replacer.SetTarget(target);
    const int result = replacer.ReplaceIconGroup(groupId, iconFile);
    replacer.Clear();
    return result == kResultOk ? kResultOk : kResultFail;
}
