#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"
#include "appcore/settings/FileReplacer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::CTempFolder;

Bytes Utf16File(const wchar_t* text)
{
    Bytes bytes{0xFF, 0xFE};
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        bytes.push_back(static_cast<uint8_t>(*c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(*c >> 8));
    }
    return bytes;
}

Bytes Utf16BigEndianFile(const wchar_t* text)
{
    Bytes bytes{0xFE, 0xFF};
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        bytes.push_back(static_cast<uint8_t>(*c >> 8));
        bytes.push_back(static_cast<uint8_t>(*c & 0xFF));
    }
    return bytes;
}

std::vector<std::wstring> Texts(const std::vector<CString>& lines)
{
    std::vector<std::wstring> texts;
    for (const CString& line : lines)
        texts.emplace_back(line.GetText());
    return texts;
}

// Half the list reaches the disk, then the disk is full.
class CHalfWriteReplacer : public CFileReplacer
{
protected:
    bool Write(CFile& file, const uint8_t* bytes, DWORD count) override
    {
        CFileReplacer::Write(file, bytes, count / 2);
        return false;
    }
};

size_t FilesIn(const CString& folder)
{
    CString pattern(folder);
    pattern += L"*";
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    size_t count = 0;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

struct CReadCase
{
    const char* name;
    Bytes bytes;
    bool utf16;
    std::vector<std::wstring> lines;
};

TEST(ListFileTest, ReadsEveryEncodingAndDropsCommentsAndBlankLines)
{
    const CReadCase cases[] = {
        {"utf-16 with mark",
         Utf16File(L"C:\\a.jpg\r\n  D:\\b c.png \r\n\r\n"),
         true,
         {L"C:\\a.jpg", L"D:\\b c.png"}},
        {"utf-8 without mark",
         CTempFolder::Bytes("C:\\a.jpg\nC:\\\xC3\xA9.gif"),
         false,
         {L"C:\\a.jpg", L"C:\\\u00e9.gif"}},
        {"utf-8 with mark",
         CTempFolder::Bytes("\xEF\xBB\xBF"
                            "list:///x.lst\r\n"),
         false,
         {L"list:///x.lst"}},
        {"utf-16 big-endian",
         Utf16BigEndianFile(L"C:\\\u00e9\u4e2d.jpg\r\nD:\\b.png"),
         true,
         {L"C:\\\u00e9\u4e2d.jpg", L"D:\\b.png"}},
        // Everything from the first TAB on is a comment or further columns;
        // a line that is only a comment names nothing.
        {"tab comments",
         CTempFolder::Bytes("C:\\pictures\tmy holiday\r\n\tonly a comment\r\n"
                            "D:\\a.jpg\t640\t480\n\n\n  \t \nE:\\b.gif"),
         false,
         {L"C:\\pictures", L"D:\\a.jpg", L"E:\\b.gif"}},
        {"empty file", Bytes{}, false, {}},
        {"mark only", Bytes{0xFF, 0xFE}, true, {}},
        // An odd last byte is half a character: it is no entry.
        {"odd utf-16 tail", Bytes{0xFF, 0xFE, 'a', 0, 'b'}, true, {L"a"}},
    };
    for (const CReadCase& run : cases) {
        CTempFolder folder;
        const CString path = folder / L"list.lst";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, run.bytes)) << run.name;
        std::vector<CString> lines;
        bool utf16 = !run.utf16;
        EXPECT_TRUE(ReadListFile(path, lines, utf16)) << run.name;
        EXPECT_EQ(utf16, run.utf16) << run.name;
        EXPECT_EQ(Texts(lines), run.lines) << run.name;
    }
}

// A list without a mark that is no valid UTF-8 was written in the system's
// ANSI code page, as older lists and other programs' lists are.
TEST(ListFileTest, AnUnmarkedListThatIsNoUtf8IsReadInTheAnsiCodePage)
{
    CTempFolder folder;
    const CString path = folder / L"ansi.lst";
    const char ansi[] = "C:\\caf\xE9\\r\xE9sum\xE9.jpg";
    ASSERT_TRUE(
        CTempFolder::WriteBytes(path, CTempFolder::Bytes((std::string(ansi) + "\r\nD:\\x.png\r\n").c_str())));
    wchar_t expected[64] = {};
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, ansi, -1, expected, 64), 0);
    std::vector<CString> lines;
    bool utf16 = true;
    ASSERT_TRUE(ReadListFile(path, lines, utf16));
    EXPECT_FALSE(utf16);
    EXPECT_EQ(Texts(lines), (std::vector<std::wstring>{expected, L"D:\\x.png"}));
    EXPECT_EQ(std::wstring(expected).find(L'\uFFFD'), std::wstring::npos);
}

TEST(ListFileTest, AMissingListReadsAsNoLinesAndANonFileFails)
{
    CTempFolder folder;
    std::vector<CString> lines{CString(L"stale")};
    bool utf16 = false;
    EXPECT_TRUE(ReadListFile(folder / L"missing.lst", lines, utf16));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(utf16);
    EXPECT_TRUE(ReadListFile(folder / L"no folder\\missing.lst", lines, utf16));
    EXPECT_FALSE(ReadListFile(folder.Path(), lines, utf16)); // a folder is no list
    EXPECT_FALSE(ReadListFile(L"", lines, utf16));
}

TEST(ListFileTest, WrittenListsReadBackInTheirEncoding)
{
    CTempFolder folder;
    const std::vector<CString> lines{CString(L"C:\\a.jpg"), CString(L"http://x/\u00e9.png")};
    for (bool utf16 : {true, false}) {
        const CString path = folder / (utf16 ? L"wide.lst" : L"narrow.lst");
        ASSERT_TRUE(WriteListFile(path, lines, utf16));
        std::vector<CString> read;
        bool readUtf16 = !utf16;
        ASSERT_TRUE(ReadListFile(path, read, readUtf16));
        EXPECT_EQ(readUtf16, utf16);
        EXPECT_EQ(Texts(read), Texts(lines));
    }
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"wide.lst"),
              Utf16File(L"C:\\a.jpg\r\nhttp://x/\u00e9.png\r\n"));
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"narrow.lst"),
              CTempFolder::Bytes("C:\\a.jpg\r\nhttp://x/\xC3\xA9.png\r\n"));
}

TEST(ListFileTest, AFailedWriteLeavesThePreviousListWholeAndNoTemporaryFile)
{
    CTempFolder folder;
    const CString path = folder / L"list.lst";
    const Bytes before = Utf16File(L"C:\\old.jpg\r\n");
    ASSERT_TRUE(CTempFolder::WriteBytes(path, before));
    std::vector<CString> lines;
    for (int i = 0; i < 200; ++i)
        lines.emplace_back(L"C:\\a rather long folder name\\picture.jpg");
    CHalfWriteReplacer replacer;
    EXPECT_FALSE(WriteListFile(path, lines, true, replacer));
    EXPECT_EQ(CTempFolder::ReadBytes(path), before);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);

    EXPECT_FALSE(WriteListFile(folder / L"no folder\\list.lst", lines, true));
    EXPECT_FALSE(WriteListFile(L"", lines, true));
}

} // namespace
