#pragma once

// minizip's own open-entry and read loop, no checks of ours: the floor the
// project's ZIP readers are measured against.
#include "base/core/Platform.h"

#include <minizip/unzip.h>
#include <minizip/iowin32.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Reads the first entry of the archive at path whole on every iteration, in
// reads of bufferSize bytes; expected is the entry's size. ready false
// skips with an error, as an archive that could not be made.
inline void RunMinizipReadLoop(benchmark::State& state, bool ready, const std::wstring& path,
                               uint64_t expected, size_t bufferSize)
{
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    unzFile zip = ready ? unzOpen2_64(path.c_str(), &io) : nullptr;
    if (zip == nullptr) {
        state.SkipWithError("archive");
        return;
    }
    std::vector<uint8_t> buffer(bufferSize);
    for (auto _ : state) {
        uint64_t total = 0;
        if (unzGoToFirstFile(zip) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
            state.SkipWithError("open");
            break;
        }
        int read = 0;
        while ((read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
            total += static_cast<uint64_t>(read);
        unzCloseCurrentFile(zip);
        if (total != expected) {
            state.SkipWithError("read");
            break;
        }
    }
    unzClose(zip);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(expected));
}

} // namespace bench
