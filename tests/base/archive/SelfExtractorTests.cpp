#include "base/core/Platform.h"

#include "base/crypto/DataCipher.h"
#include "base/streams/MemoryStream.h"
#include "base/files/Path.h"
#include "base/archive/SelfExtractor.h"
#include "base/archive/SelfExtractorHandler.h"

#include "support/TempFolder.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using test::CShortStream;
using test::CTempFolder;
using test::ListFolder;
using test::Pattern;

namespace {

using test::Bytes;
using test::GetLe32;
using test::PutLe32;

constexpr int kStored = CSelfExtractor::kStoredEntry;
constexpr int kChecked = CSelfExtractor::kCheckedEntry;
constexpr int kEnciphered = CSelfExtractor::kEncipheredEntry;

// MD5 of the UTF-16LE code units with the terminator, worked out outside
// the project: "" is the two bytes 00 00, "pw" the six bytes 70 00 77 00 00 00.
constexpr const wchar_t* kEmptyDigest = L"c4103f122d27677c9db144cae1394a66";
constexpr const wchar_t* kPwDigest = L"e80155a3d6f2a8023b0bf66cf83d7077";

// UTF-16LE code units and the terminator.
void PutText(Bytes& bytes, const std::wstring& text)
{
    for (wchar_t ch : text) {
        bytes.push_back(static_cast<uint8_t>(ch));
        bytes.push_back(static_cast<uint8_t>(ch >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
}

void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes Signature()
{
    const char text[] = "!PXKDV_SFX!";
    return Bytes(text, text + 12);
}

// A package put together field by field, independent of the writer, so that
// the reader can be given every kind of damage.
struct RecordFields
{
    RecordFields(std::wstring name, uint32_t kind = kStored, std::wstring digest = {})
        : name(std::move(name)), kind(kind), digest(std::move(digest))
    {}

    std::wstring name;
    uint32_t kind;
    std::wstring digest;
    // Unset: taken from the data of the same index.
    std::optional<uint32_t> offset, size, storedSize, nameLength, digestLength;
};

struct Layout
{
    Bytes program = CTempFolder::Bytes("MZ-program");
    std::vector<Bytes> data;
    std::vector<RecordFields> records;
    std::optional<uint32_t> count, blockSize, directorySize;
    Bytes block;
    Bytes signature = Signature();
    uint32_t version = 1;
};

struct Built
{
    Bytes bytes;
    size_t directoryStart = 0;
    uint32_t directorySize = 0;
};

Built Build(const Layout& layout)
{
    Built built;
    Bytes& out = built.bytes;
    out = layout.program;
    std::vector<uint32_t> offsets;
    for (const Bytes& data : layout.data) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        Append(out, data);
    }
    built.directoryStart = out.size();
    for (size_t i = 0; i < layout.records.size(); ++i) {
        const RecordFields& record = layout.records[i];
        const uint32_t dataSize = i < layout.data.size() ? static_cast<uint32_t>(layout.data[i].size()) : 0;
        PutLe32(out, record.offset.value_or(i < offsets.size() ? offsets[i] : 0));
        if (record.kind == kChecked || record.digestLength) {
            PutText(out, record.digest);
            PutLe32(out, record.digestLength.value_or(static_cast<uint32_t>(record.digest.size() * 2 + 2)));
        }
        PutLe32(out, record.kind);
        PutLe32(out, record.size.value_or(dataSize));
        PutLe32(out, record.storedSize.value_or(dataSize));
        PutText(out, record.name);
        PutLe32(out, record.nameLength.value_or(static_cast<uint32_t>(record.name.size() * 2 + 2)));
    }
    PutLe32(out, layout.count.value_or(static_cast<uint32_t>(layout.records.size())));
    built.directorySize = static_cast<uint32_t>(out.size() - built.directoryStart);
    Append(out, layout.block);
    Append(out, layout.signature);
    PutLe32(out, layout.version);
    PutLe32(out, 0);
    PutLe32(out, layout.blockSize.value_or(static_cast<uint32_t>(layout.block.size())));
    PutLe32(out, layout.directorySize.value_or(built.directorySize));
    return built;
}

// Two entries, one stored and one checked against the digest of "pw".
Layout TwoEntries()
{
    Layout layout;
    layout.data = {Pattern(10, 1), Pattern(6, 2)};
    layout.records = {{L"a.jpg"}, {L"b.jpg", kChecked, kPwDigest}};
    layout.block = CTempFolder::Bytes("block");
    return layout;
}

// A memory stream that owns a copy of the bytes.
struct CMemoryPackage
{
    explicit CMemoryPackage(const Bytes& bytes)
    {
        EXPECT_EQ(stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
        stream.Seek(0, 0, nullptr);
    }
    CMemoryStream stream;
};

Bytes Contents(CMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

Bytes CipherOf(const wchar_t* password, const Bytes& plain)
{
    CDataCipher cipher;
    EXPECT_TRUE(cipher.Init(password, static_cast<uint32_t>(wcslen(password) * 2)));
    CMemoryStream source;
    source.Write(plain.data(), static_cast<uint32_t>(plain.size()));
    source.Seek(0, 0, nullptr);
    CMemoryStream target;
    uint64_t total = 0;
    EXPECT_TRUE(cipher.Encrypt(&source, &target, &total));
    return Contents(target);
}

class CTestHandler : public CSelfExtractorHandler
{
public:
    std::optional<std::wstring> known;
    // Answers in order; past the last one the user declines.
    std::vector<std::wstring> answers;
    // IsCancelled answers true from this call on (counting from 0); -1 never.
    int cancelFrom = -1;

    int knownCalls = 0;
    int askCalls = 0;
    int cancelCalls = 0;
    std::vector<std::wstring> paths;

    bool IsCancelled() override
    {
        const int call = cancelCalls++;
        return cancelFrom >= 0 && call >= cancelFrom;
    }
    bool GetKnownPassword(const wchar_t* packagePath, CString& password) override
    {
        ++knownCalls;
        paths.push_back(packagePath);
        if (!known)
            return false;
        password = known->c_str();
        return true;
    }
    bool AskPassword(const wchar_t* packagePath, CString& password) override
    {
        paths.push_back(packagePath);
        if (static_cast<size_t>(askCalls) >= answers.size()) {
            ++askCalls;
            return false;
        }
        password = answers[static_cast<size_t>(askCalls++)].c_str();
        return true;
    }
};

CString WithSlash(const CString& folder)
{
    CString path(folder);
    AddTrailingSlash(path);
    return path;
}

CString HostProgram()
{
    // The build hands over a host path in UTF-8; Wine maps an absolute one
    // onto the current drive, which the full path names.
    const std::string path = PIXAVON_TEST_HOST_PROGRAM;
    std::wstring wide(path.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), int(wide.size()));
    wide.resize(length > 0 ? size_t(length - 1) : 0);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    wchar_t full[1024];
    const DWORD fullLength = ::GetFullPathNameW(wide.c_str(), 1024, full, nullptr);
    return fullLength > 0 && fullLength < 1024 ? CString(full) : CString(wide.c_str());
}

Bytes ReadAllEntry(CSelfExtractor& extractor, int index, int* result)
{
    CMemoryStream target;
    *result = extractor.ExtractEntry(index, &target);
    return Contents(target);
}

bool AddBytes(CSelfExtractor& extractor, const wchar_t* name, const Bytes& bytes, uint32_t kind = kStored,
              const wchar_t* password = nullptr)
{
    CMemoryStream source;
    if (!bytes.empty())
        source.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    source.Seek(0, 0, nullptr);
    return extractor.AddStream(name, &source, kind, password) == 0;
}

// Writing onto the project's own executable, reading back, and running it.

TEST(SelfExtractor, PackageOnTheHostProgramReadsBackAndStillRuns)
{
    CTempFolder folder;
    const CString host = HostProgram();
    const Bytes program = CTempFolder::ReadBytes(host);
    ASSERT_FALSE(program.empty()) << "cannot read the host program";
    const CString package = folder / L"show.exe";

    const Bytes first = Pattern(5000, 1), second = Pattern(4096, 2), third = Pattern(9000, 3);
    const Bytes block = Pattern(200, 4);
    const wchar_t* secondPassword = L"open sesame";
    const wchar_t* thirdPassword = L"\x043a\x043b\x044e\x0447 7";
    {
        CSelfExtractor writer;
        ASSERT_EQ(writer.Create(host, package), 0);
        EXPECT_EQ(writer.BeginWrite(), 0);
        EXPECT_TRUE(AddBytes(writer, L"first.jpg", first));
        EXPECT_TRUE(AddBytes(writer, L"Second.png", second, kChecked, secondPassword));
        EXPECT_TRUE(AddBytes(writer, L"third.gif", third, kEnciphered, thirdPassword));
        // Nothing is at the package's name until the package is complete.
        EXPECT_FALSE(FileExists(package));
        EXPECT_EQ(writer.FinishWrite(), 0);
        EXPECT_EQ(writer.WriteStartupBlock(block.data(), static_cast<uint32_t>(block.size())), 0);
        EXPECT_EQ(writer.WriteTrailer(), 0);
    }
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"show.exe"});

    const Bytes written = CTempFolder::ReadBytes(package);
    ASSERT_GT(written.size(), program.size() + 28);
    EXPECT_TRUE(std::equal(program.begin(), program.end(), written.begin()));
    EXPECT_TRUE(std::equal(written.end() - 28, written.end() - 16, Signature().begin()));

    CSelfExtractor reader;
    CTestHandler handler;
    reader.SetHandler(&handler);
    ASSERT_EQ(reader.OpenPackage(package), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    ASSERT_EQ(reader.GetEntryCount(), 3);
    const uint32_t base = static_cast<uint32_t>(program.size());
    struct Expected
    {
        const wchar_t* name;
        uint32_t kind, size, offset;
        const Bytes* data;
        const wchar_t* password;
    } expected[] = {
        {L"first.jpg", kStored, 5000, base, &first, nullptr},
        {L"Second.png", kChecked, 4096, base + 5000, &second, secondPassword},
        // Whole DES blocks, with a padding block when the data fills the last.
        {L"third.gif", kEnciphered, 9008, base + 9096, &third, thirdPassword},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CSelfExtractor::CEntry* entry = reader.GetEntry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->name == expected[i].name);
        EXPECT_EQ(entry->kind, expected[i].kind);
        EXPECT_EQ(entry->size, expected[i].size);
        EXPECT_EQ(entry->storedSize, expected[i].size);
        EXPECT_EQ(entry->offset, expected[i].offset);
        CString digest;
        if (expected[i].kind == kChecked) {
            ASSERT_TRUE(CSelfExtractor::GetPasswordDigest(secondPassword, digest));
            EXPECT_TRUE(entry->passwordDigest == digest);
        } else {
            EXPECT_TRUE(entry->passwordDigest.IsEmpty());
        }
        if (expected[i].password)
            handler.known = expected[i].password;
        int result = 1;
        EXPECT_EQ(ReadAllEntry(reader, i, &result), *expected[i].data);
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(handler.askCalls, 0);
    CString program2;
    ASSERT_TRUE(GetAppFilePath(program2));
    EXPECT_TRUE(reader.GetProgramPath() == program2);
    for (const std::wstring& path : handler.paths)
        EXPECT_EQ(path, std::wstring(program2.GetText()));

    uint32_t size = 0;
    ASSERT_EQ(reader.ReadStartupBlock(nullptr, &size), 0);
    EXPECT_EQ(size, block.size());
    Bytes readBlock(size);
    EXPECT_EQ(reader.ReadStartupBlock(readBlock.data(), &size), 0);
    EXPECT_EQ(readBlock, block);
    EXPECT_EQ(reader.CloseFile(), 0);

    // Extracting everything, last entry first: the enciphered one is asked
    // for first.
    const CString out = folder / L"out";
    ASSERT_TRUE(CreateDirectoryTree(out));
    CSelfExtractor all;
    CTestHandler asking;
    asking.answers = {thirdPassword, secondPassword};
    all.SetHandler(&asking);
    EXPECT_EQ(all.ExtractAll(package, out), 0);
    EXPECT_EQ(asking.askCalls, 2);
    EXPECT_EQ(ListFolder(out), (std::vector<std::wstring>{L"Second.png", L"first.jpg", L"third.gif"}));
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"out\\first.jpg"), first);
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"out\\Second.png"), second);
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"out\\third.gif"), third);

    // The appended data must leave the executable runnable.
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + std::wstring(package.GetText()) + L"\"";
    ASSERT_TRUE(::CreateProcessW(package, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process))
        << "error " << ::GetLastError();
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 99;
    EXPECT_TRUE(::GetExitCodeProcess(process.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

TEST(SelfExtractor, WrittenLayoutMatchesHandBuiltBytes)
{
    const Bytes program = CTempFolder::Bytes("PROGRAM!");
    CMemoryPackage package(program);
    CSelfExtractor writer;
    ASSERT_EQ(writer.CreateOnStream(&package.stream), 0);
    EXPECT_TRUE(AddBytes(writer, L"a.jpg", {1, 2, 3}));
    EXPECT_TRUE(AddBytes(writer, L"Photo.JPG", {4, 5}, kChecked, L"pw"));
    const Bytes secret = Pattern(10, 7);
    EXPECT_TRUE(AddBytes(writer, L"c.gif", secret, kEnciphered, L"secret"));
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteStartupBlock("XYZ", 3), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);

    const Bytes cipher = CipherOf(L"secret", secret);
    ASSERT_EQ(cipher.size(), 16u);

    Bytes expected = program;
    Append(expected, {1, 2, 3, 4, 5});
    Append(expected, cipher);
    // a.jpg: offset 8, kind 0, size 3, stored size 3, the name, 12.
    PutLe32(expected, 8);
    PutLe32(expected, 0);
    PutLe32(expected, 3);
    PutLe32(expected, 3);
    PutText(expected, L"a.jpg");
    PutLe32(expected, 12);
    // Photo.JPG: offset 11, the digest of "pw" and 66, kind 1, 2, 2, the name, 20.
    PutLe32(expected, 11);
    PutText(expected, kPwDigest);
    PutLe32(expected, 66);
    PutLe32(expected, 1);
    PutLe32(expected, 2);
    PutLe32(expected, 2);
    PutText(expected, L"Photo.JPG");
    PutLe32(expected, 20);
    // c.gif: offset 13, kind 2, the enciphered size twice, the name, 12.
    PutLe32(expected, 13);
    PutLe32(expected, 2);
    PutLe32(expected, 16);
    PutLe32(expected, 16);
    PutText(expected, L"c.gif");
    PutLe32(expected, 12);
    // The count, then the start-up block.
    PutLe32(expected, 3);
    Append(expected, CTempFolder::Bytes("XYZ"));
    // The trailer: signature and NUL, version 1, reserved 0, block size 3,
    // directory size 32 + 110 + 32 + 4.
    Append(expected, CTempFolder::Bytes("!PXKDV_SFX!"));
    expected.push_back(0);
    PutLe32(expected, 1);
    PutLe32(expected, 0);
    PutLe32(expected, 3);
    PutLe32(expected, 178);

    const Bytes written = Contents(package.stream);
    EXPECT_EQ(written, expected);
    ASSERT_EQ(written.size(), 8u + 5 + 16 + 178 + 3 + 28);
    const size_t trailer = written.size() - 28;
    EXPECT_EQ(memcmp(written.data() + trailer, "!PXKDV_SFX!\0", 12), 0);
    EXPECT_EQ(GetLe32(written, trailer + 12), 1u);
    EXPECT_EQ(GetLe32(written, trailer + 16), 0u);
    EXPECT_EQ(GetLe32(written, trailer + 20), 3u);
    EXPECT_EQ(GetLe32(written, trailer + 24), 178u);
    EXPECT_EQ(GetLe32(written, trailer - 3 - 4), 3u);

    // And the hand-built bytes read back to the same entries.
    CMemoryPackage handBuilt(expected);
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(&handBuilt.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    ASSERT_EQ(reader.GetEntryCount(), 3);
    EXPECT_EQ(reader.GetDirectorySpan(), 178u + 3 + 28);
    EXPECT_TRUE(reader.GetEntry(1)->passwordDigest == kPwDigest);
    EXPECT_EQ(reader.GetEntry(2)->offset, 13u);
    EXPECT_EQ(reader.FindEntry(L"photo.jpg"), 1);
    EXPECT_EQ(reader.FindEntry(L"PHOTO.JPG"), 1);
    EXPECT_EQ(reader.FindEntry(L"photo.jp"), -1);
    EXPECT_EQ(reader.FindEntry(nullptr), -1);
    CTestHandler handler;
    handler.known = L"secret";
    reader.SetHandler(&handler);
    int result = 1;
    EXPECT_EQ(ReadAllEntry(reader, 2, &result), secret);
    EXPECT_EQ(result, 0);
}

TEST(SelfExtractor, PasswordDigestIsLowerCaseMd5OfTheTerminatedUnits)
{
    CString digest;
    ASSERT_TRUE(CSelfExtractor::GetPasswordDigest(L"", digest));
    EXPECT_TRUE(digest == kEmptyDigest);
    ASSERT_TRUE(CSelfExtractor::GetPasswordDigest(L"pw", digest));
    EXPECT_TRUE(digest == kPwDigest);
    EXPECT_FALSE(CSelfExtractor::GetPasswordDigest(nullptr, digest));
    EXPECT_TRUE(digest == kPwDigest);
}

// Opening.

TEST(SelfExtractor, OpenPackageLooksForTheSignatureInTheLast28Bytes)
{
    CTempFolder folder;
    Bytes trailer = Signature();
    for (int i = 0; i < 4; ++i)
        PutLe32(trailer, 0);
    Bytes noNul = trailer;
    noNul[11] = 'X';
    Bytes lowerCase = trailer;
    lowerCase[2] = 'x';
    Bytes longer = Pattern(100);
    Append(longer, trailer);
    Bytes signatureFirst = trailer;
    Append(signatureFirst, Pattern(40));
    struct Case
    {
        const char* name;
        Bytes bytes;
        int expected;
    } cases[] = {
        {"empty", {}, -1},
        {"27 bytes", Bytes(trailer.begin() + 1, trailer.end()), -1},
        {"just a trailer", trailer, 0},
        {"a trailer after data", longer, 0},
        {"no NUL after the signature", noNul, -7},
        {"a lower-case letter", lowerCase, -7},
        {"the signature not at the end", signatureFirst, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = folder / L"p.exe";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, c.bytes));
        CSelfExtractor reader;
        EXPECT_EQ(reader.OpenPackage(path), c.expected);
        uint32_t size = 0;
        // Only a package stays open.
        EXPECT_EQ(reader.ReadStartupBlock(nullptr, &size), c.expected == 0 ? 0 : -1);
        EXPECT_EQ(reader.CloseFile(), 0);
        // Nothing holds the file any more.
        EXPECT_TRUE(::DeleteFileW(path));
    }
    CSelfExtractor reader;
    EXPECT_EQ(reader.OpenPackage(L""), -1);
    EXPECT_EQ(reader.OpenPackage(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(reader.OpenPackage(folder / L"missing.exe"), -1);
    EXPECT_EQ(reader.ReadDirectory(), -1);
}

TEST(SelfExtractor, CutOffPackagesAreNotPackages)
{
    const Built built = Build(TwoEntries());
    for (size_t length = 0; length < built.bytes.size(); ++length) {
        SCOPED_TRACE(length);
        CMemoryPackage package(Bytes(built.bytes.begin(), built.bytes.begin() + length));
        CSelfExtractor reader;
        EXPECT_EQ(reader.OpenPackage(&package.stream), length < 28 ? -1 : -7);
        EXPECT_EQ(reader.ReadDirectory(), -1);
        EXPECT_EQ(reader.GetEntryCount(), 0);
    }
}

TEST(SelfExtractor, DirectoryWithoutEntriesGivesMinus5)
{
    CMemoryPackage package(CTempFolder::Bytes("PROGRAM"));
    CSelfExtractor writer;
    ASSERT_EQ(writer.CreateOnStream(&package.stream), 0);
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    EXPECT_EQ(reader.ReadDirectory(), -5);
    EXPECT_EQ(reader.GetEntryCount(), 0);
}

TEST(SelfExtractor, ManyEntriesAreListedWithAFewReads)
{
    // The directory is read from its end, field by field; a read per field
    // made a package of 100,000 entries take many seconds to list.
    constexpr int kEntries = 5000;
    CMemoryPackage package(CTempFolder::Bytes("PROGRAM"));
    CSelfExtractor writer;
    ASSERT_EQ(writer.CreateOnStream(&package.stream), 0);
    for (int i = 0; i < kEntries; ++i) {
        const std::wstring name = L"picture " + std::to_wstring(i) + L".jpg";
        ASSERT_TRUE(AddBytes(writer, name.c_str(), Bytes(1 + i % 3, uint8_t(i)),
                             i % 7 == 3 ? kChecked : kStored, L"pw"));
    }
    ASSERT_EQ(writer.FinishWrite(), 0);
    ASSERT_EQ(writer.WriteTrailer(), 0);

    test::CCountingStream counting(Contents(package.stream));
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(&counting), 0);
    counting.readCalls = 0;
    ASSERT_EQ(reader.ReadDirectory(), 0);
    // Some 400 KB of directory in 64-KB windows, against over 30,000 reads
    // one field at a time.
    EXPECT_LE(counting.readCalls, 16);

    ASSERT_EQ(reader.GetEntryCount(), kEntries);
    uint32_t offset = reader.GetEntry(0)->offset;
    for (int i = 0; i < kEntries; ++i) {
        const CSelfExtractor::CEntry* entry = reader.GetEntry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(std::wstring(entry->name.GetText()), L"picture " + std::to_wstring(i) + L".jpg");
        EXPECT_EQ(entry->size, uint32_t(1 + i % 3));
        EXPECT_EQ(entry->kind, uint32_t(i % 7 == 3 ? kChecked : kStored));
        EXPECT_EQ(entry->offset, offset);
        offset += entry->storedSize;
    }
}

// Damaged directories.

TEST(SelfExtractor, DamagedDirectoriesAreRefusedAndLeaveNoEntries)
{
    const uint32_t directorySize = Build(TwoEntries()).directorySize;
    const size_t directoryStart = Build(TwoEntries()).directoryStart;
    struct Case
    {
        const char* name;
        std::function<void(Layout&)> damage;
        int expected;
    } cases[] = {
        {"intact", [](Layout&) {}, 0},
        {"block size past the start of the file", [](Layout& l) { l.blockSize = 0xFFFFFFF0u; }, -1},
        {"block size one too large", [](Layout& l) { l.blockSize = 6; }, -1},
        {"directory size 0", [](Layout& l) { l.directorySize = 0; }, -1},
        {"directory size past the start of the file", [](Layout& l) { l.directorySize = 0xFFFFFFFFu; }, -1},
        {"directory size one short", [&](Layout& l) { l.directorySize = directorySize - 1; }, -1},
        {"directory size one long", [&](Layout& l) { l.directorySize = directorySize + 1; }, -1},
        {"count 0", [](Layout& l) { l.count = 0; }, -5},
        {"count huge", [](Layout& l) { l.count = 0xFFFFFFFFu; }, -1},
        {"count one more than the records", [](Layout& l) { l.count = 3; }, -1},
        {"count one less than the records", [](Layout& l) { l.count = 1; }, -1},
        {"name length odd", [](Layout& l) { l.records[1].nameLength = 11; }, -1},
        {"name length 0", [](Layout& l) { l.records[1].nameLength = 0; }, -1},
        {"name length past 520 characters", [](Layout& l) { l.records[1].nameLength = 1044; }, -1},
        {"name length huge", [](Layout& l) { l.records[1].nameLength = 0xFFFFFFFEu; }, -1},
        {"name length past the directory", [](Layout& l) { l.records[0].nameLength = 1000; }, -1},
        {"name of 520 characters", [](Layout& l) { l.records[1].name = std::wstring(520, L'n'); }, 0},
        {"name of 521 characters", [](Layout& l) { l.records[1].name = std::wstring(521, L'n'); }, -1},
        {"digest of 260 characters that matches nothing",
         [](Layout& l) { l.records[1].digest = std::wstring(260, L'0'); }, 0},
        {"digest of 261 characters", [](Layout& l) { l.records[1].digest = std::wstring(261, L'0'); }, -1},
        {"digest length past 260 characters", [](Layout& l) { l.records[1].digestLength = 524; }, -1},
        {"digest length huge", [](Layout& l) { l.records[1].digestLength = 0xFFFFFFF0u; }, -1},
        {"unknown kind", [](Layout& l) { l.records[0].kind = 3; }, -1},
        {"checked record marked stored",
         [](Layout& l) {
             l.records[1].kind = kStored;
             l.records[1].digest = kPwDigest;
             l.records[1].digestLength = 66;
         },
         -1},
        {"offset at the directory", [&](Layout& l) { l.records[0].offset = uint32_t(directoryStart); }, -1},
        {"offset that wraps",
         [](Layout& l) {
             l.records[0].offset = 0xFFFFFFF0u;
             l.records[0].size = l.records[0].storedSize = 0x20;
         },
         -1},
        {"stored size past the directory", [](Layout& l) { l.records[1].storedSize = 0x7FFFFFFF; }, -1},
        {"size larger than the stored size", [](Layout& l) { l.records[0].size = 11; }, -1},
        {"name without room for its NUL", [](Layout& l) { l.records[0].nameLength = 2; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = TwoEntries();
        c.damage(layout);
        CMemoryPackage package(Build(layout).bytes);
        CSelfExtractor reader;
        CTestHandler handler;
        handler.known = L"pw";
        reader.SetHandler(&handler);
        ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
        EXPECT_EQ(reader.ReadDirectory(), c.expected);
        if (c.expected != 0) {
            EXPECT_EQ(reader.GetEntryCount(), 0);
            EXPECT_EQ(reader.ExtractEntry(0, &package.stream), -1);
            continue;
        }
        ASSERT_EQ(reader.GetEntryCount(), 2);
        EXPECT_EQ(std::wstring(reader.GetEntry(1)->name.GetText()), layout.records[1].name);
        EXPECT_EQ(std::wstring(reader.GetEntry(1)->passwordDigest.GetText()), layout.records[1].digest);
        int result = 1;
        EXPECT_EQ(ReadAllEntry(reader, 0, &result), layout.data[0]);
        EXPECT_EQ(result, 0);
        const bool matches = layout.records[1].digest == kPwDigest;
        EXPECT_EQ(ReadAllEntry(reader, 1, &result), matches ? layout.data[1] : Bytes());
        EXPECT_EQ(result, matches ? 0 : -22);
    }
}

TEST(SelfExtractor, CorruptedBytesNeverReadOutsideTheFile)
{
    Layout layout = TwoEntries();
    layout.data.push_back(CipherOf(L"pw", Pattern(20, 3)));
    layout.records.push_back({L"c.gif", kEnciphered});
    const Built built = Build(layout);
    CTestHandler handler;
    handler.known = L"pw";
    for (size_t at = built.directoryStart; at < built.bytes.size(); ++at) {
        for (int change = 0; change < 4; ++change) {
            Bytes bytes = built.bytes;
            const uint8_t values[] = {0x00, 0xFF, uint8_t(bytes[at] ^ 0x01), uint8_t(bytes[at] ^ 0x80)};
            bytes[at] = values[change];
            CMemoryPackage package(bytes);
            CSelfExtractor reader;
            reader.SetHandler(&handler);
            if (reader.OpenPackage(&package.stream) != 0)
                continue;
            const int read = reader.ReadDirectory();
            ASSERT_TRUE(read == 0 || read == -1 || read == -5) << at << " " << change << " " << read;
            for (int i = 0; i < reader.GetEntryCount(); ++i) {
                const CSelfExtractor::CEntry* entry = reader.GetEntry(i);
                ASSERT_LE(uint64_t(entry->offset) + entry->storedSize, built.directoryStart + 1)
                    << at << " " << change;
                ASSERT_LE(entry->name.GetLength(), CSelfExtractor::kMaxNameLength);
                int result = 1;
                const Bytes data = ReadAllEntry(reader, i, &result);
                ASSERT_TRUE(result == 0 || result == -1 || result == -22) << at << " " << change;
                ASSERT_LE(data.size(), entry->storedSize);
            }
        }
    }
}

// Entry names from outside.

TEST(SelfExtractor, PlainFileNames)
{
    const std::wstring longest(CSelfExtractor::kMaxNameLength, L'n');
    const std::wstring tooLong(CSelfExtractor::kMaxNameLength + 1, L'n');
    for (const std::wstring& name : std::vector<std::wstring>{
             L"photo.jpg", L"Photo 1.JPG", L"\x043a\x043e\x043d\x044c.png", L"a..b.jpg", L".hidden",
             L"CONSOLE.jpg", L"com10.jpg", L"nul-ish.jpg", L"a b", L"LPT", L"com00.jpg", longest})
        EXPECT_TRUE(CSelfExtractor::IsPlainFileName(name.c_str())) << std::string(name.begin(), name.end());
    for (const std::wstring& name : std::vector<std::wstring>{
             L"",     L".",         L"..",       L"...",      L"a.",   L"a ",      L"..\\a",    L"a/b",
             L"C:a",  L"a:b",       L"a::$DATA", L"CON",      L"con",  L"nul.txt", L"NUL .jpg", L"com1.jpg",
             L"LPT9", L"Com\x00b9", L"conout$",  L"CONIN$.x", L"a\tb", L"COM0",    L"lpt0.jpg", L"a?b",
             L"a*b",  L"a\"b",      L"a<b",      L"a>b",      L"a|b",  tooLong})
        EXPECT_FALSE(CSelfExtractor::IsPlainFileName(name.c_str())) << std::string(name.begin(), name.end());
    EXPECT_FALSE(CSelfExtractor::IsPlainFileName(nullptr));
}

TEST(SelfExtractor, EntryNamesNeverReachOutsideTheFolder)
{
    CTempFolder root;
    const CString out = root / L"out";
    ASSERT_TRUE(CreateDirectoryTree(out));
    const CString packagePath = root / L"pkg.exe";
    wchar_t tokenText[64];
    swprintf(tokenText, 64, L"pxk-escape-%lu", ::GetCurrentProcessId());
    const std::wstring token = tokenText;
    const std::wstring rootText = root.Path().GetText();
    CString tempFolder;
    ASSERT_TRUE(GetTempFolder(tempFolder));

    const std::vector<std::wstring> names = {
        L"..\\" + token,
        L"..\\..\\" + token,
        L"../" + token,
        L"..",
        L".",
        L"...",
        L"C:" + token,
        L"C:\\" + token,
        L"\\" + token,
        L"/" + token,
        L"\\\\?\\C:\\" + token,
        L"\\\\.\\C:\\" + token,
        L"\\\\localhost\\C$\\" + token,
        L"\\\\?\\UNC\\localhost\\C$\\" + token,
        rootText + token,
        L"sub\\" + token,
        token + L":stream",
        token + L"::$DATA",
        L"CON",
        L"nul.txt",
        L"com1.jpg",
        token + L".",
        token + L" ",
        L"",
        L"a\tb",
        L"a?b",
        L"a*b",
    };
    for (const std::wstring& name : names) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        Layout layout;
        layout.data = {Pattern(30)};
        layout.records = {{name}};
        ASSERT_TRUE(CTempFolder::WriteBytes(packagePath, Build(layout).bytes));
        {
            CSelfExtractor reader;
            ASSERT_EQ(reader.OpenPackage(packagePath), 0);
            // Listing such an entry is harmless; only writing it is refused.
            ASSERT_EQ(reader.ReadDirectory(), 0);
            ASSERT_EQ(reader.GetEntryCount(), 1);
            EXPECT_EQ(reader.ExtractEntryToFolder(0, out), -1);
            EXPECT_EQ(reader.ExtractEntryToFolder(0, WithSlash(out)), -1);
        }
        CSelfExtractor all;
        EXPECT_EQ(all.ExtractAll(packagePath, out), -1);
        EXPECT_TRUE(ListFolder(out).empty());
        EXPECT_EQ(ListFolder(root.Path()), (std::vector<std::wstring>{L"out", L"pkg.exe"}));
    }
    const std::wstring escapes[] = {
        std::wstring(tempFolder.GetText()) + token,
        L"C:\\" + token,
        L"C:\\" + token + L".",
        rootText + token,
        rootText + L"out" + token,
    };
    for (const std::wstring& path : escapes)
        EXPECT_FALSE(PathExists(path.c_str())) << std::string(path.begin(), path.end());
    CString current;
    ASSERT_TRUE(GetCurrentFolder(current));
    AddTrailingSlash(current);
    current += token.c_str();
    EXPECT_FALSE(PathExists(current));
}

TEST(SelfExtractor, NameIsTakenUpToItsFirstNul)
{
    CTempFolder root;
    Layout layout;
    layout.data = {Pattern(30)};
    layout.records = {{std::wstring(L"a.jpg\0..\\..\\evil.jpg", 20)}};
    const CString packagePath = root / L"pkg.exe";
    ASSERT_TRUE(CTempFolder::WriteBytes(packagePath, Build(layout).bytes));
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(packagePath), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    EXPECT_TRUE(reader.GetEntry(0)->name == L"a.jpg");
    EXPECT_EQ(reader.ExtractEntryToFolder(0, root.Path()), 0);
    EXPECT_EQ(ListFolder(root.Path()), (std::vector<std::wstring>{L"a.jpg", L"pkg.exe"}));
    EXPECT_EQ(CTempFolder::ReadBytes(root / L"a.jpg"), Pattern(30));
}

TEST(SelfExtractor, ExtractingToAFolderReplacesTheFileOnlyOnSuccess)
{
    CTempFolder root;
    Layout layout;
    layout.data = {Pattern(10000, 1), Pattern(7, 2)};
    layout.records = {{L"a.jpg"}, {L"a.jpg", kChecked, kPwDigest}};
    const CString packagePath = root / L"pkg.exe";
    ASSERT_TRUE(CTempFolder::WriteBytes(packagePath, Build(layout).bytes));
    const CString out = root / L"out";
    ASSERT_TRUE(CreateDirectoryTree(out));
    const CString target = root / L"out\\a.jpg";
    const Bytes old = CTempFolder::Bytes("old");
    ASSERT_TRUE(CTempFolder::WriteBytes(target, old));

    CSelfExtractor reader;
    CTestHandler handler;
    reader.SetHandler(&handler);
    ASSERT_EQ(reader.OpenPackage(packagePath), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);

    // A wrong password: the old file stays and no temporary file is left.
    handler.known = L"wrong";
    EXPECT_EQ(reader.ExtractEntryToFolder(1, out), -22);
    EXPECT_EQ(CTempFolder::ReadBytes(target), old);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"a.jpg"});

    // Cancelled half-way: the same.
    handler.cancelFrom = handler.cancelCalls + 1;
    EXPECT_EQ(reader.ExtractEntryToFolder(0, out), -3);
    EXPECT_EQ(CTempFolder::ReadBytes(target), old);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"a.jpg"});
    handler.cancelFrom = -1;

    // The folder is given without its separator: the file still goes inside
    // it, not beside it as "outa.jpg".
    EXPECT_EQ(reader.ExtractEntryToFolder(0, out), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(target), layout.data[0]);
    EXPECT_EQ(ListFolder(root.Path()), (std::vector<std::wstring>{L"out", L"pkg.exe"}));
    handler.known = L"pw";
    EXPECT_EQ(reader.ExtractEntryToFolder(1, WithSlash(out)), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(target), layout.data[1]);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"a.jpg"});

    EXPECT_EQ(reader.ExtractEntryToFolder(0, root / L"missing"), -1);
    EXPECT_EQ(reader.ExtractEntryToFolder(0, L""), -1);
    EXPECT_EQ(reader.ExtractEntryToFolder(0, nullptr), -1);
    EXPECT_EQ(reader.ExtractEntryToFolder(2, out), -1);
}

// Passwords.

TEST(SelfExtractor, PasswordAttemptsForProtectedEntries)
{
    const Bytes plain = Pattern(9000, 5);
    Layout layout;
    layout.data = {plain, CipherOf(L"pw", plain)};
    layout.records = {{L"checked.jpg", kChecked, kPwDigest}, {L"enciphered.jpg", kEnciphered}};
    const Built built = Build(layout);

    struct Case
    {
        const char* name;
        std::optional<std::wstring> known;
        std::vector<std::wstring> answers;
        int expected;
        int asked;
    } cases[] = {
        {"known", L"pw", {}, 0, 0},
        {"asked", std::nullopt, {L"pw"}, 0, 1},
        {"known wrong, then asked", L"wrong", {L"pw"}, 0, 1},
        // Three attempts in all: the third answer is never asked for.
        {"known wrong, asked wrong twice", L"wrong", {L"wrong", L"also wrong", L"pw"}, -22, 2},
        {"asked wrong twice, then right", std::nullopt, {L"wrong", L"Pw", L"pw"}, 0, 3},
        {"asked wrong three times", std::nullopt, {L"wrong", L"PW", L"", L"pw"}, -22, 3},
        {"declined", std::nullopt, {}, -22, 1},
        {"known wrong, then declined", L"wrong", {}, -22, 1},
    };
    for (const Case& c : cases) {
        for (int index = 0; index < 2; ++index) {
            SCOPED_TRACE(std::string(c.name) + (index == 0 ? " checked" : " enciphered"));
            CMemoryPackage package(built.bytes);
            CSelfExtractor reader;
            CTestHandler handler;
            handler.known = c.known;
            handler.answers = c.answers;
            reader.SetHandler(&handler);
            ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
            ASSERT_EQ(reader.ReadDirectory(), 0);
            CMemoryStream target;
            EXPECT_EQ(reader.ExtractEntry(index, &target), c.expected);
            EXPECT_EQ(handler.askCalls, c.asked);
            EXPECT_EQ(handler.knownCalls, 1);
            if (c.expected == 0) {
                EXPECT_EQ(Contents(target), plain);
            } else {
                EXPECT_EQ(target.GetSize(), 0u) << "a refused password wrote data";
            }
        }
    }

    // Without a handler nobody can give a password.
    CMemoryPackage package(built.bytes);
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    CMemoryStream target;
    EXPECT_EQ(reader.ExtractEntry(0, &target), -22);
    EXPECT_EQ(reader.ExtractEntry(1, &target), -22);
    EXPECT_EQ(target.GetSize(), 0u);
}

TEST(SelfExtractor, FullTargetIsAFailureNotAWrongPassword)
{
    const Bytes plain = Pattern(9000, 5);
    Layout layout;
    layout.data = {plain, CipherOf(L"pw", plain), plain};
    layout.records = {
        {L"checked.jpg", kChecked, kPwDigest}, {L"enciphered.jpg", kEnciphered}, {L"plain.jpg"}};
    CMemoryPackage package(Build(layout).bytes);
    CSelfExtractor reader;
    CTestHandler handler;
    handler.known = L"pw";
    handler.answers = {L"pw", L"pw"};
    reader.SetHandler(&handler);
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        CShortStream target(5000);
        EXPECT_EQ(reader.ExtractEntry(index, &target), -1);
        EXPECT_EQ(handler.askCalls, 0);
    }
}

TEST(SelfExtractor, EncipheredDataThatCannotBeDecipheredIsRefused)
{
    const Bytes plain = Pattern(100, 5);
    const Bytes cipher = CipherOf(L"pw", plain);
    Bytes tampered = cipher;
    // The last byte of the block before the last flips the last padding
    // byte, which no padding check accepts.
    tampered[tampered.size() - 9] ^= 0x80;
    Layout layout;
    layout.data = {tampered, Bytes(cipher.begin(), cipher.begin() + 13), {}};
    layout.records = {
        {L"tampered.jpg", kEnciphered}, {L"ragged.jpg", kEnciphered}, {L"empty.jpg", kEnciphered}};
    CMemoryPackage package(Build(layout).bytes);
    CSelfExtractor reader;
    CTestHandler handler;
    handler.known = L"pw";
    handler.answers = {L"pw", L"pw"};
    reader.SetHandler(&handler);
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);

    CMemoryStream target;
    EXPECT_EQ(reader.ExtractEntry(0, &target), -22);
    EXPECT_EQ(target.GetSize(), 0u);
    EXPECT_EQ(handler.askCalls, 2);

    // Lengths that are not whole blocks cannot be deciphered with any
    // password, so nobody is asked for one.
    CTestHandler silent;
    reader.SetHandler(&silent);
    EXPECT_EQ(reader.ExtractEntry(1, &target), -22);
    EXPECT_EQ(reader.ExtractEntry(2, &target), -22);
    EXPECT_EQ(silent.knownCalls + silent.askCalls, 0);
    EXPECT_EQ(target.GetSize(), 0u);
}

// Cancelling.

TEST(SelfExtractor, HandlerCancelsReadingAndExtracting)
{
    CTempFolder root;
    Layout layout;
    layout.data = {Pattern(10000, 1), Pattern(10, 2)};
    layout.records = {{L"a.jpg"}, {L"b.jpg"}};
    const CString packagePath = root / L"pkg.exe";
    ASSERT_TRUE(CTempFolder::WriteBytes(packagePath, Build(layout).bytes));

    for (int from : {0, 1}) {
        CSelfExtractor reader;
        CTestHandler handler;
        handler.cancelFrom = from;
        reader.SetHandler(&handler);
        ASSERT_EQ(reader.OpenPackage(packagePath), 0);
        EXPECT_EQ(reader.ReadDirectory(), -3);
        EXPECT_EQ(reader.GetEntryCount(), 0);
    }

    CSelfExtractor reader;
    CTestHandler handler;
    reader.SetHandler(&handler);
    ASSERT_EQ(reader.OpenPackage(packagePath), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    // Asked before each piece of 4096 bytes: what came before the stop stays.
    handler.cancelFrom = handler.cancelCalls + 2;
    CMemoryStream target;
    EXPECT_EQ(reader.ExtractEntry(0, &target), -3);
    EXPECT_EQ(Contents(target), Pattern(8192, 1));
    reader.CloseFile();

    // Two questions while reading the directory, then one before each entry.
    const CString out = root / L"out";
    ASSERT_TRUE(CreateDirectoryTree(out));
    CSelfExtractor all;
    CTestHandler stopper;
    stopper.cancelFrom = 2;
    all.SetHandler(&stopper);
    EXPECT_EQ(all.ExtractAll(packagePath, out), -3);
    EXPECT_TRUE(ListFolder(out).empty());
    // The package is closed again.
    EXPECT_TRUE(::DeleteFileW(packagePath));
}

TEST(SelfExtractor, ExtractEntryChecksItsArguments)
{
    CMemoryPackage package(Build(TwoEntries()).bytes);
    CSelfExtractor reader;
    CMemoryStream target;
    EXPECT_EQ(reader.ExtractEntry(0, &target), -1);
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    EXPECT_EQ(reader.ExtractEntry(-1, &target), -1);
    EXPECT_EQ(reader.ExtractEntry(2, &target), -1);
    EXPECT_EQ(reader.ExtractEntry(0, nullptr), -1);
    EXPECT_EQ(reader.GetEntry(-1), nullptr);
    EXPECT_EQ(reader.GetEntry(2), nullptr);
    EXPECT_EQ(reader.CloseFile(), 0);
    EXPECT_EQ(reader.GetEntryCount(), 2);
    EXPECT_EQ(reader.ExtractEntry(0, &target), -1);
    EXPECT_EQ(reader.Close(), 0);
    EXPECT_EQ(reader.GetEntryCount(), 0);
    EXPECT_EQ(target.GetSize(), 0u);
}

// The start-up block.

TEST(SelfExtractor, ReadStartupBlock)
{
    Layout layout = TwoEntries();
    layout.block = Pattern(156, 9);
    CMemoryPackage package(Build(layout).bytes);
    CSelfExtractor reader;
    uint32_t size = 1000;
    Bytes buffer(200, 0xAA);
    EXPECT_EQ(reader.ReadStartupBlock(nullptr, &size), -1);
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    EXPECT_EQ(reader.ReadStartupBlock(nullptr, nullptr), -1);
    ASSERT_EQ(reader.ReadStartupBlock(nullptr, &size), 0);
    EXPECT_EQ(size, 156u);

    // Too small a buffer: nothing is read and the size stays.
    size = 155;
    EXPECT_EQ(reader.ReadStartupBlock(buffer.data(), &size), -1);
    EXPECT_EQ(size, 155u);
    EXPECT_EQ(buffer, Bytes(200, 0xAA));

    size = 200;
    ASSERT_EQ(reader.ReadStartupBlock(buffer.data(), &size), 0);
    EXPECT_EQ(size, 156u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 156), layout.block);
    EXPECT_EQ(buffer[156], 0xAA);

    // No block.
    layout = TwoEntries();
    layout.block.clear();
    CMemoryPackage none(Build(layout).bytes);
    CSelfExtractor noBlock;
    ASSERT_EQ(noBlock.OpenPackage(&none.stream), 0);
    ASSERT_EQ(noBlock.ReadStartupBlock(nullptr, &size), 0);
    EXPECT_EQ(size, 0u);
    size = 200;
    EXPECT_EQ(noBlock.ReadStartupBlock(buffer.data(), &size), -1);
    EXPECT_EQ(noBlock.ReadDirectory(), 0);

    // A block size that reaches before the start of the file is not handed
    // to a caller who would allocate by it.
    layout = TwoEntries();
    layout.blockSize = 0x7FFFFFF0;
    CMemoryPackage lying(Build(layout).bytes);
    CSelfExtractor liar;
    ASSERT_EQ(liar.OpenPackage(&lying.stream), 0);
    size = 0;
    EXPECT_EQ(liar.ReadStartupBlock(nullptr, &size), -1);
    EXPECT_EQ(size, 0u);
}

// Writing.

TEST(SelfExtractor, EveryShortWriteFailsThePackage)
{
    const Bytes program = CTempFolder::Bytes("PROGRAM!");
    auto write = [&](Stream* stream, bool* allReported) {
        CSelfExtractor writer;
        if (writer.CreateOnStream(stream) != 0)
            return -1;
        bool ok = AddBytes(writer, L"a.jpg", Pattern(5, 1));
        ok = AddBytes(writer, L"b.jpg", Pattern(6, 2), kChecked, L"pw") && ok;
        ok = AddBytes(writer, L"c.jpg", Pattern(10, 3), kEnciphered, L"pw") && ok;
        ok = writer.FinishWrite() == 0 && ok;
        ok = writer.WriteStartupBlock("XYZ", 3) == 0 && ok;
        const int result = writer.WriteTrailer();
        *allReported = ok && result == 0;
        return result;
    };

    CMemoryPackage full(program);
    bool allReported = false;
    ASSERT_EQ(write(&full.stream, &allReported), 0);
    ASSERT_TRUE(allReported);
    const uint32_t tail = full.stream.GetSize() - static_cast<uint32_t>(program.size());

    for (uint32_t budget = 0; budget <= tail; ++budget) {
        SCOPED_TRACE(budget);
        CShortStream stream(static_cast<uint32_t>(program.size()) + budget);
        ASSERT_EQ(stream.Write(program.data(), static_cast<uint32_t>(program.size())), program.size());
        const int result = write(&stream, &allReported);
        if (budget < tail) {
            EXPECT_EQ(result, -1);
            EXPECT_FALSE(allReported);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(allReported);
        CSelfExtractor reader;
        ASSERT_EQ(reader.OpenPackage(&stream), 0);
        EXPECT_EQ(reader.ReadDirectory(), 0);
        EXPECT_EQ(reader.GetEntryCount(), 3);
    }
}

// Fails one Write call, half-way, and takes every other one: a write that
// fails while later ones succeed must still spoil what it belonged to.
class CFlakyStream : public CMemoryStream
{
public:
    explicit CFlakyStream(int failingWrite) : m_failingWrite(failingWrite) {}
    int writes = 0;
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        if (writes++ != m_failingWrite)
            return CMemoryStream::Write(buffer, count);
        return count < 2 ? 0 : CMemoryStream::Write(buffer, count / 2);
    }

private:
    int m_failingWrite;
};

TEST(SelfExtractor, ReportedSuccessMeansAConsistentPackage)
{
    const Bytes program = CTempFolder::Bytes("PROGRAM!");
    const Bytes data[] = {Pattern(5000, 1), Pattern(6, 2), Pattern(10, 3)};
    const uint32_t kinds[] = {kStored, kChecked, kEnciphered};
    const Bytes block = Pattern(160, 4);
    int totalWrites = 0;
    for (int failing = -1; failing < totalWrites + 2; ++failing) {
        SCOPED_TRACE(failing);
        CFlakyStream stream(failing);
        ASSERT_EQ(stream.CMemoryStream::Write(program.data(), static_cast<uint32_t>(program.size())),
                  program.size());
        CSelfExtractor writer;
        ASSERT_EQ(writer.CreateOnStream(&stream), 0);
        std::vector<int> accepted;
        for (int i = 0; i < 3; ++i) {
            if (AddBytes(writer, (L"e" + std::to_wstring(i) + L".jpg").c_str(), data[i], kinds[i], L"pw"))
                accepted.push_back(i);
        }
        const bool directory = writer.FinishWrite() == 0;
        const bool withBlock =
            writer.WriteStartupBlock(block.data(), static_cast<uint32_t>(block.size())) == 0;
        const int result = writer.WriteTrailer();
        if (failing == -1) {
            totalWrites = stream.writes;
            ASSERT_EQ(result, 0);
            ASSERT_EQ(accepted.size(), 3u);
        }
        if (result != 0)
            continue;
        // Success: every step after the entries went through, and the package
        // holds exactly the entries that were accepted.
        EXPECT_TRUE(directory);
        EXPECT_TRUE(withBlock);
        CSelfExtractor reader;
        CTestHandler handler;
        handler.known = L"pw";
        reader.SetHandler(&handler);
        ASSERT_EQ(reader.OpenPackage(&stream), 0);
        ASSERT_EQ(reader.ReadDirectory(), 0);
        ASSERT_EQ(reader.GetEntryCount(), static_cast<int>(accepted.size()));
        for (size_t i = 0; i < accepted.size(); ++i) {
            int extracted = 1;
            EXPECT_EQ(ReadAllEntry(reader, static_cast<int>(i), &extracted), data[accepted[i]]);
            EXPECT_EQ(extracted, 0);
        }
        uint32_t size = 0;
        ASSERT_EQ(reader.ReadStartupBlock(nullptr, &size), 0);
        EXPECT_EQ(size, block.size());
    }
    EXPECT_GT(totalWrites, 8);
}

TEST(SelfExtractor, FailedEntryIsCutFromTheOutput)
{
    const Bytes program = CTempFolder::Bytes("PROGRAM!");
    // Room for the program and the first entry and half of the second.
    CShortStream stream(static_cast<uint32_t>(program.size()) + 100 + 50);
    ASSERT_EQ(stream.Write(program.data(), static_cast<uint32_t>(program.size())), program.size());
    CSelfExtractor writer;
    ASSERT_EQ(writer.CreateOnStream(&stream), 0);
    EXPECT_TRUE(AddBytes(writer, L"a.jpg", Pattern(100)));
    EXPECT_EQ(stream.GetSize(), program.size() + 100);
    EXPECT_FALSE(AddBytes(writer, L"b.jpg", Pattern(100)));
    EXPECT_EQ(stream.GetSize(), program.size() + 100);
    EXPECT_EQ(stream.GetPosition(), program.size() + 100);
}

TEST(SelfExtractor, AddStreamRefusalsWriteNothing)
{
    CMemoryPackage package(CTempFolder::Bytes("PROGRAM!"));
    CSelfExtractor writer;
    CMemoryStream source;
    source.Write("data", 4);
    EXPECT_EQ(writer.AddStream(L"a.jpg", &source), -1);
    ASSERT_EQ(writer.CreateOnStream(&package.stream), 0);
    EXPECT_EQ(writer.CreateOnStream(&package.stream), -1);
    const std::wstring tooLong(CSelfExtractor::kMaxNameLength + 1, L'n');
    struct Case
    {
        const char* name;
        const wchar_t* entryName;
        bool withSource;
        const char* data;
        uint32_t kind;
        const wchar_t* password;
    } cases[] = {
        {"no source", L"a.jpg", false, "data", kStored, nullptr},
        {"checked without a password", L"a.jpg", true, "data", kChecked, nullptr},
        {"checked with an empty password", L"a.jpg", true, "data", kChecked, L""},
        {"enciphered without a password", L"a.jpg", true, "data", kEnciphered, nullptr},
        {"enciphered with an empty password", L"a.jpg", true, "data", kEnciphered, L""},
        {"unknown kind", L"a.jpg", true, "data", 3, L"pw"},
        {"empty source", L"a.jpg", true, "", kStored, nullptr},
        {"empty checked source", L"a.jpg", true, "", kChecked, L"pw"},
        {"no name", nullptr, true, "data", kStored, nullptr},
        {"empty name", L"", true, "data", kStored, nullptr},
        {"parent folder", L"..\\a.jpg", true, "data", kStored, nullptr},
        {"sub folder", L"sub\\a.jpg", true, "data", kStored, nullptr},
        {"device", L"NUL", true, "data", kStored, nullptr},
        {"name past 520 characters", tooLong.c_str(), true, "data", kStored, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryStream data;
        data.Write(c.data, static_cast<uint32_t>(strlen(c.data)));
        data.Seek(0, 0, nullptr);
        EXPECT_EQ(writer.AddStream(c.entryName, c.withSource ? &data : nullptr, c.kind, c.password), -1);
        EXPECT_EQ(package.stream.GetSize(), 8u);
    }
    // A password is ignored for a stored entry; the writer still works.
    source.Seek(0, 0, nullptr);
    EXPECT_EQ(writer.AddStream(L"a.jpg", &source, kStored, L"ignored"), 0);
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    ASSERT_EQ(reader.GetEntryCount(), 1);
    EXPECT_EQ(reader.GetEntry(0)->offset, 8u);
}

TEST(SelfExtractor, WritingStepsOutOfOrderAreRefused)
{
    CMemoryStream source;
    source.Write("data", 4);
    auto start = [&](CSelfExtractor& writer, CMemoryPackage& package) {
        EXPECT_EQ(writer.CreateOnStream(&package.stream), 0);
        source.Seek(0, 0, nullptr);
        EXPECT_EQ(writer.AddStream(L"a.jpg", &source), 0);
    };
    const Bytes program = CTempFolder::Bytes("PROGRAM!");
    {
        // Nothing before the package exists.
        CSelfExtractor writer;
        EXPECT_EQ(writer.FinishWrite(), -1);
        EXPECT_EQ(writer.WriteStartupBlock("X", 1), -1);
        EXPECT_EQ(writer.WriteTrailer(), -1);
    }
    {
        // A block or trailer before the directory would hide the directory.
        CMemoryPackage package(program);
        CSelfExtractor writer;
        start(writer, package);
        EXPECT_EQ(writer.WriteStartupBlock("X", 1), -1);
        EXPECT_EQ(writer.WriteTrailer(), -1);
        EXPECT_EQ(writer.FinishWrite(), -1);
    }
    {
        // Data after the directory, a second directory or block, an empty block.
        CMemoryPackage package(program);
        CSelfExtractor writer;
        start(writer, package);
        EXPECT_EQ(writer.FinishWrite(), 0);
        source.Seek(0, 0, nullptr);
        EXPECT_EQ(writer.AddStream(L"b.jpg", &source), -1);
        EXPECT_EQ(writer.FinishWrite(), -1);
        EXPECT_EQ(writer.WriteStartupBlock("X", 0), -1);
        EXPECT_EQ(writer.WriteStartupBlock(nullptr, 1), -1);
        EXPECT_EQ(writer.WriteStartupBlock("X", 1), 0);
        EXPECT_EQ(writer.WriteStartupBlock("Y", 1), -1);
        // Reading is refused while writing.
        EXPECT_EQ(writer.ReadDirectory(), -1);
        EXPECT_EQ(writer.WriteTrailer(), 0);
        EXPECT_EQ(writer.WriteTrailer(), -1);
        CSelfExtractor reader;
        ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
        ASSERT_EQ(reader.ReadDirectory(), 0);
        EXPECT_EQ(reader.GetEntryCount(), 1);
        uint32_t size = 0;
        EXPECT_EQ(reader.ReadStartupBlock(nullptr, &size), 0);
        EXPECT_EQ(size, 1u);
    }
}

TEST(SelfExtractor, AddFileTakesExistingNonEmptyFilesUnderTheirName)
{
    CTempFolder folder;
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"Photo.jpg", Pattern(300)));
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"empty.jpg", {}));
    CMemoryPackage package(CTempFolder::Bytes("PROGRAM!"));
    CSelfExtractor writer;
    ASSERT_EQ(writer.CreateOnStream(&package.stream), 0);
    EXPECT_EQ(writer.AddFile(folder / L"missing.jpg"), -1);
    EXPECT_EQ(writer.AddFile(folder / L"empty.jpg"), -1);
    EXPECT_EQ(writer.AddFile(folder.Path()), -1);
    EXPECT_EQ(writer.AddFile(nullptr), -1);
    EXPECT_EQ(package.stream.GetSize(), 8u);
    EXPECT_EQ(writer.AddFile(folder / L"Photo.jpg"), 0);
    EXPECT_EQ(writer.AddFile(folder / L"Photo.jpg", kChecked, L"pw"), 0);
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);

    CSelfExtractor reader;
    CTestHandler handler;
    handler.known = L"pw";
    reader.SetHandler(&handler);
    ASSERT_EQ(reader.OpenPackage(&package.stream), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    ASSERT_EQ(reader.GetEntryCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(reader.GetEntry(i)->name == L"Photo.jpg");
        int result = 1;
        EXPECT_EQ(ReadAllEntry(reader, i, &result), Pattern(300));
        EXPECT_EQ(result, 0);
    }
    EXPECT_TRUE(reader.GetEntry(1)->passwordDigest == kPwDigest);
}

TEST(SelfExtractor, UnfinishedPackageLeavesNothingAtThePackageName)
{
    CTempFolder folder;
    const CString host = HostProgram();
    const CString package = folder / L"show.exe";
    const Bytes old = CTempFolder::Bytes("the previous package");
    ASSERT_TRUE(CTempFolder::WriteBytes(package, old));
    const std::vector<std::wstring> before = {L"show.exe"};

    // Abandoned after the data.
    {
        CSelfExtractor writer;
        ASSERT_EQ(writer.Create(host, package), 0);
        EXPECT_EQ(writer.Create(host, package), -1);
        EXPECT_TRUE(AddBytes(writer, L"a.jpg", Pattern(100)));
        EXPECT_EQ(ListFolder(folder.Path()).size(), 2u);
    }
    EXPECT_EQ(ListFolder(folder.Path()), before);
    EXPECT_EQ(CTempFolder::ReadBytes(package), old);

    // A trailer without a directory.
    {
        CSelfExtractor writer;
        ASSERT_EQ(writer.Create(host, package), 0);
        EXPECT_TRUE(AddBytes(writer, L"a.jpg", Pattern(100)));
        EXPECT_EQ(writer.WriteTrailer(), -1);
        EXPECT_EQ(ListFolder(folder.Path()), before);
    }
    EXPECT_EQ(CTempFolder::ReadBytes(package), old);

    // Closed on purpose.
    {
        CSelfExtractor writer;
        ASSERT_EQ(writer.Create(host, package), 0);
        EXPECT_EQ(writer.FinishWrite(), 0);
        EXPECT_EQ(writer.CloseFile(), 0);
        EXPECT_EQ(writer.WriteTrailer(), -1);
    }
    EXPECT_EQ(ListFolder(folder.Path()), before);
    EXPECT_EQ(CTempFolder::ReadBytes(package), old);

    // What cannot be copied or placed.
    CSelfExtractor writer;
    EXPECT_EQ(writer.Create(folder / L"missing.exe", package), -1);
    EXPECT_EQ(writer.Create(host, folder / L"missing\\show.exe"), -1);
    EXPECT_EQ(writer.Create(nullptr, package), -1);
    EXPECT_EQ(writer.Create(host, L""), -1);
    EXPECT_EQ(ListFolder(folder.Path()), before);

    // Finished: the old package is replaced.
    ASSERT_EQ(writer.Create(host, package), 0);
    EXPECT_TRUE(AddBytes(writer, L"a.jpg", Pattern(100)));
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);
    EXPECT_EQ(ListFolder(folder.Path()), before);
    CSelfExtractor reader;
    ASSERT_EQ(reader.OpenPackage(package), 0);
    ASSERT_EQ(reader.ReadDirectory(), 0);
    EXPECT_EQ(reader.GetEntryCount(), 1);
}

} // namespace
