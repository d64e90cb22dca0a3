#include "base/core/Platform.h"

#include "base/text/RenamingTemplate.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using CTemplate = CRenamingTemplate::CTemplate;

std::wstring Evaluate(CTemplate& pattern, const CGroupReferencer* referencer = nullptr)
{
    CString text;
    EXPECT_TRUE(pattern.Evaluate(referencer, text)) << pattern.GetText().GetText();
    return text.GetText();
}

// True when text has exactly the shape of form, where '9' stands for any
// digit 0-9 and every other character for itself.
bool HasShape(const std::wstring& text, const std::wstring& form)
{
    if (text.size() != form.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (form[i] == L'9' ? !(text[i] >= L'0' && text[i] <= L'9') : text[i] != form[i])
            return false;
    }
    return true;
}

// A referencer with fixed groups.
class CFixedGroups : public CGroupReferencer
{
public:
    explicit CFixedGroups(std::vector<std::wstring> groups) : m_groups(std::move(groups)) {}
    bool GetGroup(int index, CString& text) const override
    {
        if (index < 0 || static_cast<size_t>(index) >= m_groups.size())
            return false;
        text = m_groups[static_cast<size_t>(index)].c_str();
        return true;
    }

private:
    std::vector<std::wstring> m_groups;
};

// The batch-rename set-up: pattern '<&>_<*>-<#>.jpg', name template
// '<@3>-<@1:uppercase>', extension kept.
void SetUpGroupRename(CRenamingTemplate& rename)
{
    ASSERT_TRUE(rename.m_pattern.SetPattern(L"<&>_<*>-<#>.jpg"));
    ASSERT_TRUE(rename.m_nameTemplate.SetPattern(L"<@3>-<@1:uppercase>"));
    ASSERT_TRUE(rename.IsValid());
}

TEST(RenamingTemplate, TemplateGrammarTable)
{
    struct Case
    {
        const wchar_t* text;
        bool valid;
    };
    const Case cases[] = {
        {L"abc_<###>", true},
        {L"<##:98>", true},
        {L"<###:>", true},
        {L"<###:5x>", false},
        {L"<##a>", false},
        {L"<#:2147483647>", true},
        {L"<#:2147483648>", false}, // no 32-bit start value
        {L"<##:-1>", false},        // below 0 only through an offset
        {L"<#:\xFF11>", false},     // a full-width digit, which _wtoi would read as nothing
        {L"<@1>", true},
        {L"<@1:UpperCase>", true},
        {L"<@2:lowercase>", true},
        {L"<@1:>", true},
        {L"<@0>", false},
        {L"<@>", false},
        {L"<@1x>", false},
        {L"<@1:title>", false},
        {L"<@99999999999>", false},
        {L"<$DATE>", true},
        {L"<$date:%Y-%m-%d>", true},
        {L"<$foo>", true}, // names are checked when evaluated
        {L"<$>", false},
        {L"<$:x>", false},
        {L"plain text", true},
        {L"a>b", true},
        {L"", false},
        {L"<", false},
        {L"a<b", false},
        {L"<>", false},
        {L"<x>", false},
        {L"<@1><#>", true},
        {L"<@*>", true},
        {L"<@*:Lowercase>", true},
        {L"<@.:Uppercase>", true},
        {L"<@*x>", false},
        {L"<@.:title>", false},
        {L"<@*1>", false},
    };
    for (const Case& c : cases) {
        CTemplate pattern;
        EXPECT_EQ(pattern.SetPattern(c.text), c.valid) << c.text;
        EXPECT_EQ(pattern.IsValid(), c.valid) << c.text;
        EXPECT_EQ(std::wstring(pattern.GetText().GetText()), c.text) << c.text;
    }

    CTemplate text;
    ASSERT_TRUE(text.SetPattern(L"a>b>"));
    EXPECT_EQ(Evaluate(text), L"a>b>");

    CTemplate emptyAllowed(true);
    EXPECT_TRUE(emptyAllowed.SetPattern(L""));
    EXPECT_EQ(Evaluate(emptyAllowed), L"");

    CTemplate references;
    ASSERT_TRUE(references.SetPattern(L"x<@2>"));
    EXPECT_TRUE(references.HasReferences());
    EXPECT_FALSE(references.SetPattern(L"x<@2><@0>"));
    EXPECT_FALSE(references.HasReferences());
    ASSERT_TRUE(references.SetPattern(L"x<#>"));
    EXPECT_FALSE(references.HasReferences());
}

TEST(RenamingTemplate, SerialNumbersCountAndStartAgain)
{
    CTemplate pattern;
    ASSERT_TRUE(pattern.SetPattern(L"abc_<###>"));
    EXPECT_EQ(Evaluate(pattern), L"abc_001");
    EXPECT_EQ(Evaluate(pattern), L"abc_002");
    EXPECT_EQ(pattern.GetSerialCount(), 2);
    pattern.Reset();
    EXPECT_EQ(Evaluate(pattern), L"abc_001");

    ASSERT_TRUE(pattern.SetPattern(L"<##:98>"));
    EXPECT_EQ(Evaluate(pattern), L"98");
    EXPECT_EQ(Evaluate(pattern), L"99");
    EXPECT_EQ(Evaluate(pattern), L"100"); // never cut to the digit count

    ASSERT_TRUE(pattern.SetPattern(L"<###:>"));
    EXPECT_EQ(Evaluate(pattern), L"001");

    // Each serial number has its own counter.
    ASSERT_TRUE(pattern.SetPattern(L"<#>-<###:10>"));
    EXPECT_EQ(Evaluate(pattern), L"1-010");
    EXPECT_EQ(Evaluate(pattern), L"2-011");
    pattern.SetSerialOffset(5);
    EXPECT_EQ(pattern.GetSerialCount(), 5);
    EXPECT_EQ(Evaluate(pattern), L"6-015");

    CTemplate none;
    ASSERT_TRUE(none.SetPattern(L"plain"));
    EXPECT_EQ(none.GetSerialCount(), 0);
    EXPECT_EQ(Evaluate(none), L"plain");
}

TEST(RenamingTemplate, SerialOffsetTable)
{
    // An offset moves every counter to its start value plus the offset, below
    // the start too (a batch renamed backwards from a later number). Negative
    // numbers are padded as "%0*d" pads them: the sign counts towards the
    // digit count, and the count goes up through zero without a gap or a
    // repeat.
    struct Case
    {
        const wchar_t* text;
        int offset;
        int count;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {L"<#>-<###:10>", 5, 5, {L"6-015", L"7-016"}},
        {L"<#>-<###:10>", 0, 0, {L"1-010", L"2-011"}},
        {L"<###>", -1, -1, {L"000", L"001", L"002"}},
        {L"<###>", -3, -3, {L"-02", L"-01", L"000", L"001"}},
        {L"<#>", -3, -3, {L"-2", L"-1", L"0", L"1"}},
        {L"x<#####:5>", -16, -16, {L"x-0011", L"x-0010"}},
        {L"<#:0>", INT_MIN, INT_MIN, {L"-2147483648", L"-2147483647"}},
        {L"<#:2147483647>", INT_MIN, INT_MIN, {L"-1", L"0", L"1"}},
        {L"<#>-<###:10>", -12, -12, {L"-11--02", L"-10--01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).c_str() << " " << c.offset);
        CTemplate pattern;
        ASSERT_TRUE(pattern.SetPattern(c.text));
        pattern.SetSerialOffset(c.offset);
        EXPECT_EQ(pattern.GetSerialCount(), c.count);
        for (const std::wstring& name : c.names)
            EXPECT_EQ(Evaluate(pattern), name);
        EXPECT_EQ(pattern.GetSerialCount(), c.count + static_cast<int>(c.names.size()));
        // Reset forgets the offset.
        pattern.Reset();
        EXPECT_EQ(pattern.GetSerialCount(), 0);
    }
}

TEST(RenamingTemplate, SerialNumberThatRunsOutFailsInsteadOfRepeating)
{
    CTemplate pattern;
    ASSERT_TRUE(pattern.SetPattern(L"n<#:2147483646>"));
    EXPECT_EQ(Evaluate(pattern), L"n2147483646");
    EXPECT_EQ(Evaluate(pattern), L"n2147483647");
    CString text;
    EXPECT_FALSE(pattern.Evaluate(nullptr, text));
    EXPECT_EQ(std::wstring(text.GetText()), L"n");
    pattern.Reset();
    EXPECT_EQ(Evaluate(pattern), L"n2147483646");
}

TEST(RenamingTemplate, CaptureTemplateKeepsItsStartTime)
{
    CTemplate pattern;
    pattern.SetSerialCharacter(L'0');
    ASSERT_TRUE(pattern.SetPattern(L"Clip-<$starttime>-<00>"));
    const std::wstring first = Evaluate(pattern);
    const std::wstring second = Evaluate(pattern);
    ASSERT_TRUE(HasShape(first, L"Clip-999999-01")) << first;
    ASSERT_TRUE(HasShape(second, L"Clip-999999-02")) << second;
    EXPECT_EQ(first.substr(0, 12), second.substr(0, 12));

    // With "0" as the serial character "#" starts no token.
    EXPECT_FALSE(pattern.SetPattern(L"<##>"));
}

TEST(RenamingTemplate, DateAndTimeVariables)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* shape;
    };
    // The format of year (and of the other single fields) is ignored.
    const Case cases[] = {
        {L"<$DATE>", L"99999999"},    {L"<$date:%Y-%m-%d>", L"9999-99-99"},
        {L"<$date:>", L"99999999"},   {L"<$time>", L"999999"},
        {L"<$time:%H.%M>", L"99.99"}, {L"<$year:%y>", L"9999"},
        {L"<$Month>", L"99"},         {L"<$day>", L"99"},
        {L"<$hour>", L"99"},          {L"<$minute>", L"99"},
        {L"<$second>", L"99"},        {L"<$starttime:%Y>", L"9999"},
        {L"<$date:%%%d%%>", L"%99%"},
    };
    for (const Case& c : cases) {
        CTemplate pattern;
        ASSERT_TRUE(pattern.SetPattern(c.text)) << c.text;
        const std::wstring value = Evaluate(pattern);
        EXPECT_TRUE(HasShape(value, c.shape)) << c.text << L" gave " << value;
    }

    // "#" drops the leading zero of the day.
    CTemplate day;
    ASSERT_TRUE(day.SetPattern(L"<$date:%#d>x"));
    const std::wstring value = Evaluate(day);
    EXPECT_TRUE(HasShape(value, L"9x") || HasShape(value, L"99x")) << value;
}

TEST(RenamingTemplate, EvaluationFailures)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* partial;
    };
    const Case cases[] = {
        {L"a<$foo>", L"a"},
        // Conversions the C run-time library does not know reach its
        // invalid-parameter handler, which ends the process.
        {L"a<$date:%Q>", L"a"},
        {L"a<$date:%>", L"a"},
        {L"a<$time:%E>", L"a"},
        {L"a<$starttime:%5d>", L"a"},
        // Too long for 127 characters.
        {L"a<$date:%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y>", L"a"},
        // A reference without anything to refer to.
        {L"x<#>-<@1>", L"x1-"},
        // The old name's parts, where there is no old name (a capture).
        {L"x<@*>", L"x"},
    };
    for (const Case& c : cases) {
        CTemplate pattern;
        ASSERT_TRUE(pattern.SetPattern(c.text)) << c.text;
        CString text(L"stale");
        EXPECT_FALSE(pattern.Evaluate(nullptr, text)) << c.text;
        EXPECT_EQ(std::wstring(text.GetText()), c.partial) << c.text;
    }
}

TEST(RenamingTemplate, ReferencesTakeGroupsAndChangeOnlyAsciiCase)
{
    const CFixedGroups groups({L"\x00C1"
                               L"bC",
                               L"x2z"});
    CTemplate pattern;
    ASSERT_TRUE(pattern.SetPattern(L"<@1:uppercase>_<@1:LOWERCASE>_<@1>_<@2>_<@3>."));
    // Group 3 does not exist and adds nothing.
    EXPECT_EQ(Evaluate(pattern, &groups), L"\x00C1"
                                          L"BC_\x00C1"
                                          L"bc_\x00C1"
                                          L"bC_x2z_.");
}

TEST(RenamingTemplate, MakeNewNameFromGroups)
{
    CRenamingTemplate rename;
    SetUpGroupRename(rename);
    CString name;
    ASSERT_TRUE(rename.MakeNewName(L"abc_x2z-001.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"001-ABC.jpg");

    // No match: skipped, the out text untouched.
    name = L"stale";
    EXPECT_FALSE(rename.MakeNewName(L"readme.txt", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"stale");

    // Not skipped: the references add nothing.
    rename.m_skipWhenNoMatch = false;
    ASSERT_TRUE(rename.MakeNewName(L"readme.txt", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"-.txt");
}

TEST(RenamingTemplate, MakeNewNameParts)
{
    CRenamingTemplate rename;
    CString name;

    // A new extension only.
    rename.m_changeName = false;
    rename.m_changeExtension = true;
    ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(L"png"));
    ASSERT_TRUE(rename.IsValid());
    ASSERT_TRUE(rename.MakeNewName(L"photo.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"photo.png");

    // An empty extension template: no extension and no dot.
    rename.m_changeName = true;
    ASSERT_TRUE(rename.m_nameTemplate.SetPattern(L"img<##>"));
    ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(L""));
    ASSERT_TRUE(rename.MakeNewName(L"photo.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"img01");

    // The old title with no extension; nothing at all gives no name.
    rename.m_changeName = false;
    ASSERT_TRUE(rename.MakeNewName(L"noextension", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"noextension");
    EXPECT_FALSE(rename.MakeNewName(L".", name));

    // The kept title and extension come from the file name of a path.
    rename.m_changeExtension = true;
    ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(L"<$date:%Y>"));
    ASSERT_TRUE(rename.MakeNewName(L"C:\\photos.2024\\holiday.jpg", name));
    EXPECT_TRUE(HasShape(name.GetText(), L"holiday.9999")) << name.GetText();

    // A template without tokens is copied as it is.
    rename.m_changeName = true;
    rename.m_changeExtension = false;
    ASSERT_TRUE(rename.m_nameTemplate.SetPattern(L"a)b"));
    ASSERT_TRUE(rename.MakeNewName(L"photo.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"a)b.jpg");
}

// The wizard's case entries change the old title or extension without a
// pattern, so a name that matches none is still renamed.
TEST(RenamingTemplate, MakeNewNameChangesTheCaseOfTheOldParts)
{
    struct Case
    {
        bool changeName;
        const wchar_t* name;
        bool changeExtension;
        const wchar_t* extension;
        const wchar_t* oldName;
        const wchar_t* newName;
    };
    const Case cases[] = {
        {false, L"", true, L"<@.:Uppercase>", L"photo.jpg", L"photo.JPG"},
        {true, L"<@*:Lowercase>", false, L"", L"My Photo.JPG", L"my photo.JPG"},
        {true, L"<@*:Uppercase>", true, L"<@.:Lowercase>", L"C:\\a.b\\Mixed.Case.PNG", L"MIXED.CASE.png"},
        {true, L"<@*>_<##>", false, L"", L"holiday.jpg", L"holiday_01.jpg"},
        {false, L"", true, L"<@.>", L"noextension", L"noextension"},
    };
    for (const Case& c : cases) {
        CRenamingTemplate rename;
        rename.m_changeName = c.changeName;
        rename.m_changeExtension = c.changeExtension;
        if (c.changeName) {
            ASSERT_TRUE(rename.m_nameTemplate.SetPattern(c.name)) << c.name;
        }
        if (c.changeExtension) {
            ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(c.extension)) << c.extension;
        }
        EXPECT_FALSE(rename.m_nameTemplate.HasReferences());
        ASSERT_TRUE(rename.IsValid());
        CString name;
        ASSERT_TRUE(rename.MakeNewName(c.oldName, name)) << c.oldName;
        EXPECT_EQ(std::wstring(name.GetText()), c.newName) << c.oldName;
    }

    // Beside a pattern's groups.
    CRenamingTemplate rename;
    ASSERT_TRUE(rename.m_pattern.SetPattern(L"<&>_<#>.<*>"));
    ASSERT_TRUE(rename.m_nameTemplate.SetPattern(L"<@2>-<@*:uppercase>"));
    CString name;
    ASSERT_TRUE(rename.MakeNewName(L"abc_12.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"12-ABC_12.jpg");
}

TEST(RenamingTemplate, MakeNewNameRefusesNamesWindowsCannotHold)
{
    // Each of these would make a name with a separator (the file would move
    // into another folder during a batch rename) or one Windows refuses.
    const wchar_t* templates[] = {
        L"<$date:%x>",       // "01/05/24"
        L"<$time:%H:%M:%S>", // ":" makes a stream name or a drive
        L"<$date:%c>",       // "/" and ":"
        L"a\\b",             // a folder
        L"a/b",
        L"a?b",
        L"a*b",
        L"a|b",
        L"a\"b",
        L"a\tb", // control characters
        L"a\x01z",
        L"..",   // the parent folder
        L"<@1>", // from a group that holds a separator
    };
    for (const wchar_t* text : templates) {
        CRenamingTemplate rename;
        rename.m_referenceOldName = true;
        rename.m_skipWhenNoMatch = false;
        ASSERT_TRUE(rename.m_pattern.SetPattern(L"<*>.jpg"));
        ASSERT_TRUE(rename.m_nameTemplate.SetPattern(text)) << text;
        rename.m_changeExtension = true;
        ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(L""));
        CString name(L"stale");
        EXPECT_FALSE(rename.MakeNewName(L"dir\\file.jpg", name)) << text;
        EXPECT_EQ(std::wstring(name.GetText()), L"stale") << text;
    }

    // The same through the extension.
    CRenamingTemplate rename;
    rename.m_changeName = false;
    rename.m_changeExtension = true;
    ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(L"<$date:%m/%d>"));
    CString name;
    EXPECT_FALSE(rename.MakeNewName(L"photo.jpg", name));
}

TEST(RenamingTemplate, IsValidTable)
{
    CRenamingTemplate rename;
    EXPECT_FALSE(rename.IsValid()); // the name template has no text yet
    ASSERT_TRUE(rename.m_nameTemplate.SetPattern(L"x<#>"));
    EXPECT_TRUE(rename.IsValid());

    // An empty name template is refused.
    EXPECT_FALSE(rename.m_nameTemplate.SetPattern(L""));
    EXPECT_FALSE(rename.IsValid());
    ASSERT_TRUE(rename.m_nameTemplate.SetPattern(L"x<#>"));

    rename.m_changeName = false;
    EXPECT_FALSE(rename.IsValid()); // nothing changes

    rename.m_changeExtension = true;
    EXPECT_FALSE(rename.IsValid()); // extension template not set
    ASSERT_TRUE(rename.m_extensionTemplate.SetPattern(L""));
    EXPECT_TRUE(rename.IsValid());

    rename.m_referenceOldName = true;
    EXPECT_FALSE(rename.IsValid()); // no pattern
    ASSERT_TRUE(rename.m_pattern.SetPattern(L"<*>"));
    EXPECT_TRUE(rename.IsValid());
}

TEST(RenamingTemplate, CopiesAreIndependent)
{
    CRenamingTemplate original;
    SetUpGroupRename(original);
    ASSERT_TRUE(original.m_nameTemplate.SetPattern(L"<@3>-<##>"));
    original.m_skipWhenNoMatch = false;
    ASSERT_TRUE(original.m_nameTemplate.GetContext().SetVariable(L"who", L"me"));

    CString name;
    ASSERT_TRUE(original.MakeNewName(L"abc_x-001.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"001-01.jpg");

    CRenamingTemplate copy;
    copy = original;
    EXPECT_FALSE(copy.m_skipWhenNoMatch);
    EXPECT_EQ(std::wstring(copy.m_pattern.GetPattern().GetText()), L"<&>_<*>-<#>.jpg");
    // The copy continues from the same counter, and neither advances the
    // other.
    ASSERT_TRUE(copy.MakeNewName(L"abc_x-002.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"002-02.jpg");
    ASSERT_TRUE(copy.MakeNewName(L"abc_x-003.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"003-03.jpg");
    ASSERT_TRUE(original.MakeNewName(L"abc_x-004.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"004-02.jpg");

    const CRenamingTemplate::CTemplateContext& context = copy.m_nameTemplate.GetContext();
    EXPECT_EQ(context.GetStartTime(), original.m_nameTemplate.GetContext().GetStartTime());
    CString value;
    ASSERT_TRUE(context.GetVariables().Lookup(CString(L"who"), value));
    EXPECT_EQ(std::wstring(value.GetText()), L"me");

    copy.Reset();
    ASSERT_TRUE(copy.MakeNewName(L"abc_x-005.jpg", name));
    EXPECT_EQ(std::wstring(name.GetText()), L"005-01.jpg");
}

TEST(RenamingTemplate, ContextVariables)
{
    CRenamingTemplate::CTemplateContext context;
    EXPECT_FALSE(context.SetVariable(L"", L"x"));
    EXPECT_FALSE(context.SetVariable(nullptr, L"x"));
    EXPECT_EQ(context.GetVariables().GetBucketCount(), 89u);
    EXPECT_EQ(context.GetVariables().GetThreshold(), 44u);
    EXPECT_TRUE(context.SetVariable(L"a", L"1"));
    EXPECT_TRUE(context.SetVariable(L"a", L"2"));
    EXPECT_EQ(context.GetVariables().GetCount(), 1u);
    for (int i = 0; i < 50; ++i) {
        CString name;
        name.Format(L"v%d", i);
        EXPECT_TRUE(context.SetVariable(name, L"x"));
    }
    EXPECT_EQ(context.GetVariables().GetBucketCount(), 178u);

    CRenamingTemplate::CTemplateContext copy;
    copy = context;
    EXPECT_EQ(copy.GetVariables().GetCount(), 51u);
    EXPECT_EQ(copy.GetVariables().GetBucketCount(), 178u);
    CString value;
    ASSERT_TRUE(copy.GetVariables().Lookup(CString(L"a"), value));
    EXPECT_EQ(std::wstring(value.GetText()), L"2");
}

} // namespace
