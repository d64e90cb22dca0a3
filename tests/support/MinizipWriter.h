#pragma once

// ZIP archives written with minizip's own writer, as any ZIP tool makes them:
// stored or deflated entries, folder records, traditional passwords.
#include "base/core/Platform.h"

#include "base/text/String.h"
#include "support/ByteWriter.h"

#include <minizip/zip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro
#include <zlib.h>

#include <string>
#include <vector>

namespace test {

struct CMinizipEntry
{
    // As stored: a folder record ends with "/".
    std::string name;
    Bytes data;
    // Z_DEFLATED or 0 (stored).
    int method = Z_DEFLATED;
    // A traditional password, or none.
    const char* password = nullptr;
};

// Every entry dated 4 March 2021. False when minizip refused anything.
inline bool WriteMinizipArchive(const wchar_t* path, const std::vector<CMinizipEntry>& entries)
{
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    zipFile zip = zipOpen2_64(path, APPEND_STATUS_CREATE, nullptr, &io);
    if (zip == nullptr)
        return false;
    bool ok = true;
    for (const CMinizipEntry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2021;
        info.tmz_date.tm_mon = 2;
        info.tmz_date.tm_mday = 4;
        const uLong crc = crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size()));
        ok =
            ok &&
            zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    entry.method, entry.method == 0 ? 0 : 6, 0, -MAX_WBITS, 8,
                                    Z_DEFAULT_STRATEGY, entry.password, crc, 0, 0, 0) == ZIP_OK &&
            (entry.data.empty() || zipWriteInFileInZip(zip, entry.data.data(),
                                                       static_cast<unsigned>(entry.data.size())) == ZIP_OK) &&
            zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace test
