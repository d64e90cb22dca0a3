#include "base/core/Platform.h"

#include "base/files/TextFile.h"

#include "support/TempFolder.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using test::CTempFolder;

namespace {

using test::Bytes;

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr uint32_t kAnsi = CTextFile::kEncodingAnsi;
constexpr uint32_t kLE = CTextFile::kEncodingUtf16LE;
constexpr uint32_t kBE = CTextFile::kEncodingUtf16BE;
constexpr uint32_t kUtf8 = CTextFile::kEncodingUtf8;

// Simplified and Traditional Chinese, Latin with accents, and a character
// outside the basic plane (a surrogate pair).
const wchar_t kMixedText[] = L"\u56fe\u7247 \u5716\u7247 Gr\u00fc\u00dfe \U0001F600\r\nline 2";

TEST(TextFile, OpeningAnExistingFileFollowsItsByteOrderMark)
{
    struct Case
    {
        const char* what;
        Bytes content;
        DWORD access;
        uint32_t requested;
        uint32_t encoding;
        uint64_t position;
    };
    const Case cases[] = {
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 0x41}, GENERIC_READ, kAnsi, kUtf8, 3},
        {"UTF-8 mark, UTF-16 asked", {0xEF, 0xBB, 0xBF, 0x41}, GENERIC_READ, kLE, kUtf8, 3},
        {"UTF-8 mark alone", {0xEF, 0xBB, 0xBF}, GENERIC_READ, kAnsi, kUtf8, 3},
        {"broken UTF-8 mark", {0xEF, 0xBB, 0x41}, GENERIC_READ, kUtf8, kAnsi, 0},
        {"two bytes of a UTF-8 mark", {0xEF, 0xBB}, GENERIC_READ, kUtf8, kAnsi, 0},
        {"UTF-16 LE mark", {0xFF, 0xFE, 0x41, 0x00}, GENERIC_READ, kAnsi, kLE, 2},
        {"UTF-16 BE mark", {0xFE, 0xFF, 0x00, 0x41}, kReadWrite, kUtf8, kBE, 2},
        {"one byte", {0x41}, GENERIC_READ, kLE, kAnsi, 0},
        {"no mark, UTF-8 asked", {0x41, 0x42, 0x43}, GENERIC_READ, kUtf8, kAnsi, 0},
        // Opened for writing alone, the mark is still read.
        {"UTF-16 LE, write access only", {0xFF, 0xFE, 0x41, 0x00}, GENERIC_WRITE, kAnsi, kLE, 2},
        {"UTF-16 BE, write access only", {0xFE, 0xFF, 0x00, 0x41}, GENERIC_WRITE, kUtf8, kBE, 2},
        {"UTF-8, write access only", {0xEF, 0xBB, 0xBF, 0x41}, GENERIC_WRITE, kLE, kUtf8, 3},
        {"no mark, write access only", {0x41, 0x42}, GENERIC_WRITE, kLE, kAnsi, 0},
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        CString path = folder / L"detect.txt";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, c.content)) << c.what;
        CTextFile file;
        ASSERT_TRUE(file.Open(path, c.access, 0, OPEN_EXISTING, 0, c.requested)) << c.what;
        EXPECT_EQ(file.GetEncoding(), c.encoding) << c.what;
        EXPECT_EQ(file.GetPosition64(), c.position) << c.what;
        file.Close();
        EXPECT_EQ(CTempFolder::ReadBytes(path), c.content) << c.what;
    }
}

TEST(TextFile, NewFilesGetTheMarkOfTheirEncoding)
{
    struct Case
    {
        uint32_t encoding;
        uint64_t markLength;
        Bytes expected; // the mark, then 'ab'
    };
    const Case cases[] = {
        {kAnsi, 0, {0x61, 0x62}},
        {kLE, 2, {0xFF, 0xFE, 0x61, 0x00, 0x62, 0x00}},
        {kBE, 2, {0xFE, 0xFF, 0x00, 0x61, 0x00, 0x62}},
        {kUtf8, 3, {0xEF, 0xBB, 0xBF, 0x61, 0x62}},
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        CString path = folder / L"new.txt";
        CTextFile file;
        ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, c.encoding)) << c.encoding;
        EXPECT_EQ(file.GetEncoding(), c.encoding);
        EXPECT_EQ(file.GetPosition64(), c.markLength) << c.encoding;
        EXPECT_TRUE(file.WriteString(CString(L"ab"))) << c.encoding;
        file.Close();
        EXPECT_EQ(CTempFolder::ReadBytes(path), c.expected) << c.encoding;
    }

    // An empty file opened only for reading keeps the requested encoding and
    // gets no mark.
    CString empty = folder / L"empty.txt";
    ASSERT_TRUE(CTempFolder::WriteBytes(empty, {}));
    CTextFile file;
    ASSERT_TRUE(file.Open(empty, GENERIC_READ, 0, OPEN_EXISTING, 0, kBE));
    EXPECT_EQ(file.GetEncoding(), kBE);
    CString text(L"old");
    EXPECT_TRUE(file.ReadText(text));
    EXPECT_TRUE(text.IsEmpty());
    file.Close();
    EXPECT_TRUE(CTempFolder::ReadBytes(empty).empty());
}

TEST(TextFile, EveryEncodingRoundTripsAndIsRecognised)
{
    CTempFolder folder;
    for (uint32_t encoding : {kLE, kBE, kUtf8}) {
        CString path = folder / L"\u6587\u5b57.txt";
        {
            CTextFile file;
            ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, encoding));
            EXPECT_TRUE(file.WriteString(CString(L"\u56fe\u7247 \u5716\u7247 ")));
            EXPECT_TRUE(file.WriteString(CString(L"Gr\u00fc\u00dfe \U0001F600\r\nline 2")));
        }
        CTextFile file;
        ASSERT_TRUE(file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, kAnsi));
        EXPECT_EQ(file.GetEncoding(), encoding);
        CString text;
        ASSERT_TRUE(file.ReadText(text)) << encoding;
        EXPECT_STREQ(text.GetText(), kMixedText) << encoding;
        EXPECT_EQ(text.GetLength(), wcslen(kMixedText));
    }

    // ANSI holds what the code page holds; Wine's is 1252 unless the program
    // asks for UTF-8.
    const wchar_t* ansiText = ::GetACP() == 1252 ? L"Caf\u00e9 au lait\r\n" : L"plain text\r\n";
    CString path = folder / L"ansi.txt";
    {
        CTextFile file;
        ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, kAnsi));
        EXPECT_TRUE(file.WriteString(CString(ansiText)));
    }
    if (::GetACP() == 1252) {
        EXPECT_EQ(CTempFolder::ReadBytes(path), CTempFolder::Bytes("Caf\xe9 au lait\r\n"));
    }
    CTextFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_READ, 0, OPEN_EXISTING, 0, kUtf8));
    EXPECT_EQ(file.GetEncoding(), kAnsi);
    CString text;
    ASSERT_TRUE(file.ReadText(text));
    EXPECT_STREQ(text.GetText(), ansiText);
}

TEST(TextFile, ReadTextHandlesShortOddAndEmbeddedNulContent)
{
    struct Case
    {
        const char* what;
        Bytes content;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"empty file", {}, L""},
        {"UTF-16 LE mark only", {0xFF, 0xFE}, L""},
        {"UTF-16 BE", {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42}, L"AB"},
        {"UTF-16 LE, odd last byte lost", {0xFF, 0xFE, 0x41, 0x00, 0x42}, L"A"},
        {"UTF-16 BE, odd last byte lost", {0xFE, 0xFF, 0x00, 0x41, 0x00}, L"A"},
        {"UTF-16 LE, NUL ends the text", {0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, L"A"},
        {"UTF-8 mark only", {0xEF, 0xBB, 0xBF}, L""},
        {"UTF-8 Chinese", {0xEF, 0xBB, 0xBF, 0xE5, 0x9B, 0xBE, 0xE7, 0x89, 0x87}, L"\u56fe\u7247"},
        {"UTF-8, 0 byte ends the text", {0xEF, 0xBB, 0xBF, 0x61, 0x00, 0x62}, L"a"},
        {"UTF-8, invalid sequence", {0xEF, 0xBB, 0xBF, 0x61, 0xC3, 0x28}, L"a\uFFFD("},
        {"ANSI, 0 byte ends the text", {0x61, 0x62, 0x00, 0x63}, L"ab"},
        {"ANSI, 0 byte first", {0x00, 0x63}, L""},
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        CString path = folder / L"read.txt";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, c.content)) << c.what;
        CTextFile file;
        ASSERT_TRUE(file.Open(path, GENERIC_READ, 0, OPEN_EXISTING, 0, kAnsi)) << c.what;
        CString text(L"previous");
        ASSERT_TRUE(file.ReadText(text)) << c.what;
        EXPECT_STREQ(text.GetText(), c.text) << c.what;
        EXPECT_EQ(text.GetLength(), wcslen(c.text)) << c.what;
    }
}

TEST(TextFile, WriteOnlyOpenOfAMarkedFileKeepsItsEncoding)
{
    // Appending, and writing just after the mark, both go on in the file's
    // own encoding, whatever was asked and whether or not read access was.
    struct Case
    {
        const char* what;
        Bytes content;
        DWORD access;
        DWORD disposition;
        uint32_t requested;
        Bytes appended;    // the content, then "xy"
        Bytes overwritten; // the mark, then "xy" over what followed it
    };
    const Case cases[] = {
        {"UTF-16 LE",
         {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00},
         GENERIC_WRITE,
         OPEN_EXISTING,
         kAnsi,
         {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00, 0x78, 0x00, 0x79, 0x00},
         {0xFF, 0xFE, 0x78, 0x00, 0x79, 0x00}},
        {"UTF-16 LE, open always",
         {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00},
         GENERIC_WRITE,
         OPEN_ALWAYS,
         kUtf8,
         {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00, 0x78, 0x00, 0x79, 0x00},
         {0xFF, 0xFE, 0x78, 0x00, 0x79, 0x00}},
        {"UTF-16 BE",
         {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42},
         GENERIC_WRITE,
         OPEN_EXISTING,
         kLE,
         {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42, 0x00, 0x78, 0x00, 0x79},
         {0xFE, 0xFF, 0x00, 0x78, 0x00, 0x79}},
        {"UTF-8",
         {0xEF, 0xBB, 0xBF, 0x41, 0x42},
         GENERIC_WRITE,
         OPEN_EXISTING,
         kLE,
         {0xEF, 0xBB, 0xBF, 0x41, 0x42, 0x78, 0x79},
         {0xEF, 0xBB, 0xBF, 0x78, 0x79}},
        {"UTF-16 LE, read and write",
         {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00},
         kReadWrite,
         OPEN_EXISTING,
         kAnsi,
         {0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00, 0x78, 0x00, 0x79, 0x00},
         {0xFF, 0xFE, 0x78, 0x00, 0x79, 0x00}},
        {"no mark", {0x41, 0x42}, GENERIC_WRITE, OPEN_EXISTING, kLE, {0x41, 0x42, 0x78, 0x79}, {0x78, 0x79}},
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        CString path = folder / L"marked.txt";
        for (bool append : {true, false}) {
            ASSERT_TRUE(CTempFolder::WriteBytes(path, c.content)) << c.what;
            CTextFile file;
            ASSERT_TRUE(file.Open(path, c.access, 0, c.disposition, 0, c.requested)) << c.what;
            if (append) {
                ASSERT_TRUE(file.Seek(0, FILE_END, nullptr)) << c.what;
            }
            EXPECT_TRUE(file.WriteString(CString(L"xy"))) << c.what;
            file.Close();
            EXPECT_EQ(CTempFolder::ReadBytes(path), append ? c.appended : c.overwritten)
                << c.what << (append ? ", appended" : ", after the mark");
        }
    }

    // An empty file opened for writing alone gets the requested mark.
    CString empty = folder / L"empty.txt";
    ASSERT_TRUE(CTempFolder::WriteBytes(empty, {}));
    CTextFile file;
    ASSERT_TRUE(file.Open(empty, GENERIC_WRITE, 0, OPEN_EXISTING, 0, kBE));
    EXPECT_EQ(file.GetEncoding(), kBE);
    EXPECT_TRUE(file.WriteString(CString(L"a")));
    file.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(empty), (Bytes{0xFE, 0xFF, 0x00, 0x61}));
}

TEST(TextFile, AWriteOnlyOpenThatCannotReadTheMarkIsRefused)
{
    // Another handle lets others write but not read: the mark of a file that
    // holds text cannot be read, so the open is refused rather than guessed.
    CTempFolder folder;
    for (const Bytes& content : {Bytes{0xFF, 0xFE, 0x41, 0x00}, Bytes{0x41, 0x42}}) {
        CString path = folder / L"held.txt";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, content));
        CFile holder;
        ASSERT_TRUE(holder.Open(path, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0));
        CFile probe;
        if (!probe.Open(path, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0))
            GTEST_SKIP() << "the system refuses even a write-only open beside the holder";
        probe.Close();
        CTextFile file;
        ::SetLastError(0);
        EXPECT_FALSE(file.Open(path, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0, kLE));
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(file.IsOpen());
        holder.Close();
        EXPECT_EQ(CTempFolder::ReadBytes(path), content);
    }

    // An empty file beside the same holder has no mark to read: it gets one.
    CString path = folder / L"new-held.txt";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, {}));
    CFile holder;
    ASSERT_TRUE(holder.Open(path, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0));
    CTextFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0, kLE));
    EXPECT_EQ(file.GetEncoding(), kLE);
    file.Close();
    holder.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(path), (Bytes{0xFF, 0xFE}));
}

TEST(TextFile, TextThatTheEncodingCannotHoldIsRefused)
{
    // A lone surrogate has no UTF-8 form: written as U+FFFD it would read
    // back as other text, so the write fails and nothing reaches the file.
    const wchar_t* const kLone[] = {L"a\xD800"
                                    L"b",
                                    L"a\xDC00"
                                    L"b",
                                    L"ab\xD800", L"\xDFFF\xD800"};
    CTempFolder folder;
    for (const wchar_t* text : kLone) {
        CString path = folder / L"lone.txt";
        CTextFile file;
        ASSERT_TRUE(file.Open(path, kReadWrite, 0, CREATE_ALWAYS, 0, kUtf8));
        ASSERT_TRUE(file.WriteString(CString(L"ok")));
        ::SetLastError(0);
        EXPECT_FALSE(file.WriteString(CString(text))) << wcslen(text);
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
        file.Close();
        EXPECT_EQ(CTempFolder::ReadBytes(path), (Bytes{0xEF, 0xBB, 0xBF, 0x6F, 0x6B})) << wcslen(text);

        // UTF-16 holds any code units: they come back as they were.
        for (uint32_t encoding : {kLE, kBE}) {
            CTextFile wide;
            ASSERT_TRUE(wide.Open(path, kReadWrite, 0, CREATE_ALWAYS, 0, encoding));
            EXPECT_TRUE(wide.WriteString(CString(text)));
            CString read;
            ASSERT_TRUE(wide.ReadText(read));
            EXPECT_EQ(std::wstring(read.GetText()), std::wstring(text)) << encoding;
        }
    }

    // ANSI refuses what its code page has no byte for, best fits included
    // (Wine's code page is 1252 unless the program asks for UTF-8).
    if (::GetACP() == 1252) {
        for (const wchar_t* text : {L"a\xD800"
                                    L"b",
                                    L"\x0101", L"\x56fe"}) {
            CString path = folder / L"ansi.txt";
            CTextFile file;
            ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, kAnsi));
            ::SetLastError(0);
            EXPECT_FALSE(file.WriteString(CString(text)));
            EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
            file.Close();
            EXPECT_TRUE(CTempFolder::ReadBytes(path).empty());
        }
    }
}

TEST(TextFile, BigEndianAndUtf8WritesStopAtAnEmbeddedNul)
{
    CString text;
    text.Assign(L"a\0b", 3);
    ASSERT_EQ(text.GetLength(), 3u);
    struct Case
    {
        uint32_t encoding;
        Bytes expected;
    };
    const Case cases[] = {
        {kLE, {0xFF, 0xFE, 0x61, 0x00, 0x00, 0x00, 0x62, 0x00}}, // the whole length
        {kBE, {0xFE, 0xFF, 0x00, 0x61}},
        {kUtf8, {0xEF, 0xBB, 0xBF, 0x61}},
        {kAnsi, {0x61}},
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        CString path = folder / L"embedded.txt";
        CTextFile file;
        ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0, c.encoding));
        EXPECT_TRUE(file.WriteString(text)) << c.encoding;
        EXPECT_TRUE(file.WriteString(CString())) << c.encoding;
        file.Close();
        EXPECT_EQ(CTempFolder::ReadBytes(path), c.expected) << c.encoding;
    }
}

TEST(TextFile, FailuresAreReportedAndTouchNothing)
{
    CTempFolder folder;
    CString locked = folder / L"locked.txt";
    CFile holder;
    ASSERT_TRUE(holder.Open(locked, GENERIC_WRITE, 0, CREATE_ALWAYS, 0));
    ASSERT_TRUE(holder.Write("held", 4, nullptr));
    CString readOnly = folder / L"readonly.txt";
    ASSERT_TRUE(CTempFolder::WriteBytes(readOnly, {0xEF, 0xBB, 0xBF, 0x61}));
    ASSERT_TRUE(::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_READONLY));
    CString missingDrive = CTempFolder::MissingDrive();
    missingDrive += L"\\list.txt";

    struct Case
    {
        const char* what;
        CString path;
        DWORD access;
        DWORD disposition;
        uint32_t encoding;
    };
    const Case cases[] = {
        {"unknown encoding", folder / L"new.txt", kReadWrite, CREATE_ALWAYS, 4},
        {"invalid characters", folder / L"what?.txt", kReadWrite, CREATE_ALWAYS, kUtf8},
        {"missing drive", missingDrive, kReadWrite, CREATE_ALWAYS, kUtf8},
        {"locked file", locked, GENERIC_READ, OPEN_EXISTING, kUtf8},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (CTempFolder::SystemRefusesWriting(readOnly))
        all.push_back({"read-only file", readOnly, kReadWrite, OPEN_EXISTING, kLE});
    for (const Case& c : all) {
        bool existed = ::GetFileAttributesW(c.path) != INVALID_FILE_ATTRIBUTES;
        CTextFile file;
        EXPECT_FALSE(file.Open(c.path, c.access, 0, c.disposition, 0, c.encoding)) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(file.GetEncoding(), kAnsi) << c.what;
        if (!existed) {
            EXPECT_EQ(::GetFileAttributesW(c.path), INVALID_FILE_ATTRIBUTES) << c.what;
        }
    }
    holder.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(locked), CTempFolder::Bytes("held"));
    EXPECT_EQ(CTempFolder::ReadBytes(readOnly), (Bytes{0xEF, 0xBB, 0xBF, 0x61}));

    // A closed file neither reads nor writes, and the string stays as it was.
    CTextFile file;
    ASSERT_TRUE(file.Open(readOnly, GENERIC_READ, 0, OPEN_EXISTING, 0, kAnsi));
    // Opened without write access: the system write fails.
    EXPECT_FALSE(file.WriteString(CString(L"x")));
    file.Close();
    CString text(L"kept");
    EXPECT_FALSE(file.ReadText(text));
    EXPECT_STREQ(text.GetText(), L"kept");
    EXPECT_FALSE(file.WriteString(CString(L"x")));
    EXPECT_FALSE(file.WriteString(CString()));
    EXPECT_EQ(CTempFolder::ReadBytes(readOnly), (Bytes{0xEF, 0xBB, 0xBF, 0x61}));
}

TEST(TextFile, AFileCutInsideItsMarkReadsAsEmpty)
{
    // The encoding stays UTF-8 while the file shrinks below the 3-byte mark;
    // size minus mark must not wrap into a huge read.
    CTempFolder folder;
    CTextFile file;
    ASSERT_TRUE(file.Open(folder / L"cut.txt", kReadWrite, 0, CREATE_ALWAYS, 0, kUtf8));
    ASSERT_TRUE(file.WriteString(CString(L"text")));
    ASSERT_TRUE(file.Seek(1, FILE_BEGIN, nullptr));
    ASSERT_TRUE(file.SetEndOfFile());
    CString text(L"previous");
    EXPECT_TRUE(file.ReadText(text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(TextFile, FilesOf4GiBAndMoreAreRefusedNotWrapped)
{
    CTempFolder folder;
    CString path = folder / L"huge.txt";
    // 4 GiB + 8 would read as an 8-byte file through a 32-bit size.
    if (!CTempFolder::MakeSparseFile(path, 0x100000008ull))
        GTEST_SKIP() << "no room for a sparse 4 GiB file";
    CTextFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_READ, 0, OPEN_EXISTING, 0, kAnsi));
    CString text(L"kept");
    EXPECT_FALSE(file.ReadText(text));
    EXPECT_STREQ(text.GetText(), L"kept");
}

TEST(TextFile, SwapByteOrderStaysInsideTheBuffer)
{
    struct Case
    {
        ptrdiff_t count;
        Bytes expected;
    };
    const Case cases[] = {
        {4, {2, 1, 4, 3, 0xEE}}, {3, {2, 1, 3, 4, 0xEE}}, // the odd byte and the guard stay
        {1, {1, 2, 3, 4, 0xEE}}, {0, {1, 2, 3, 4, 0xEE}}, {-2, {1, 2, 3, 4, 0xEE}},
    };
    for (const Case& c : cases) {
        Bytes buffer = {1, 2, 3, 4, 0xEE};
        CTextFile::SwapByteOrder(buffer.data(), c.count);
        EXPECT_EQ(buffer, c.expected) << c.count;
    }
    CTextFile::SwapByteOrder(nullptr, 4);
}

} // namespace
