#include "base/core/Platform.h"

#include "base/files/RelativePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case
{
    const wchar_t* base;
    const wchar_t* target;
    bool valid;
    // Read only when valid.
    int relation = 0;
    const wchar_t* absolutePath = L"";
    const wchar_t* relativeFolder = L"";
    const wchar_t* relativePath = L"";
};

std::wstring Text(const CString& text)
{
    return text.GetText();
}

void ExpectResult(const Case& c)
{
    SCOPED_TRACE(testing::Message() << "base '" << (c.base ? c.base : L"(null)") << "' target '"
                                    << (c.target ? c.target : L"(null)") << "'");
    CRelativePath path(c.target, c.base);
    ASSERT_EQ(path.IsValid(), c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(path.GetRelation(), c.relation);
    CString text(L"old text");
    path.GetAbsolutePath(text);
    EXPECT_EQ(Text(text), c.absolutePath);
    text = L"old text";
    path.GetRelativeFolder(text);
    EXPECT_EQ(Text(text), c.relativeFolder);
    text = L"old text";
    path.GetRelativePath(text);
    EXPECT_EQ(Text(text), c.relativePath);
}

constexpr int kInside = CRelativePath::Inside;
constexpr int kOutside = CRelativePath::Outside;
constexpr int kAbsolute = CRelativePath::Absolute;

TEST(RelativePathTest, ResolvesAndRelatesTargetsToAProgramFolder)
{
    const Case cases[] = {
        {L"C:\\prog", L"..\\x\\y.jpg", true, kOutside, L"C:\\x\\y.jpg", L"..\\x\\", L"..\\x\\y.jpg"},
        {L"C:\\prog", L"sub\\a.jpg", true, kInside, L"C:\\prog\\sub\\a.jpg", L"sub\\", L"sub\\a.jpg"},
        {L"C:\\prog", L"a.jpg", true, kInside, L"C:\\prog\\a.jpg", L"", L"a.jpg"},
        {L"C:\\prog", L"D:\\x\\a.jpg", true, kAbsolute, L"D:\\x\\a.jpg", L"", L"D:\\x\\a.jpg"},
        {L"C:\\prog", L"C:\\pics\\a.jpg", true, kOutside, L"C:\\pics\\a.jpg", L"..\\pics\\",
         L"..\\pics\\a.jpg"},
        // Both base components are taken away, the drive included.
        {L"C:\\prog", L"..\\..\\a.jpg", true, kOutside, L"a.jpg", L"..\\..\\", L"..\\..\\a.jpg"},
        {L"C:\\prog", L"..\\..\\..\\a.jpg", false},
        {L"C:\\prog", L"\\\\server\\share\\a.jpg", false},
        {L"C:\\prog", L"C:\\a\\\\b.jpg", false},
        {L"c:\\Prog", L"C:\\prog\\sub\\a.jpg", true, kInside, L"C:\\prog\\sub\\a.jpg", L"sub\\",
         L"sub\\a.jpg"},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, DotsAndFileNames)
{
    const Case cases[] = {
        // The base's trailing separator makes no difference.
        {L"C:\\prog\\", L"..\\x\\y.jpg", true, kOutside, L"C:\\x\\y.jpg", L"..\\x\\", L"..\\x\\y.jpg"},
        {L"C:\\prog", L"", true, kInside, L"C:\\prog\\", L"", L""},
        {L"C:\\prog", L".", true, kInside, L"C:\\prog\\", L"", L""},
        {L"C:\\prog", L".\\a.jpg", true, kInside, L"C:\\prog\\a.jpg", L".\\", L".\\a.jpg"},
        {L"C:\\prog", L"sub\\.\\a.jpg", true, kInside, L"C:\\prog\\sub\\a.jpg", L"sub\\.\\",
         L"sub\\.\\a.jpg"},
        {L"C:\\prog", L"..", true, kOutside, L"C:\\", L"..\\", L"..\\"},
        {L"C:\\prog", L"sub\\", true, kInside, L"C:\\prog\\sub\\", L"sub\\", L"sub\\"},
        {L"C:\\prog\\sub", L"..\\..", true, kOutside, L"C:\\", L"..\\..\\", L"..\\..\\"},
        {L"C:\\", L"a.jpg", true, kInside, L"C:\\a.jpg", L"", L"a.jpg"},
        {L"C:", L"x\\a.jpg", true, kInside, L"C:\\x\\a.jpg", L"x\\", L"x\\a.jpg"},
        {L"C:\\", L"..\\a.jpg", true, kOutside, L"a.jpg", L"..\\", L"..\\a.jpg"},
        {L"C:\\", L"..\\..\\a.jpg", false},
        // Names that only look like dots are ordinary names.
        {L"C:\\prog", L"...\\.a\\..b.jpg", true, kInside, L"C:\\prog\\...\\.a\\..b.jpg", L"...\\.a\\",
         L"...\\.a\\..b.jpg"},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, DotDotAfterANameCancelsThatName)
{
    const Case cases[] = {
        {L"C:\\prog", L"a\\..\\b.jpg", true, kInside, L"C:\\prog\\b.jpg", L"a\\..\\", L"a\\..\\b.jpg"},
        {L"C:\\prog", L"a\\..\\b\\c.jpg", true, kInside, L"C:\\prog\\b\\c.jpg", L"a\\..\\b\\",
         L"a\\..\\b\\c.jpg"},
        {L"C:\\prog", L"a\\b\\..\\..\\c.jpg", true, kInside, L"C:\\prog\\c.jpg", L"a\\b\\..\\..\\",
         L"a\\b\\..\\..\\c.jpg"},
        {L"C:\\prog", L"sub\\..", true, kInside, L"C:\\prog\\", L"sub\\..\\", L"sub\\..\\"},
        {L"C:\\prog", L"a\\.\\..\\b.jpg", true, kInside, L"C:\\prog\\b.jpg", L"a\\.\\..\\",
         L"a\\.\\..\\b.jpg"},
        // Only the ".." left over once "a" is cancelled climbs out of the base.
        {L"C:\\prog", L"a\\..\\..\\b.jpg", true, kOutside, L"C:\\b.jpg", L"a\\..\\..\\", L"a\\..\\..\\b.jpg"},
        {L"C:\\prog\\x", L"..\\a\\..\\b.jpg", true, kOutside, L"C:\\prog\\b.jpg", L"..\\a\\..\\",
         L"..\\a\\..\\b.jpg"},
        {L"C:\\prog", L"a\\..\\..\\..\\..\\b.jpg", false},
        {L"", L"a\\..\\b.jpg", true, kInside, L"b.jpg", L"a\\..\\", L"a\\..\\b.jpg"},
        {L"", L"a\\..\\..\\b.jpg", false},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, TargetsOnADriveAreComparedInTheirResolvedForm)
{
    const Case cases[] = {
        {L"C:\\prog", L"C:\\prog\\a.jpg", true, kInside, L"C:\\prog\\a.jpg", L"", L"a.jpg"},
        {L"C:\\prog\\x", L"C:\\prog\\a.jpg", true, kOutside, L"C:\\prog\\a.jpg", L"..\\", L"..\\a.jpg"},
        {L"C:\\prog\\x\\y", L"C:\\a.jpg", true, kOutside, L"C:\\a.jpg", L"..\\..\\..\\",
         L"..\\..\\..\\a.jpg"},
        {L"C:\\prog", L"c:\\PROG\\a.jpg", true, kInside, L"c:\\PROG\\a.jpg", L"", L"a.jpg"},
        {L"C:\\prog", L"d:\\a.jpg", true, kAbsolute, L"d:\\a.jpg", L"", L"d:\\a.jpg"},
        {L"", L"D:\\x\\a.jpg", true, kAbsolute, L"D:\\x\\a.jpg", L"", L"D:\\x\\a.jpg"},
        {L"prog", L"D:\\x\\a.jpg", true, kAbsolute, L"D:\\x\\a.jpg", L"", L"D:\\x\\a.jpg"},
        {L"C:\\prog", L"D:\\", true, kAbsolute, L"D:\\", L"", L"D:\\"},
        // The absolute path keeps the dots as written; the relative one and
        // the relation follow the folder they name.
        {L"C:\\prog", L"C:\\prog\\..\\pics\\a.jpg", true, kOutside, L"C:\\prog\\..\\pics\\a.jpg",
         L"..\\pics\\", L"..\\pics\\a.jpg"},
        {L"C:\\prog", L"C:\\x\\..\\prog\\sub\\a.jpg", true, kInside, L"C:\\x\\..\\prog\\sub\\a.jpg", L"sub\\",
         L"sub\\a.jpg"},
        {L"C:\\prog", L"C:\\prog\\.\\a.jpg", true, kInside, L"C:\\prog\\.\\a.jpg", L"", L"a.jpg"},
        {L"C:\\prog", L"C:\\..\\..\\a.jpg", true, kOutside, L"C:\\..\\..\\a.jpg", L"..\\", L"..\\a.jpg"},
        {L"C:\\prog", L"D:\\x\\..\\y\\a.jpg", true, kAbsolute, L"D:\\x\\..\\y\\a.jpg", L"", L"D:\\y\\a.jpg"},
        {L"C:\\prog", L"C:\\prog\\..", true, kOutside, L"C:\\prog\\..\\", L"..\\", L"..\\"},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, DotsInTheBaseAreResolvedFirst)
{
    const Case cases[] = {
        {L"C:\\prog\\.", L"..\\a.jpg", true, kOutside, L"C:\\a.jpg", L"..\\", L"..\\a.jpg"},
        {L"C:\\prog\\x\\..", L"..\\a.jpg", true, kOutside, L"C:\\a.jpg", L"..\\", L"..\\a.jpg"},
        {L"C:\\prog\\x\\..", L"C:\\prog\\a.jpg", true, kInside, L"C:\\prog\\a.jpg", L"", L"a.jpg"},
        {L"C:\\..\\prog", L"a.jpg", true, kInside, L"C:\\prog\\a.jpg", L"", L"a.jpg"},
        // A relative base that starts above its own folder cannot lose that
        // "..": climbing further would need one more.
        {L"..\\x", L"..\\a.jpg", true, kOutside, L"..\\a.jpg", L"..\\", L"..\\a.jpg"},
        {L"..\\x", L"..\\..\\a.jpg", false},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

// The full path the system makes of a path in a current folder of its own:
// an absolute path stays where it is, a relative one goes below the folder.
std::wstring InCurrentFolder(const std::wstring& path)
{
    const bool onDrive = path.size() >= 2 && path[1] == L':';
    const std::wstring whole = onDrive ? path : L"C:\\current\\a\\b\\c\\" + path;
    wchar_t full[1024];
    const DWORD length = ::GetFullPathNameW(whole.c_str(), 1024, full, nullptr);
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, 1024u);
    std::wstring result(full, length);
    if (!result.empty() && result.back() != L'\\')
        result += L'\\';
    return result;
}

// Resolved against one current folder, the base followed by the relative
// path names what the absolute path names.
void ExpectRelativePathLeadsToTheTarget(const wchar_t* base, const wchar_t* target)
{
    SCOPED_TRACE(testing::Message() << "base '" << base << "' target '" << target << "'");
    CRelativePath path(target, base);
    ASSERT_TRUE(path.IsValid());
    CString absolute;
    path.GetAbsolutePath(absolute);
    CString relative;
    path.GetRelativePath(relative);
    std::wstring throughBase = base;
    if (!throughBase.empty() && throughBase.back() != L'\\')
        throughBase += L'\\';
    throughBase += Text(relative);
    if (path.GetRelation() == kAbsolute)
        EXPECT_EQ(InCurrentFolder(Text(relative)), InCurrentFolder(Text(absolute)));
    else
        EXPECT_EQ(InCurrentFolder(throughBase), InCurrentFolder(Text(absolute)));
}

TEST(RelativePathTest, RelativeTargetsOfARelativeBase)
{
    // A relative target lies relative to the base whether or not the base
    // names a drive; without one, the base and the absolute path are both
    // relative to the same current folder, and the relative path is the
    // target as written.
    const Case cases[] = {
        {L"y\\", L"y\\a.jpg", true, kInside, L"y\\y\\a.jpg", L"y\\", L"y\\a.jpg"},
        {L"y", L"y\\a.jpg", true, kInside, L"y\\y\\a.jpg", L"y\\", L"y\\a.jpg"},
        {L"y", L"a.jpg", true, kInside, L"y\\a.jpg", L"", L"a.jpg"},
        {L"y", L"y\\", true, kInside, L"y\\y\\", L"y\\", L"y\\"},
        {L"y", L"y", true, kInside, L"y\\y", L"", L"y"},
        {L"a\\b", L"a\\c.jpg", true, kInside, L"a\\b\\a\\c.jpg", L"a\\", L"a\\c.jpg"},
        {L"a\\b", L"a\\b\\c.jpg", true, kInside, L"a\\b\\a\\b\\c.jpg", L"a\\b\\", L"a\\b\\c.jpg"},
        {L"a\\b", L"..\\c.jpg", true, kOutside, L"a\\c.jpg", L"..\\", L"..\\c.jpg"},
        {L"a\\b", L"..\\b\\c.jpg", true, kOutside, L"a\\b\\c.jpg", L"..\\b\\", L"..\\b\\c.jpg"},
        {L"a\\b", L"..\\..\\c.jpg", true, kOutside, L"c.jpg", L"..\\..\\", L"..\\..\\c.jpg"},
        {L"a\\b", L"..\\..\\..\\c.jpg", false},
        {L"a/b/", L"a/c.jpg", true, kInside, L"a\\b\\a\\c.jpg", L"a\\", L"a\\c.jpg"},
        {L".\\y", L"y\\a.jpg", true, kInside, L"y\\y\\a.jpg", L"y\\", L"y\\a.jpg"},
        {L"y\\..\\z", L"z\\a.jpg", true, kInside, L"z\\z\\a.jpg", L"z\\", L"z\\a.jpg"},
        {L"..\\x", L"x\\a.jpg", true, kInside, L"..\\x\\x\\a.jpg", L"x\\", L"x\\a.jpg"},
        {L"..\\x", L"..\\x\\a.jpg", true, kOutside, L"..\\x\\a.jpg", L"..\\x\\", L"..\\x\\a.jpg"},
        {L"y", L"Y\\a.jpg", true, kInside, L"y\\Y\\a.jpg", L"Y\\", L"Y\\a.jpg"},
        // A target on a drive is still related by its components.
        {L"y", L"D:\\y\\a.jpg", true, kAbsolute, L"D:\\y\\a.jpg", L"", L"D:\\y\\a.jpg"},
    };
    for (const Case& c : cases) {
        ExpectResult(c);
        if (c.valid)
            ExpectRelativePathLeadsToTheTarget(c.base, c.target);
    }

    // The same holds for a base on a drive and for no base at all.
    const wchar_t* const kOthers[][2] = {
        {L"C:\\prog", L"y\\a.jpg"},
        {L"C:\\prog", L"prog\\a.jpg"},
        {L"C:\\prog\\x", L"..\\a\\b.jpg"},
        {L"C:\\prog", L"C:\\prog\\sub\\a.jpg"},
        {L"C:\\prog\\x", L"C:\\pics\\a.jpg"},
        {L"", L"y\\a.jpg"},
        {L"", L"a\\..\\b.jpg"},
        {L"C:\\prog", L"D:\\x\\a.jpg"},
    };
    for (const auto& other : kOthers)
        ExpectRelativePathLeadsToTheTarget(other[0], other[1]);
}

TEST(RelativePathTest, SlashesSeparateComponentsToo)
{
    const Case cases[] = {
        {L"C:\\prog", L"sub/a.jpg", true, kInside, L"C:\\prog\\sub\\a.jpg", L"sub\\", L"sub\\a.jpg"},
        {L"C:/prog/", L"../x/y.jpg", true, kOutside, L"C:\\x\\y.jpg", L"..\\x\\", L"..\\x\\y.jpg"},
        {L"C:\\prog", L"C:/prog/sub\\a.jpg", true, kInside, L"C:\\prog\\sub\\a.jpg", L"sub\\", L"sub\\a.jpg"},
        {L"C:\\prog", L"C:/a//b.jpg", false},
        {L"C:\\prog", L"sub\\/a.jpg", false},
        {L"C:\\prog", L"//server/share/a.jpg", false},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, EmptyComponentsAndDriveRelativePathsAreRefused)
{
    const Case cases[] = {
        {L"C:\\prog", L"\\a.jpg", false},
        {L"C:\\prog", L"\\\\?\\C:\\a.jpg", false},
        {L"C:\\prog", L"sub\\\\a.jpg", false},
        {L"\\\\server\\share", L"a.jpg", false},
        {L"\\prog", L"a.jpg", false},
        {L"C:\\a\\\\b", L"a.jpg", false},
        {L"\\\\?\\C:\\prog", L"a.jpg", false},
        // The current folder of drive C, not its root.
        {L"C:\\prog", L"C:a.jpg", false},
        {L"C:\\prog", L"C:", false},
        {L"C:\\prog", L"C:..\\a.jpg", false},
        {L"C:prog", L"a.jpg", false},
        {L"", L"..\\a.jpg", false},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, EmptyAndNullInputs)
{
    const Case cases[] = {
        {L"", L"", true, kInside, L"", L"", L""},
        {L"", L"a.jpg", true, kInside, L"a.jpg", L"", L"a.jpg"},
        {L"", L"a\\b.jpg", true, kInside, L"a\\b.jpg", L"a\\", L"a\\b.jpg"},
        {nullptr, L"a.jpg", true, kInside, L"a.jpg", L"", L"a.jpg"},
        {L"C:\\prog", nullptr, true, kInside, L"C:\\prog\\", L"", L""},
    };
    for (const Case& c : cases)
        ExpectResult(c);
}

TEST(RelativePathTest, FolderAndFileNameAccessors)
{
    CRelativePath path(L"..\\x\\..\\y\\photo.jpg", L"C:\\prog\\bin");
    ASSERT_TRUE(path.IsValid());
    EXPECT_EQ(Text(path.GetFileName()), L"photo.jpg");
    CString folder;
    path.GetAbsoluteFolder(folder);
    EXPECT_EQ(Text(folder), L"C:\\prog\\y\\");

    CRelativePath dotDot(L"sub\\..", L"C:\\prog");
    EXPECT_EQ(Text(dotDot.GetFileName()), L"");
}

// Nothing limits paths to MAX_PATH: a base and targets of several hundred
// characters, relative and on the drive.
TEST(RelativePathTest, PathsLongerThanMaxPath)
{
    std::wstring base = L"C:";
    for (int i = 0; i < 40; ++i)
        base += L"\\folder_" + std::to_wstring(1000 + i);
    ASSERT_GT(base.size(), 400u);
    const std::wstring name = L"picture_with_a_rather_long_name_" + std::wstring(120, L'x') + L".jpg";

    std::wstring deep = L"sub";
    for (int i = 0; i < 20; ++i)
        deep += L"\\level_" + std::to_wstring(i);
    deep += L"\\";

    {
        CRelativePath path((deep + name).c_str(), base.c_str());
        ASSERT_TRUE(path.IsValid());
        EXPECT_EQ(path.GetRelation(), kInside);
        CString text;
        path.GetAbsolutePath(text);
        EXPECT_EQ(Text(text), base + L"\\" + deep + name);
        path.GetRelativePath(text);
        EXPECT_EQ(Text(text), deep + name);
    }
    {
        // Up 39 levels, down again into a long folder.
        std::wstring target;
        for (int i = 0; i < 39; ++i)
            target += L"..\\";
        target += deep + name;
        CRelativePath path(target.c_str(), base.c_str());
        ASSERT_TRUE(path.IsValid());
        EXPECT_EQ(path.GetRelation(), kOutside);
        CString text;
        path.GetAbsolutePath(text);
        EXPECT_EQ(Text(text), L"C:\\folder_1000\\" + deep + name);
    }
    {
        // The same long folder written on the drive relates back to the base.
        std::wstring target = base + L"\\" + deep + name;
        CRelativePath path(target.c_str(), base.c_str());
        ASSERT_TRUE(path.IsValid());
        EXPECT_EQ(path.GetRelation(), kInside);
        CString text;
        path.GetRelativePath(text);
        EXPECT_EQ(Text(text), deep + name);
        path.GetAbsolutePath(text);
        EXPECT_EQ(Text(text), target);
    }
    {
        std::wstring target;
        for (int i = 0; i < 42; ++i)
            target += L"..\\";
        CRelativePath path((target + name).c_str(), base.c_str());
        EXPECT_FALSE(path.IsValid());
    }
}

} // namespace
