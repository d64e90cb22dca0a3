#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Stream;

// The one reader of icon and cursor groups (RT_GROUP_ICON, RT_GROUP_CURSOR)
// and of the images they name (RT_ICON, RT_CURSOR), for every part that
// takes icons out of an executable or puts them into one. The resources come
// from an arbitrary file: every count, header size, colour table and row is
// checked against the bytes the resource really has before it is used, and a
// lie gives -1, never a read outside the resource.
//
// Free functions without state; any thread.

// One image of a group. The directory fields are first those of the group's
// entry; once the image's resource has been taken (TakeIconGroupImage), they
// are those its entry in an icon or cursor file has.
struct CIconGroupEntry
{
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t colorCount = 0;
    uint8_t reserved = 0;
    // Hot-spot x of a cursor image.
    uint16_t planes = 0;
    // Hot-spot y of a cursor image.
    uint16_t bitCount = 0;
    uint32_t bytes = 0;
    // The RT_ICON or RT_CURSOR resource that holds the image.
    uint16_t id = 0;

    // The image's resource, copied whole, and where in it the image file's
    // data begins (after a cursor's hot spot), its colour pixels and its
    // mask (0 for a PNG or a 256-pixel image taken unchanged).
    std::vector<uint8_t> item;
    size_t imageOffset = 0;
    size_t colorOffset = 0;
    size_t maskOffset = 0;
};

inline constexpr size_t kIconGroupHeaderSize = 6;
inline constexpr size_t kIconGroupEntrySize = 14;

// The entries of a group directory of size bytes: 0, or -1 when the bytes
// cannot hold the header or the count's entries (6 + 14 x count).
int ParseIconGroupDirectory(const uint8_t* data, size_t size, std::vector<CIconGroupEntry>& entries);

// Writes the directory fields of entry (width to byte count, not the id)
// into the 14-byte group entry at p.
void StoreIconGroupEntry(const CIconGroupEntry& entry, uint8_t* p);

// Checks the image resource of entry (size bytes at data) and sets the
// entry's fields and offsets as its icon or cursor file entry has them; the
// copy in entry.item is not touched. An icon image of 256 pixels (width and
// height 0 in the group) or stored as PNG keeps the group's fields and its
// bytes as they are. -1 for a cursor too short for its hot
// spot and header, a header or colour table past the end, rows or mask past
// the end, or an impossible size or depth.
int CheckIconGroupImage(const uint8_t* data, size_t size, bool cursor, CIconGroupEntry& entry);

// The bytes of one resource of module, copied: 0; -5 when there is none;
// -1 when it cannot be loaded or memory runs out.
int CopyModuleResource(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<uint8_t>& bytes);

// The group name of groupType (RT_GROUP_ICON or RT_GROUP_CURSOR) with every
// image of itemType (RT_ICON or RT_CURSOR) taken and checked: 0; -5 for a
// missing group; -1 for a malformed group, a missing, unloadable or
// malformed image, or memory.
int ReadIconGroup(HMODULE module, LPCWSTR groupType, LPCWSTR itemType, LPCWSTR name,
                  std::vector<CIconGroupEntry>& entries);

// An icon (type 1) or cursor (type 2) file of the taken entries: the header,
// one 16-byte entry each with the offset of its data, then the data in the
// same order. 0, or -1 for no entries, a file past 4 GiB or a short write.
int WriteIconDirectory(const std::vector<CIconGroupEntry>& entries, bool cursor, Stream* stream);

// ReadIconGroup then WriteIconDirectory: a group of a module as an icon or
// cursor file (a cursor when groupType is RT_GROUP_CURSOR).
int WriteGroupAsIconFile(HMODULE module, LPCWSTR groupType, LPCWSTR itemType, LPCWSTR name, Stream* stream);
