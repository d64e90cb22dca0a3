#include "base/core/Platform.h"

#include "base/system/ModuleImageCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

#if defined(__x86_64__) || defined(_M_X64) || defined(__aarch64__) || defined(_M_ARM64)
#if defined(__x86_64__) || defined(_M_X64)
constexpr uint16_t kThisMachine = IMAGE_FILE_MACHINE_AMD64;
#else
constexpr uint16_t kThisMachine = IMAGE_FILE_MACHINE_ARM64;
#endif
constexpr uint16_t kThisOptionalMagic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
// Where the data directories begin in the optional header (after
// NumberOfRvaAndSizes).
constexpr size_t kDataDirectoriesAt = 112;
#elif defined(__i386__) || defined(_M_IX86)
constexpr uint16_t kThisMachine = IMAGE_FILE_MACHINE_I386;
constexpr uint16_t kThisOptionalMagic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
constexpr size_t kDataDirectoriesAt = 96;
#else
#error "No PE machine is known for this processor."
#endif

constexpr size_t kDosHeaderSize = 64;
constexpr size_t kPeHeaderOffsetAt = 0x3C;
// "PE\0\0" and the file header.
constexpr size_t kPeHeadersSize = 24;
constexpr size_t kSectionHeaderSize = 40;
// The loader's own limit on sections.
constexpr uint16_t kMaxSections = 96;
// Both optional header forms keep these at the same offsets.
constexpr size_t kSizeOfHeadersAt = 60;
constexpr size_t kExportDirectorySize = 40;
// No library the program loads names more; a count beyond is damage.
constexpr uint32_t kMaxExportNames = 65536;

uint16_t Le16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

uint32_t Le32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// [offset, offset + length) lies inside limit, without overflow.
bool Fits(uint64_t offset, uint64_t length, uint64_t limit)
{
    return offset <= limit && length <= limit - offset;
}

// The file's bytes, read where the check looks. Read fails for any range that
// is not wholly inside the file.
class CImageBytes
{
public:
    explicit CImageBytes(uint64_t size) : m_size(size) {}
    virtual ~CImageBytes() = default;
    uint64_t Size() const { return m_size; }
    bool Read(uint64_t offset, void* out, size_t length)
    {
        return Fits(offset, length, m_size) && (length == 0 || ReadRange(offset, out, length));
    }

protected:
    virtual bool ReadRange(uint64_t offset, void* out, size_t length) = 0;

private:
    uint64_t m_size;
};

class CMemoryBytes final : public CImageBytes
{
public:
    CMemoryBytes(const void* bytes, size_t size)
        : CImageBytes(size), m_bytes(static_cast<const uint8_t*>(bytes))
    {}

private:
    bool ReadRange(uint64_t offset, void* out, size_t length) override
    {
        std::memcpy(out, m_bytes + offset, length);
        return true;
    }

    const uint8_t* m_bytes;
};

class CFileBytes final : public CImageBytes
{
public:
    CFileBytes(HANDLE file, uint64_t size) : CImageBytes(size), m_file(file) {}

private:
    bool ReadRange(uint64_t offset, void* out, size_t length) override
    {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        if (!::SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN))
            return false;
        auto* target = static_cast<uint8_t*>(out);
        while (length > 0) {
            DWORD read = 0;
            const DWORD ask = length > 0x100000 ? 0x100000 : static_cast<DWORD>(length);
            if (!::ReadFile(m_file, target, ask, &read, nullptr) || read == 0)
                return false;
            target += read;
            length -= read;
        }
        return true;
    }

    HANDLE m_file;
};

struct CSection
{
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawSize;
    uint32_t rawAt;
};

// Where the bytes of an address of the loaded image lie in the file, and how
// many of them the file holds from there on; false for an address that no
// file data backs.
bool MapAddress(const std::vector<CSection>& sections, uint32_t headersSize, uint32_t rva, uint64_t& offset,
                uint64_t& span)
{
    if (rva < headersSize) {
        offset = rva;
        span = headersSize - rva;
        return true;
    }
    for (const CSection& section : sections) {
        if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize) {
            offset = uint64_t(section.rawAt) + (rva - section.virtualAddress);
            span = section.rawSize - (rva - section.virtualAddress);
            return true;
        }
    }
    return false;
}

// Whether the export directory at rva names the export.
EModuleImage FindExport(CImageBytes& bytes, const std::vector<CSection>& sections, uint32_t headersSize,
                        uint32_t directoryRva, const char* name)
{
    uint64_t at = 0;
    uint64_t span = 0;
    uint8_t directory[kExportDirectorySize];
    if (!MapAddress(sections, headersSize, directoryRva, at, span) || span < sizeof(directory) ||
        !bytes.Read(at, directory, sizeof(directory)))
        return EModuleImage::kNotImage;
    const uint32_t nameCount = Le32(directory + 24);
    const uint32_t namesRva = Le32(directory + 32);
    if (nameCount == 0)
        return EModuleImage::kNoExport;
    if (nameCount > kMaxExportNames || !MapAddress(sections, headersSize, namesRva, at, span) ||
        span / 4 < nameCount)
        return EModuleImage::kNotImage;
    std::vector<uint8_t> names(size_t(nameCount) * 4);
    if (!bytes.Read(at, names.data(), names.size()))
        return EModuleImage::kNotImage;
    // The name and its terminator; a shorter or longer name differs in them.
    const size_t wanted = std::strlen(name) + 1;
    std::vector<char> text(wanted);
    for (uint32_t i = 0; i < nameCount; ++i) {
        if (!MapAddress(sections, headersSize, Le32(names.data() + size_t(i) * 4), at, span))
            return EModuleImage::kNotImage;
        const size_t length = span < wanted ? static_cast<size_t>(span) : wanted;
        if (!bytes.Read(at, text.data(), length))
            return EModuleImage::kNotImage;
        if (length == wanted && std::memcmp(text.data(), name, wanted) == 0)
            return EModuleImage::kLoadable;
    }
    return EModuleImage::kNoExport;
}

EModuleImage CheckImage(CImageBytes& bytes, const char* requiredExport)
{
    uint8_t dos[kDosHeaderSize];
    if (!bytes.Read(0, dos, sizeof(dos)) || dos[0] != 'M' || dos[1] != 'Z')
        return EModuleImage::kNotImage;
    // The PE header follows the DOS header; an offset into it or past the
    // file is a damaged or hostile file.
    const uint64_t peAt = Le32(dos + kPeHeaderOffsetAt);
    uint8_t pe[kPeHeadersSize];
    if (peAt < kDosHeaderSize || !bytes.Read(peAt, pe, sizeof(pe)) || std::memcmp(pe, "PE\0\0", 4) != 0)
        return EModuleImage::kNotImage;
    const uint16_t machine = Le16(pe + 4);
    const uint16_t sectionCount = Le16(pe + 6);
    const uint16_t optionalSize = Le16(pe + 20);
    const uint16_t characteristics = Le16(pe + 22);
    if (machine != kThisMachine)
        return EModuleImage::kOtherMachine;

    const uint64_t optionalAt = peAt + kPeHeadersSize;
    std::vector<uint8_t> optional(optionalSize);
    if (optionalSize < kDataDirectoriesAt || !bytes.Read(optionalAt, optional.data(), optional.size()))
        return EModuleImage::kNotImage;
    // A 32-bit optional header under a 64-bit machine field, or the reverse.
    if (Le16(optional.data()) != kThisOptionalMagic)
        return EModuleImage::kOtherMachine;
    const uint32_t headersSize = Le32(optional.data() + kSizeOfHeadersAt);
    if (headersSize > bytes.Size())
        return EModuleImage::kNotImage;

    if (sectionCount == 0 || sectionCount > kMaxSections)
        return EModuleImage::kNotImage;
    std::vector<uint8_t> table(size_t(sectionCount) * kSectionHeaderSize);
    if (!bytes.Read(optionalAt + optionalSize, table.data(), table.size()))
        return EModuleImage::kNotImage;
    std::vector<CSection> sections(sectionCount);
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint8_t* entry = table.data() + size_t(i) * kSectionHeaderSize;
        CSection& section = sections[i];
        section.virtualSize = Le32(entry + 8);
        section.virtualAddress = Le32(entry + 12);
        section.rawSize = Le32(entry + 16);
        section.rawAt = Le32(entry + 20);
        // A section with data must find all of it in the file.
        if (section.rawSize != 0 && !Fits(section.rawAt, section.rawSize, bytes.Size()))
            return EModuleImage::kNotImage;
    }

    if ((characteristics & IMAGE_FILE_EXECUTABLE_IMAGE) == 0 || (characteristics & IMAGE_FILE_DLL) == 0)
        return EModuleImage::kNotLibrary;
    if (requiredExport == nullptr)
        return EModuleImage::kLoadable;

    const uint32_t directoryCount = Le32(optional.data() + kDataDirectoriesAt - 4);
    // The export directory is the first data directory.
    if (directoryCount == 0 || optionalSize < kDataDirectoriesAt + 8)
        return EModuleImage::kNoExport;
    const uint32_t exportRva = Le32(optional.data() + kDataDirectoriesAt);
    if (exportRva == 0)
        return EModuleImage::kNoExport;
    return FindExport(bytes, sections, headersSize, exportRva, requiredExport);
}

} // namespace

EModuleImage CheckModuleImage(const void* bytes, size_t size, const char* requiredExport)
{
    if (bytes == nullptr)
        return EModuleImage::kNotImage;
    CMemoryBytes image(bytes, size);
    return CheckImage(image, requiredExport);
}

bool IsFullyQualifiedPath(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    const auto isSlash = [](wchar_t ch) { return ch == L'\\' || ch == L'/'; };
    // "\\server\share\...", "\\?\..." and "\\.\...".
    if (isSlash(path[0]) && isSlash(path[1]))
        return true;
    const bool letter = (path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z');
    // "C:name" is relative to that drive's current folder.
    return letter && path[1] == L':' && isSlash(path[2]);
}

EModuleImage CheckModuleFile(const wchar_t* path, const char* requiredExport, CKernelHandle& held)
{
    held.Close();
    if (!IsFullyQualifiedPath(path))
        return EModuleImage::kRelativePath;
    // Shared for reading only: nobody may write, replace or rename the file
    // between this check and the load that follows while the handle is held.
    CKernelHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || ::GetFileType(file) != FILE_TYPE_DISK)
        return EModuleImage::kUnreadable;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0)
        return EModuleImage::kUnreadable;
    CFileBytes bytes(file, static_cast<uint64_t>(size.QuadPart));
    const EModuleImage image = CheckImage(bytes, requiredExport);
    if (image == EModuleImage::kLoadable)
        held = std::move(file);
    return image;
}
