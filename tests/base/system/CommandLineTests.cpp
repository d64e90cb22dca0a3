#include "base/core/Platform.h"

#include "base/system/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::wstring>;
using Entries = std::vector<std::pair<std::wstring, Values>>;

// A writable argument vector, as the program gets it: element 0 is the
// program path, then the given arguments.
class CArguments
{
public:
    CArguments(std::initializer_list<const wchar_t*> arguments)
    {
        m_texts.emplace_back(L"C:\\Program Files\\Pixavon\\Pixavon.exe");
        for (const wchar_t* argument : arguments)
            m_texts.emplace_back(argument);
        for (std::wstring& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(m_texts.size()); }
    wchar_t** Vector() { return m_pointers.data(); }
    const std::wstring& operator[](size_t index) const { return m_texts[index]; }

private:
    std::vector<std::wstring> m_texts;
    std::vector<wchar_t*> m_pointers;
};

Values ValuesOf(const CCommandLine& commandLine, const wchar_t* name)
{
    Values values;
    int count = commandLine.GetValueCount(name);
    for (int i = 0; i < count; ++i) {
        CString value;
        EXPECT_TRUE(commandLine.GetValue(name, i, value));
        values.emplace_back(value.GetText());
    }
    return values;
}

// The map holds exactly these entries: each is found with its values, and
// the number of keys (the parse result) leaves room for no others.
void ExpectEntries(const CCommandLine& commandLine, int parsed, const Entries& expected)
{
    EXPECT_EQ(parsed, static_cast<int>(expected.size()));
    for (const auto& [name, values] : expected) {
        SCOPED_TRACE(testing::Message() << "key \"" << name << '"');
        EXPECT_TRUE(commandLine.HasSwitch(name.c_str()));
        EXPECT_EQ(ValuesOf(commandLine, name.c_str()), values);
    }
}

TEST(CommandLineTest, IsSwitchFollowsTheGrammar)
{
    struct Case
    {
        const wchar_t* text;
        bool expected;
    } cases[] = {
        {nullptr, false},
        {L"", false},
        {L"/", false},
        {L"-", false},
        {L"a", false},
        {L"/o", true},
        {L"/5", true},
        {L"//", true},
        {L"-w", true},
        {L"-W", true},
        {L"--", true},
        {L"-.", true},
        {L"-x5", true},
        {L"-0", false},
        {L"-9", false},
        {L"-5x", false},
        {L"x/o", false},
        {L" /o", false},
        {L"clipboard:///", false},
        // Only 0 to 9 make a number: an Arabic-Indic digit after the minus
        // sign is a switch character like any other.
        {L"-\x0663", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << (c.text != nullptr ? c.text : L"(null)") << '"');
        EXPECT_EQ(CCommandLine::IsSwitch(c.text), c.expected);
    }
}

TEST(CommandLineTest, ParseBuildsTheSwitchMap)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const wchar_t*> arguments;
        Entries expected;
    } cases[] = {
        {"program path only", {}, {}},
        {"one value per switch, switches without values",
         {L"/o", L"clipboard:///", L"/z", L"/h"},
         {{L"/o", {L"clipboard:///"}}, {L"/z", {}}, {L"/h", {}}}},
        {"values before any switch go to the empty key", {L"a.jpg", L"B.PNG"}, {{L"", {L"a.jpg", L"B.PNG"}}}},
        {"plain values after a switch", {L"/o", L"a", L"b"}, {{L"/o", {L"a", L"b"}}}},
        {"a repeated switch drops its value", {L"/o", L"a", L"/o", L"b"}, {{L"/o", {L"a"}}}},
        {"later plain values still go to the repeated switch",
         {L"/o", L"a", L"/o", L"b", L"c"},
         {{L"/o", {L"a", L"c"}}}},
        {"upper-case switch stored lower-case", {L"-W"}, {{L"-w", {}}}},
        {"the same switch in two cases is one key", {L"-w", L"-W"}, {{L"-w", {}}}},
        {"switch lower-cased, value keeps its case",
         {L"/Path", L"C:\\My Pictures\\A.JPG"},
         {{L"/path", {L"C:\\My Pictures\\A.JPG"}}}},
        {"a minus sign and a digit is a value", {L"/o", L"-5"}, {{L"/o", {L"-5"}}}},
        {"a number before any switch", {L"-5", L"-0.5"}, {{L"", {L"-5", L"-0.5"}}}},
        {"single slash and minus are values", {L"-", L"/"}, {{L"", {L"-", L"/"}}}},
        {"switch followed by switch", {L"/a", L"/b", L"v"}, {{L"/a", {}}, {L"/b", {L"v"}}}},
        {"values, switches and values",
         {L"x", L"/s", L"y", L"z", L"/t"},
         {{L"", {L"x"}}, {L"/s", {L"y", L"z"}}, {L"/t", {}}}},
        {"an empty argument is a value", {L"", L"/a", L""}, {{L"", {L""}}, {L"/a", {L""}}}},
        {"letters beyond A to Z keep their case", {L"-\x00C4X"}, {{L"-\x00C4x", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArguments arguments(c.arguments);
        CCommandLine commandLine;
        int parsed = commandLine.Parse(arguments.Count(), arguments.Vector());
        ExpectEntries(commandLine, parsed, c.expected);
    }
}

TEST(CommandLineTest, ParseLowerCasesSwitchesInTheVectorItself)
{
    CArguments arguments({L"/O", L"C:\\Photos\\IMG.JPG", L"-ReCent", L"Mixed", L"-5"});
    CCommandLine commandLine;
    ASSERT_EQ(commandLine.Parse(arguments.Count(), arguments.Vector()), 2);
    EXPECT_EQ(arguments[0], L"C:\\Program Files\\Pixavon\\Pixavon.exe");
    EXPECT_EQ(arguments[1], L"/o");
    EXPECT_EQ(arguments[2], L"C:\\Photos\\IMG.JPG");
    EXPECT_EQ(arguments[3], L"-recent");
    EXPECT_EQ(arguments[4], L"Mixed");
    EXPECT_EQ(arguments[5], L"-5");
    EXPECT_EQ(ValuesOf(commandLine, L"-recent"), (Values{L"Mixed", L"-5"}));
}

TEST(CommandLineTest, ParseLowerCasesSwitchesOfAnyLength)
{
    // Far longer than any path buffer and than 16-bit lengths.
    std::wstring longSwitch = L"/" + std::wstring(100000, L'Q');
    CArguments arguments({longSwitch.c_str(), L"Value"});
    CCommandLine commandLine;
    ASSERT_EQ(commandLine.Parse(arguments.Count(), arguments.Vector()), 1);
    std::wstring lowered = L"/" + std::wstring(100000, L'q');
    EXPECT_EQ(arguments[1], lowered);
    EXPECT_EQ(ValuesOf(commandLine, lowered.c_str()), (Values{L"Value"}));
}

TEST(CommandLineTest, ParseHandlesDegenerateVectors)
{
    CArguments seed({L"/a", L"b"});
    struct Case
    {
        const char* what;
        int count;
        bool nullVector;
    } cases[] = {
        {"count 1", 1, false},
        {"count 0", 0, false},
        {"negative count", -3, false},
        {"null vector", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCommandLine commandLine;
        ASSERT_EQ(commandLine.Parse(seed.Count(), seed.Vector()), 1);
        EXPECT_EQ(commandLine.Parse(c.count, c.nullVector ? nullptr : seed.Vector()), 0);
        EXPECT_FALSE(commandLine.HasSwitch(L"/a"));
        EXPECT_EQ(commandLine.GetValueCount(L""), -1);
    }

    // A null element is skipped, not read.
    wchar_t program[] = L"p.exe";
    wchar_t option[] = L"/O";
    wchar_t value[] = L"v";
    wchar_t* vector[] = {program, option, nullptr, value};
    CCommandLine commandLine;
    ExpectEntries(commandLine, commandLine.Parse(4, vector), {{L"/o", {L"v"}}});
}

TEST(CommandLineTest, SecondParseReplacesEverything)
{
    CCommandLine commandLine;
    CArguments first({L"/o", L"a", L"loose"});
    ASSERT_EQ(commandLine.Parse(first.Count(), first.Vector()), 1);
    CArguments second({L"x", L"/z"});
    ExpectEntries(commandLine, commandLine.Parse(second.Count(), second.Vector()),
                  {{L"", {L"x"}}, {L"/z", {}}});
    EXPECT_FALSE(commandLine.HasSwitch(L"/o"));
}

TEST(CommandLineTest, LookupsAreExactAndBounded)
{
    CArguments arguments({L"/O", L"first", L"second", L"/h"});
    CCommandLine commandLine;
    ASSERT_EQ(commandLine.Parse(arguments.Count(), arguments.Vector()), 2);

    EXPECT_TRUE(commandLine.HasSwitch(L"/o"));
    EXPECT_FALSE(commandLine.HasSwitch(L"/O")); // lookups are case-sensitive
    EXPECT_FALSE(commandLine.HasSwitch(L"o"));
    EXPECT_FALSE(commandLine.HasSwitch(L""));
    EXPECT_FALSE(commandLine.HasSwitch(nullptr));
    EXPECT_TRUE(commandLine.HasSwitch(L"/h"));
    EXPECT_EQ(commandLine.GetValueCount(L"/h"), 0);
    EXPECT_EQ(commandLine.GetValueCount(L"/o"), 2);
    EXPECT_EQ(commandLine.GetValueCount(L"/absent"), -1);
    EXPECT_EQ(commandLine.GetValueCount(nullptr), -1);

    struct Case
    {
        const wchar_t* name;
        int index;
        bool found;
        const wchar_t* expected;
    } cases[] = {
        {L"/o", 0, true, L"first"},        {L"/o", 1, true, L"second"},     {L"/o", 2, false, L"untouched"},
        {L"/o", -1, false, L"untouched"},  {L"/h", 0, false, L"untouched"}, {L"/x", 0, false, L"untouched"},
        {nullptr, 0, false, L"untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.name != nullptr ? c.name : L"(null)") << ' ' << c.index);
        CString value(L"untouched");
        EXPECT_EQ(commandLine.GetValue(c.name, c.index, value), c.found);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(commandLine.GetValueOr(c.name, c.index, L"fallback"), c.found ? c.expected : L"fallback");
        EXPECT_EQ(commandLine.GetValueOr(c.name, c.index), c.found ? c.expected : L"");
    }
}

TEST(CommandLineTest, ParseCommandLineSplitsLikeTheSystem)
{
    struct Case
    {
        const char* what;
        const wchar_t* commandLine;
        Entries expected;
    } cases[] = {
        {"program path only", L"pixavon.exe", {}},
        {"trailing blanks", L"pixavon.exe   \t ", {}},
        {"quoted program path with blanks, quoted file",
         L"\"C:\\Program Files\\Pixavon\\pixavon.exe\" \"D:\\My Photos\\x y.png\" e.jpg",
         {{L"", {L"D:\\My Photos\\x y.png", L"e.jpg"}}}},
        {"clipboard URI and switches",
         L"pixavon.exe /O clipboard:/// /z /H",
         {{L"/o", {L"clipboard:///"}}, {L"/z", {}}, {L"/h", {}}}},
        {"quoted icon URI with a blank and an index",
         L"pixavon.exe /o \"icon:///c:\\a b\\x.ico?3\"",
         {{L"/o", {L"icon:///c:\\a b\\x.ico?3"}}}},
        {"quotes inside an argument join its pieces",
         L"pixavon.exe /o C:\\My\" \"Pictures\\a.jpg",
         {{L"/o", {L"C:\\My Pictures\\a.jpg"}}}},
        {"escaped quotes", L"pixavon.exe /t \"say \\\"hi\\\"\"", {{L"/t", {L"say \"hi\""}}}},
        {"a quoted switch is still a switch", L"pixavon.exe \"/S\" v", {{L"/s", {L"v"}}}},
        {"an empty quoted argument is a value", L"pixavon.exe /o \"\" /z", {{L"/o", {L""}}, {L"/z", {}}}},
        // Unbalanced quotes: an open quote runs to the end of the text.
        {"unclosed quote in a value",
         L"pixavon.exe /o \"C:\\a b\\c.jpg /z",
         {{L"/o", {L"C:\\a b\\c.jpg /z"}}}},
        {"a lone quote at the end", L"pixavon.exe /o \"", {{L"/o", {L""}}}},
        {"unclosed quote in the program path swallows everything",
         L"\"C:\\Program Files\\pixavon.exe /o x",
         {}},
        {"stray closing quote", L"pixavon.exe a\" b", {{L"", {L"a b"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCommandLine commandLine;
        ExpectEntries(commandLine, commandLine.ParseCommandLine(c.commandLine), c.expected);
    }
}

TEST(CommandLineTest, ParseCommandLineRefusesWhatNoProcessCanHave)
{
    CCommandLine commandLine;
    const std::wstring prefix = L"pixavon.exe /o ";

    // The longest command line the system passes still parses in full.
    std::wstring longest = prefix + std::wstring(CCommandLine::kMaxCommandLineLength - prefix.size(), L'v');
    ASSERT_EQ(longest.size(), CCommandLine::kMaxCommandLineLength);
    ASSERT_EQ(commandLine.ParseCommandLine(longest.c_str()), 1);
    EXPECT_EQ(commandLine.GetValueOr(L"/o", 0).GetLength(),
              CCommandLine::kMaxCommandLineLength - prefix.size());

    // One character more, or far more, is refused and leaves the map empty.
    for (size_t extra : {size_t{1}, size_t{1} << 20}) {
        SCOPED_TRACE(extra);
        std::wstring tooLong = longest + std::wstring(extra, L'"');
        ASSERT_EQ(commandLine.ParseCommandLine(longest.c_str()), 1);
        EXPECT_EQ(commandLine.ParseCommandLine(tooLong.c_str()), -1);
        EXPECT_FALSE(commandLine.HasSwitch(L"/o"));
    }

    ASSERT_EQ(commandLine.ParseCommandLine(longest.c_str()), 1);
    EXPECT_EQ(commandLine.ParseCommandLine(nullptr), -1);
    EXPECT_FALSE(commandLine.HasSwitch(L"/o"));
    // Empty: CommandLineToArgvW would answer this process's own path.
    EXPECT_EQ(commandLine.ParseCommandLine(L""), 0);
}

TEST(CommandLineTest, ParseCommandLineTakesManyArguments)
{
    // A command line at the limit made of one-letter arguments: about 16000
    // values, all in order.
    std::wstring text = L"p.exe /v";
    size_t count = 0;
    while (text.size() + 2 <= CCommandLine::kMaxCommandLineLength) {
        text += (count % 2 == 0) ? L" a" : L" b";
        ++count;
    }
    CCommandLine commandLine;
    ASSERT_EQ(commandLine.ParseCommandLine(text.c_str()), 1);
    ASSERT_EQ(commandLine.GetValueCount(L"/v"), static_cast<int>(count));
    EXPECT_EQ(commandLine.GetValueOr(L"/v", 0), L"a");
    EXPECT_EQ(commandLine.GetValueOr(L"/v", static_cast<int>(count) - 1), count % 2 == 0 ? L"b" : L"a");
}

TEST(CommandLineTest, ParseCommandLineSurvivesQuoteAndBackslashSoup)
{
    // Texts made of the characters that drive the splitting rules, in a
    // fixed pseudo-random order: every one splits and parses cleanly, and
    // every value read back lies inside the text it came from.
    const wchar_t alphabet[] = L"\"\\ \t/-aA5:";
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 2000; ++round) {
        std::wstring text = L"p.exe ";
        size_t length = next() % 200;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[next() % (sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
        SCOPED_TRACE(testing::Message() << "text: " << text);
        CCommandLine commandLine;
        int keys = commandLine.ParseCommandLine(text.c_str());
        ASSERT_GE(keys, 0);
        ASSERT_LE(keys, static_cast<int>(length));
        for (const wchar_t* name : {L"", L"/a", L"-a", L"/"}) {
            for (int i = 0; i < commandLine.GetValueCount(name); ++i)
                ASSERT_LE(commandLine.GetValueOr(name, i).GetLength(), length);
        }
    }
}

} // namespace
