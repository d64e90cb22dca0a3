// Brush-set and brush locations: the quick test, splitting URIs and plain
// paths against real files, brush numbers, built URIs and names, and parents.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

namespace quillset_brush_uri_tests {

using quillset::GetBrushParentUri;
using quillset::HasBrushScheme;
using quillset::IsBrushExtension;
using quillset::IsBrushUriCandidate;
using quillset::MakeBrushNames;
using quillset::MakeBrushNamesOfSet;
using quillset::ParseBrushNumber;
using quillset::SplitBrushSetPath;
using quillset::SplitBrushUri;

std::wstring Shown(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : std::wstring(L"(null)");
}

TEST(BrushUriTest, BrushExtensionsAreAbrAndJbrInAnyCase)
{
    struct SCase
    {
        const wchar_t* extension;
        bool brush;
    };
    const SCase cases[] = {
        {L"abr", true},   {L"ABR", true},   {L"aBr", true},   {L"jbr", true},  {L"JBR", true},
        {L".abr", false}, {L"abrx", false}, {L"ab", false},   {L"png", false}, {L"", false},
        {nullptr, false}, {L"abr ", false}, {L"xabr", false},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << Shown(entry.extension));
        EXPECT_EQ(IsBrushExtension(entry.extension), entry.brush);
    }
}

TEST(BrushUriTest, TheQuickTestLooksAtTheSchemeWordAndTheLastThreeLetters)
{
    struct SCase
    {
        const wchar_t* text;
        bool candidate;
        bool scheme;
    };
    const SCase cases[] = {
        {nullptr, false, false},
        {L"", false, false},
        {L"ab", false, false},
        {L"abr", true, false},
        {L"quillset", true, true},
        {L"QuillSet:///C:\\x.txt", true, true},
        {L"quillse", false, false},
        {L"C:\\B\\Soft.abr", true, false},
        {L"C:\\B\\Soft.ABR", true, false},
        {L"C:\\B\\Soft.jbr", true, false},
        {L"C:\\B\\xabr", true, false}, // no dot needed here; the extension test comes later
        {L"C:\\B\\picture.png", false, false},
        {L"C:\\B\\Soft.abr.txt", false, false},
        {L"C:\\B\\Soft.abr\\", false, false},
        {L"archive:///C:\\x.zip?a", false, false},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << Shown(entry.text));
        EXPECT_EQ(IsBrushUriCandidate(entry.text), entry.candidate);
        EXPECT_EQ(HasBrushScheme(entry.text), entry.scheme);
    }
}

// The digits are the brush number; leading zeros are allowed; anything that
// is not all ASCII digits before the extension is no number (0); a part
// without a brush extension or without a number is malformed (-1).
TEST(BrushUriTest, BrushNumbersAreTheDigitsBeforeABrushExtension)
{
    struct SCase
    {
        const wchar_t* part;
        int number;
    };
    const SCase cases[] = {
        {L"3.abr", 3},
        {L"03.ABR", 3},
        {L"000000000000000000000000000003.abr", 3},
        {L"1.jbr", 1},
        {L"12.Jbr", 12},
        {L"0.abr", 0},
        {L"x.abr", 0},
        {L"3x.abr", 0},
        {L"+3.abr", 0},
        {L"-1.abr", 0},
        {L" 3.abr", 0},
        {L"3 .abr", 0},
        {L"3.abr.abr", 0},
        // A separator stays in the number part: never read as brush 3.
        {L"a\\3.abr", 0},
        {L"C:3.abr", 0},
        // Full-width digits are digits to some classifiers, not here.
        {L"\xFF13.abr", 0},
        {L"3", -1},
        {L".abr", -1},
        {L"3.png", -1},
        {L"3.", -1},
        {L"3.ab", -1},
        {L"3.abrx", -1},
        {L"", -1},
        {nullptr, -1},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << Shown(entry.part));
        EXPECT_EQ(ParseBrushNumber(entry.part), entry.number);
    }
}

// A number too large for an int is malformed. Read with the run-time
// conversion it would wrap or saturate into an index that may exist, and a
// delete would remove another brush.
TEST(BrushUriTest, ABrushNumberThatOverflowsIsMalformedNeverAnotherBrush)
{
    struct SCase
    {
        const wchar_t* part;
        int number;
    };
    const SCase cases[] = {
        {L"2147483647.abr", INT_MAX},
        {L"02147483647.abr", INT_MAX},
        {L"2147483648.abr", -1},
        // 2^32 + 3 and 2^64 + 2 wrap to 3 and 2 in 32 and 64 bits.
        {L"4294967299.abr", -1},
        {L"18446744073709551618.abr", -1},
        {L"99999999999999999999999999999999.abr", -1},
        {L"2147483650.jbr", -1},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << Shown(entry.part));
        EXPECT_EQ(ParseBrushNumber(entry.part), entry.number);
    }
}

TEST(BrushUriTest, BrushUrisAndNamesCountFromOneAndUseTheGivenExtension)
{
    struct SCase
    {
        const wchar_t* setPath;
        const wchar_t* title;
        int index;
        const wchar_t* extension;
        const wchar_t* uri;
        const wchar_t* name;
    };
    const SCase cases[] = {
        {L"C:\\B\\Soft.ABR", L"Soft", 0, L"abr", L"quillset:///C:\\B\\Soft.ABR?1.abr", L"Soft-1.abr"},
        {L"C:\\B\\Soft.abr", L"Soft", 9, L"abr", L"quillset:///C:\\B\\Soft.abr?10.abr", L"Soft-10.abr"},
        {L"D:\\set.jbr", L"set", 2, L"jbr", L"quillset:///D:\\set.jbr?3.jbr", L"set-3.jbr"},
        {L"\\\\server\\share\\a b.abr", L"a b", 0, L"abr", L"quillset:///\\\\server\\share\\a b.abr?1.abr",
         L"a b-1.abr"},
        // The last index: its number is written without wrapping.
        {L"C:\\x.abr", L"x", INT_MAX, L"abr", L"quillset:///C:\\x.abr?2147483648.abr", L"x-2147483648.abr"},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.setPath << L" " << entry.index);
        CString uri(L"untouched");
        CString name(L"untouched");
        MakeBrushNames(entry.setPath, entry.title, entry.index, entry.extension, &uri, &name);
        EXPECT_STREQ(uri.GetText(), entry.uri);
        EXPECT_STREQ(name.GetText(), entry.name);
        // Either out may be left out.
        CString onlyUri;
        MakeBrushNames(entry.setPath, entry.title, entry.index, entry.extension, &onlyUri, nullptr);
        EXPECT_STREQ(onlyUri.GetText(), entry.uri);
        CString onlyName;
        MakeBrushNames(entry.setPath, entry.title, entry.index, entry.extension, nullptr, &onlyName);
        EXPECT_STREQ(onlyName.GetText(), entry.name);
    }
}

TEST(BrushUriTest, ASetPathGivesItsTitleAndItsExtensionInLowerCase)
{
    struct SCase
    {
        const wchar_t* setPath;
        const wchar_t* title;
        const wchar_t* extension;
        const wchar_t* firstUri;
        const wchar_t* firstName;
    };
    const SCase cases[] = {
        {L"C:\\B\\Soft.ABR", L"Soft", L"abr", L"quillset:///C:\\B\\Soft.ABR?1.abr", L"Soft-1.abr"},
        {L"C:\\B\\Hard.JbR", L"Hard", L"jbr", L"quillset:///C:\\B\\Hard.JbR?1.jbr", L"Hard-1.jbr"},
        {L"C:\\my.sets\\a.b.abr", L"a.b", L"abr", L"quillset:///C:\\my.sets\\a.b.abr?1.abr", L"a.b-1.abr"},
        {L"C:\\B\\noext", L"noext", L"", L"quillset:///C:\\B\\noext?1.", L"noext-1."},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.setPath);
        CString title(L"untouched");
        CString extension(L"untouched");
        SplitBrushSetPath(entry.setPath, title, extension);
        EXPECT_STREQ(title.GetText(), entry.title);
        EXPECT_STREQ(extension.GetText(), entry.extension);
        CString uri;
        CString name;
        MakeBrushNamesOfSet(entry.setPath, 0, &uri, &name);
        EXPECT_STREQ(uri.GetText(), entry.firstUri);
        EXPECT_STREQ(name.GetText(), entry.firstName);
    }
}

// A folder with brush sets named in several cases, files that only look like
// sets, and a folder named like a set.
class BrushUriFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* name :
             {L"Soft.abr", L"Caps.ABR", L"set.jbr", L"x.abr.txt", L"picture.png", L"xabr"})
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / name, {0, 2, 0, 1}));
        ASSERT_TRUE(::CreateDirectoryW(m_folder / L"dir.abr", nullptr));
    }

    std::wstring In(const wchar_t* name) const { return std::wstring((m_folder / name).GetText()); }

    test::CTempFolder m_folder;
};

TEST_F(BrushUriFilesTest, LocationsSplitIntoSetPathAndBrushPart)
{
    struct SCase
    {
        std::wstring text;
        int result;
        std::wstring setPath;
        std::wstring brushPart;
    };
    const std::vector<SCase> cases = {
        {L"quillset:///" + In(L"Soft.abr") + L"?2.abr", 1, In(L"Soft.abr"), L"2.abr"},
        {L"quillset:///" + In(L"Soft.abr"), 1, In(L"Soft.abr"), L""},
        {L"quillset:///" + In(L"Soft.abr") + L"?", 1, In(L"Soft.abr"), L""},
        // One stray "/" either side of the path goes.
        {L"quillset:////" + In(L"Soft.abr") + L"?1.abr", 1, In(L"Soft.abr"), L"1.abr"},
        {L"quillset:///" + In(L"Soft.abr") + L"/?1.abr", 1, In(L"Soft.abr"), L"1.abr"},
        // Scheme and extension in any case; the path and part go out as written.
        {L"QUILLSET:///" + In(L"Soft.abr"), 1, In(L"Soft.abr"), L""},
        {L"QuillSet:///" + In(L"Caps.ABR") + L"?01.ABR", 1, In(L"Caps.ABR"), L"01.ABR"},
        {L"quillset:///" + In(L"set.jbr") + L"?4.jbr", 1, In(L"set.jbr"), L"4.jbr"},
        // The part is not judged here: ParseBrushNumber does that.
        {L"quillset:///" + In(L"Soft.abr") + L"?x", 1, In(L"Soft.abr"), L"x"},
        {L"quillset://host/" + In(L"Soft.abr") + L"?1.abr", 0, L"", L""},
        {L"quillset:///" + In(L"missing.abr") + L"?1.abr", 0, L"", L""},
        {L"quillset:///" + In(L"x.abr.txt"), 0, L"", L""},
        {L"quillset:///" + In(L"picture.png"), 0, L"", L""},
        {L"quillset:///" + In(L"dir.abr"), 0, L"", L""},
        {L"quillset:///" + In(L"xabr"), 0, L"", L""},
        {L"quillset:///", 0, L"", L""},
        {L"quillset:///?1.abr", 0, L"", L""},
        // A plain path: the whole text, never a brush part.
        {In(L"Soft.abr"), 1, In(L"Soft.abr"), L""},
        {In(L"Caps.ABR"), 1, In(L"Caps.ABR"), L""},
        {In(L"set.jbr"), 1, In(L"set.jbr"), L""},
        {In(L"Soft.abr") + L"?2.abr", 0, L"", L""},
        {In(L"picture.png"), 0, L"", L""},
        {In(L"x.abr.txt"), 0, L"", L""},
        {In(L"missing.abr"), 0, L"", L""},
        {In(L"dir.abr"), 0, L"", L""},
        {In(L"xabr"), 0, L"", L""},
        {L"other://host/" + In(L"Soft.abr"), 0, L"", L""},
        {L"archive:///" + In(L"Soft.abr"), 0, L"", L""},
        {L"", 0, L"", L""},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.text);
        CString setPath(L"untouched");
        CString brushPart(L"untouched");
        ASSERT_EQ(SplitBrushUri(entry.text.c_str(), &setPath, &brushPart, false), entry.result);
        if (entry.result == 1) {
            EXPECT_EQ(std::wstring(setPath.GetText()), entry.setPath);
            EXPECT_EQ(std::wstring(brushPart.GetText()), entry.brushPart);
        } else {
            EXPECT_STREQ(setPath.GetText(), L"untouched");
            EXPECT_STREQ(brushPart.GetText(), L"untouched");
        }
        // Either out may be left out.
        EXPECT_EQ(SplitBrushUri(entry.text.c_str(), nullptr, nullptr, false), entry.result);
        EXPECT_EQ(SplitBrushUri(entry.text.c_str(), &setPath, nullptr, false), entry.result);
        EXPECT_EQ(SplitBrushUri(entry.text.c_str(), nullptr, &brushPart, false), entry.result);
    }
    EXPECT_EQ(SplitBrushUri(nullptr, nullptr, nullptr, false), 0);
}

TEST_F(BrushUriFilesTest, CheckOnlyTrustsQuillsetUrisAloneAndChecksPlainPaths)
{
    struct SCase
    {
        std::wstring text;
        int result;
    };
    const std::vector<SCase> cases = {
        {L"quillset:///" + In(L"missing.abr") + L"?1.abr", 1},
        {L"quillset://host/" + In(L"Soft.abr"), 1},
        {L"QUILLSET:///" + In(L"picture.png"), 1},
        {In(L"Soft.abr"), 1},
        {In(L"Caps.ABR"), 1},
        {In(L"missing.abr"), 0},
        {In(L"picture.png"), 0},
        {In(L"dir.abr"), 0},
        {L"", 0},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.text);
        CString setPath(L"untouched");
        CString brushPart(L"untouched");
        EXPECT_EQ(SplitBrushUri(entry.text.c_str(), &setPath, &brushPart, true), entry.result);
        if (HasBrushScheme(entry.text.c_str())) {
            EXPECT_STREQ(setPath.GetText(), L"untouched");
            EXPECT_STREQ(brushPart.GetText(), L"untouched");
        }
    }
}

// What MakeBrushNames builds, SplitBrushUri and ParseBrushNumber read back.
TEST_F(BrushUriFilesTest, BuiltBrushUrisSplitBackToTheirSetAndNumber)
{
    for (const wchar_t* set : {L"Soft.abr", L"Caps.ABR", L"set.jbr"}) {
        for (int index : {0, 1, 9, 254, INT_MAX - 1}) {
            SCOPED_TRACE(testing::Message() << set << L" " << index);
            CString uri;
            MakeBrushNamesOfSet(m_folder / set, index, &uri, nullptr);
            CString setPath;
            CString brushPart;
            ASSERT_EQ(SplitBrushUri(uri, &setPath, &brushPart, false), 1);
            EXPECT_EQ(std::wstring(setPath.GetText()), In(set));
            EXPECT_EQ(ParseBrushNumber(brushPart), index + 1);
        }
    }
}

TEST_F(BrushUriFilesTest, TheParentOfABrushIsItsSetAndOfASetItsFolder)
{
    CString folder(m_folder.Path());
    folder.Delete(folder.GetLength() - 1, 1);
    struct SCase
    {
        std::wstring uri;
        std::wstring parent;
    };
    const std::vector<SCase> cases = {
        // A brush: the set's plain path, not a quillset URI.
        {L"quillset:///" + In(L"Soft.abr") + L"?2.abr", In(L"Soft.abr")},
        {L"QUILLSET:///" + In(L"Caps.ABR") + L"?1.abr", In(L"Caps.ABR")},
        // Even a part that names no brush: the location is still inside the set.
        {L"quillset:///" + In(L"Soft.abr") + L"?x", In(L"Soft.abr")},
        // The set, as URI or plain path: the folder holding the file.
        {L"quillset:///" + In(L"Soft.abr"), folder.GetText()},
        {L"quillset:///" + In(L"set.jbr") + L"?", folder.GetText()},
        {In(L"Caps.ABR"), folder.GetText()},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.uri);
        CKnownPtr<CStringImpl> parent(new CStringImpl());
        ASSERT_EQ(GetBrushParentUri(entry.uri.c_str(), parent.Get()), 1);
        EXPECT_EQ(std::wstring(parent->GetString()), entry.parent);
        // Without an out string it only answers.
        EXPECT_EQ(GetBrushParentUri(entry.uri.c_str(), nullptr), 1);
    }
}

TEST_F(BrushUriFilesTest, LocationsThatDoNotSplitHaveNoParent)
{
    const std::vector<std::wstring> cases = {
        L"quillset:///" + In(L"missing.abr") + L"?1.abr",
        L"quillset://host/" + In(L"Soft.abr") + L"?1.abr",
        In(L"missing.abr"),
        In(L"picture.png"),
        L"quillset:///",
        L"",
    };
    for (const std::wstring& uri : cases) {
        SCOPED_TRACE(testing::Message() << uri);
        CKnownPtr<CStringImpl> parent(new CStringImpl(L"untouched"));
        EXPECT_EQ(GetBrushParentUri(uri.c_str(), parent.Get()), 0);
        EXPECT_STREQ(parent->GetString(), L"untouched");
    }
    EXPECT_EQ(GetBrushParentUri(nullptr, nullptr), 0);
}

// A set lying at the top of a drive has the drive's root as its folder: the
// browse can still go up from it.
TEST(BrushUriTest, ASetAtTheTopOfADriveHasTheDriveRootAsParent)
{
    wchar_t temp[MAX_PATH + 1];
    ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 2u);
    ASSERT_EQ(temp[1], L':');
    wchar_t root[4] = {temp[0], L':', L'\\', 0};
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%lspixavon-brush-parent-%lu-%lu.abr", root, ::GetCurrentProcessId(),
             ::GetTickCount());
    if (!test::CTempFolder::WriteBytes(path, {0, 2, 0, 1}))
        GTEST_SKIP() << "the drive's root takes no file here";
    CKnownPtr<CStringImpl> parent(new CStringImpl());
    const std::wstring uri = std::wstring(L"quillset:///") + path;
    const int setResult = GetBrushParentUri(uri.c_str(), parent.Get());
    const std::wstring setParent = parent->GetString();
    const int brushResult = GetBrushParentUri((uri + L"?1.abr").c_str(), parent.Get());
    const std::wstring brushParent = parent->GetString();
    ::DeleteFileW(path);
    EXPECT_EQ(setResult, 1);
    EXPECT_EQ(setParent, std::wstring(root));
    EXPECT_EQ(brushResult, 1);
    EXPECT_EQ(brushParent, std::wstring(path));
}

} // namespace quillset_brush_uri_tests
