#include "base/core/Platform.h"

#include "base/streams/StreamCopy.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kPieceSize = 4096;

} // namespace

uint64_t CopyStream(Stream* source, Stream* destination)
{
    return CopyStreamCounted(source, destination, nullptr);
}

uint64_t CopyStreamCounted(Stream* source, Stream* destination, uint64_t* counter)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    uint8_t buffer[kPieceSize];
    uint64_t total = 0;
    for (;;) {
        const uint32_t read = source->Read(buffer, kPieceSize);
        if (read == 0)
            return total;
        if (destination->Write(buffer, read) != read)
            return 0;
        total += read;
        if (counter != nullptr)
            *counter += read;
    }
}

uint64_t CopyStreamBytes(Stream* source, Stream* destination, uint64_t count)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    uint8_t buffer[kPieceSize];
    uint64_t total = 0;
    while (total < count) {
        const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(count - total, kPieceSize));
        if (source->Read(buffer, wanted) != wanted || destination->Write(buffer, wanted) != wanted)
            break;
        total += wanted;
    }
    return total;
}

uint64_t CopyWholeStream(Stream* source, Stream* destination)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    const uint32_t position = source->GetPosition();
    if (!source->Seek(0, 0, nullptr))
        return 0;
    const uint32_t size = source->GetSize();
    uint8_t buffer[kPieceSize];
    uint64_t total = 0;
    while (total < size) {
        const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(size - total, kPieceSize));
        const uint32_t read = ReadUpTo(source, buffer, wanted);
        if (read == 0 || !WriteAll(destination, buffer, read))
            break;
        total += read;
        if (read < wanted)
            break;
    }
    source->Seek(position, 0, nullptr);
    return total;
}

bool ReadWholeStream(Stream* source, std::vector<uint8_t>& bytes)
{
    if (source == nullptr || !source->Seek(0, 0, nullptr))
        return false;
    const uint32_t size = source->GetSize();
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    uint32_t done = 0;
    while (done < size) {
        const uint32_t read = source->Read(bytes.data() + done, size - done);
        if (read == 0)
            return false;
        done += read;
    }
    return true;
}

uint64_t CopyStreamToFile(Stream* source, CFile& file)
{
    if (source == nullptr)
        return 0;
    uint8_t buffer[kPieceSize];
    uint64_t total = 0;
    for (;;) {
        const uint32_t read = source->Read(buffer, kPieceSize);
        if (read == 0)
            return total;
        DWORD written = 0;
        if (!file.Write(buffer, read, &written) || written != read)
            return 0;
        total += read;
    }
}
