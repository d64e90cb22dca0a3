#include "base/core/Platform.h"

#include "CameraPhotos.h"

#include "base/core/HandleOwner.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"

#include <cstdio>
#include <map>
#include <memory>

namespace bench {

namespace {

void Put16(Bytes& out, size_t at, uint16_t value)
{
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The APP1 block of a camera: IFD0 with make, model, orientation, time and
// description, and an EXIF IFD with the time taken. Little-endian TIFF.
Bytes CameraExif(int index)
{
    char time[20];
    std::snprintf(time, sizeof(time), "2024:%02d:%02d %02d:%02d:%02d", 1 + index % 12, 1 + index % 28,
                  index / 3600 % 24, index / 60 % 60, index % 60);
    char description[24];
    std::snprintf(description, sizeof(description), "Photo %06d", index);
    struct Entry
    {
        uint16_t tag;
        uint16_t type;
        std::string text; // ASCII values, with their terminating zero
        uint32_t value;   // SHORT and LONG values
    };
    const std::vector<Entry> ifd0 = {
        {0x010E, 2, description, 0}, {0x010F, 2, "PIXAVON", 0}, {0x0110, 2, "BENCH CAMERA 1", 0},
        {0x0112, 3, "", 1},          {0x0132, 2, time, 0},      {0x8769, 4, "", 0},
    };
    const std::vector<Entry> exif = {{0x9003, 2, time, 0}};

    const size_t ifd0At = 8;
    const size_t exifAt = ifd0At + 2 + ifd0.size() * 12 + 4;
    size_t dataAt = exifAt + 2 + exif.size() * 12 + 4;
    Bytes tiff(dataAt, 0);
    tiff[0] = 'I';
    tiff[1] = 'I';
    Put16(tiff, 2, 42);
    Put32(tiff, 4, static_cast<uint32_t>(ifd0At));
    auto writeIfd = [&](const std::vector<Entry>& entries, size_t at) {
        Put16(tiff, at, static_cast<uint16_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const size_t slot = at + 2 + i * 12;
            Put16(tiff, slot, e.tag);
            Put16(tiff, slot + 2, e.type);
            if (e.type == 2) {
                const size_t count = e.text.size() + 1;
                Put32(tiff, slot + 4, static_cast<uint32_t>(count));
                if (count <= 4) {
                    for (size_t c = 0; c < e.text.size(); ++c)
                        tiff[slot + 8 + c] = static_cast<uint8_t>(e.text[c]);
                } else {
                    Put32(tiff, slot + 8, static_cast<uint32_t>(dataAt));
                    tiff.resize(dataAt + count + (count & 1), 0);
                    for (size_t c = 0; c < e.text.size(); ++c)
                        tiff[dataAt + c] = static_cast<uint8_t>(e.text[c]);
                    dataAt = tiff.size();
                }
            } else {
                Put32(tiff, slot + 4, 1);
                const uint32_t value = e.tag == 0x8769 ? static_cast<uint32_t>(exifAt) : e.value;
                if (e.type == 3)
                    Put16(tiff, slot + 8, static_cast<uint16_t>(value));
                else
                    Put32(tiff, slot + 8, value);
            }
        }
        Put32(tiff, at + 2 + entries.size() * 12, 0);
    };
    writeIfd(ifd0, ifd0At);
    writeIfd(exif, exifAt);

    Bytes app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    // Room made first: without it GCC 12 takes the insert behind the ten
    // bytes of the list for a write past them (-Warray-bounds).
    app1.reserve(app1.size() + tiff.size());
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    const size_t length = app1.size() - 2;
    app1[2] = static_cast<uint8_t>(length >> 8);
    app1[3] = static_cast<uint8_t>(length);
    return app1;
}

} // namespace

std::wstring FixtureRoot()
{
    wchar_t buffer[MAX_PATH + 1];
    DWORD length = GetEnvironmentVariableW(L"PIXAVON_BENCH_FIXTURES", buffer, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH)
        return buffer;
    // Wine names the Unix home folder in WINEHOMEDIR, as an NT path.
    length = GetEnvironmentVariableW(L"WINEHOMEDIR", buffer, MAX_PATH + 1);
    if (length > 4 && length <= MAX_PATH) {
        const wchar_t* home = wcsncmp(buffer, L"\\??\\", 4) == 0 ? buffer + 4 : buffer;
        return std::wstring(home) + L"\\.cache\\pixavon-bench";
    }
    length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH)
        return std::wstring(buffer) + L"\\pixavon-bench";
    GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer) + L"pixavon-bench";
}

void MakeFolders(const std::wstring& path)
{
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    }
}

bool WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool ReadBytes(const std::wstring& path, Bytes& bytes)
{
    CKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (1 << 30))
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
           read == bytes.size();
}

Bytes EncodePicture(int seed, int width, int height)
{
    CImageJPG image;
    if (!image.Create(width, height, 24))
        std::abort();
    for (int y = 0; y < height; ++y) {
        BYTE* row = image.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int ripple = (((x + seed * 3) / 7 + (y + seed) / 5) & 15) - 8;
            row[3 * x] = static_cast<BYTE>(40 + seed * 9 + x * 150 / width + ripple);
            row[3 * x + 1] = static_cast<BYTE>(30 + y * 180 / height - seed * 3);
            row[3 * x + 2] = static_cast<BYTE>(200 - (x + y) * 150 / (width + height) - ripple);
        }
    }
    CMemoryStream stream;
    if (image.Encode(&stream, 90) != 0)
        std::abort();
    const auto* p = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(p, p + stream.GetSize());
}

Bytes CameraFile(const Bytes& picture, int index)
{
    size_t rest = 2;
    if (picture.size() > 6 && picture[2] == 0xFF && picture[3] == 0xE0)
        rest = 4 + ((static_cast<size_t>(picture[4]) << 8) | picture[5]);
    Bytes file = {0xFF, 0xD8};
    const Bytes exif = CameraExif(index);
    file.insert(file.end(), exif.begin(), exif.end());
    file.insert(file.end(), picture.begin() + static_cast<ptrdiff_t>(rest), picture.end());
    return file;
}

CPhotoFolder& Photos(int count)
{
    static std::map<int, std::unique_ptr<CPhotoFolder>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<CPhotoFolder>(count);
    return *folder;
}

CPhotoFolder& LargePhotos(int count)
{
    static std::map<int, std::unique_ptr<CPhotoFolder>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<CPhotoFolder>(count, 6000, 4000);
    return *folder;
}

} // namespace bench
