#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "support/ByteWriter.h"

#include <objbase.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

// One catalog entry as the system writes it.
struct ThumbsEntry
{
    uint32_t id = 0;
    uint64_t time = 0;
    std::wstring name;
    // False leaves the name without its 0, and nothing follows.
    bool terminated = true;
};

// The "Catalog" stream: a 16-byte header with count at offset 4, then the
// entries. count may differ from the entries written (a lying catalog).
inline Bytes ThumbsCatalog(int32_t count, const std::vector<ThumbsEntry>& entries)
{
    Bytes out;
    PutLe16(out, 16);
    PutLe16(out, 7);
    PutLe32(out, static_cast<uint32_t>(count));
    PutLe32(out, 96);
    PutLe32(out, 96);
    for (const ThumbsEntry& entry : entries) {
        PutLe32(out, static_cast<uint32_t>(16 + 2 * (entry.name.size() + 2)));
        PutLe32(out, entry.id);
        PutLe32(out, static_cast<uint32_t>(entry.time));
        PutLe32(out, static_cast<uint32_t>(entry.time >> 32));
        for (wchar_t c : entry.name)
            PutLe16(out, static_cast<uint16_t>(c));
        if (entry.terminated) {
            PutLe16(out, 0);
            PutLe16(out, 0);
        }
    }
    return out;
}

// Writes a compound file with the streams (name, bytes) at path, the way
// the system keeps "thumbs.db". True when every stream was written.
inline bool WriteThumbsDb(const wchar_t* path, const std::vector<std::pair<std::wstring, Bytes>>& streams)
{
    CComPtr<IStorage> storage;
    if (FAILED(StgCreateDocfile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Out())))
        return false;
    for (const auto& [name, bytes] : streams) {
        CComPtr<IStream> stream;
        if (FAILED(storage->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         stream.Out())))
            return false;
        ULONG written = 0;
        if (bytes.empty())
            continue;
        if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
            written != bytes.size())
            return false;
    }
    return SUCCEEDED(storage->Commit(STGC_DEFAULT));
}

// A thumbnail stream: the 12-byte record header, then the picture.
inline Bytes ThumbsPicture(const Bytes& picture)
{
    Bytes out;
    PutLe32(out, 12);
    PutLe32(out, 1);
    PutLe32(out, static_cast<uint32_t>(picture.size()));
    PutBytes(out, picture);
    return out;
}

} // namespace test
