#include "base/core/Platform.h"

#include "base/text/WildcardGroupPattern.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

Texts Groups(const CWildcardGroupPattern& pattern)
{
    Texts groups;
    for (int i = 0; i < pattern.GetGroupCount(); ++i) {
        CString group;
        EXPECT_TRUE(pattern.GetGroup(i, group));
        groups.emplace_back(group.GetText());
    }
    return groups;
}

TEST(WildcardGroupPattern, MatchesAndGroupsTable)
{
    struct Case
    {
        const wchar_t* pattern;
        const wchar_t* name;
        bool matches;
        Texts groups;
    };
    const Case cases[] = {
        {L"<&>_<*>-<#>.jpg", L"abc_x2z-001.jpg", true, {L"abc", L"x2z", L"001"}},
        // The first 'b' leaves 'yb' unmatched, so <*> reaches the last one.
        {L"a<*>b", L"axbyb", true, {L"xby"}},
        {L"a<*>b", L"ab", true, {L""}},
        {L"a<*>b", L"axby", false, {}},
        {L"<*>.jpg", L"x.jpg.jpg", true, {L"x.jpg"}},
        {L"<*>_<#>", L"a_1_22", true, {L"a_1", L"22"}},
        {L"<*>", L"abc", true, {L"abc"}},
        {L"<*>", L"", true, {L""}},
        {L"<*>-<*>", L"a-b-c", true, {L"a", L"b-c"}},
        {L"<*><&>", L"ab", true, {L"", L"ab"}},
        {L"<*><&>.jpg", L"ab.jpg", true, {L"", L"ab"}},
        {L"<*><#>", L"ab12", true, {L"ab", L"12"}},
        {L"<*><#>", L"abc", false, {}},
        {L"<&>", L"abc1", false, {}},
        {L"<&>", L"abc", true, {L"abc"}},
        {L"<#>", L"", false, {}},
        {L"<&>x", L"x", true, {L""}},
        {L"<#><&>", L"ab", true, {L"", L"ab"}},
        {L"<&><#>", L"ab12cd", false, {}},
        {L"<&><#>", L"ab12", true, {L"ab", L"12"}},
        {L"<#><&>", L"12ab", true, {L"12", L"ab"}},
        // A class wildcard before a literal covers only its class.
        {L"<#>.jpg", L"12a.jpg", false, {}},
        {L"<#>.jpg", L"012.jpg", true, {L"012"}},
        {L"IMG_<#>", L"img_0001", true, {L"0001"}},
        {L"x<#>x", L"x1x2x", false, {}},
        {L"x<*>x", L"x1x2x", true, {L"1x2"}},
        {L"abc", L"abc", true, {}},
        {L"abc", L"abcd", false, {}},
        {L"a>b<*>", L"a>bc", true, {L"c"}},
        // Letters of every script count as letters.
        {L"<&>-<#>", L"\x4E2D\x6587-42", true, {L"\x4E2D\x6587", L"42"}},
        {L"<*>-<#>", L"photo-", false, {}},
    };
    for (const Case& c : cases) {
        CWildcardGroupPattern pattern;
        ASSERT_TRUE(pattern.SetPattern(c.pattern)) << c.pattern;
        EXPECT_EQ(pattern.Match(c.name, false), c.matches) << c.pattern << L" / " << c.name;
        EXPECT_EQ(Groups(pattern), c.groups) << c.pattern << L" / " << c.name;
    }
}

TEST(WildcardGroupPattern, CaseSensitivityAppliesToLiteralsOnly)
{
    CWildcardGroupPattern pattern;
    ASSERT_TRUE(pattern.SetPattern(L"IMG_<#>"));
    EXPECT_TRUE(pattern.Match(L"img_0001", false));
    EXPECT_EQ(Groups(pattern), Texts({L"0001"}));
    EXPECT_FALSE(pattern.Match(L"img_0001", true));
    EXPECT_TRUE(Groups(pattern).empty());
    EXPECT_TRUE(pattern.Match(L"IMG_0001", true));

    // Only A-Z and a-z fold together.
    ASSERT_TRUE(pattern.SetPattern(L"\x00E9<*>"));
    EXPECT_FALSE(pattern.Match(L"\x00C9t\x00E9", false));
    EXPECT_TRUE(pattern.Match(L"\x00E9t\x00E9", false));
}

TEST(WildcardGroupPattern, GrammarTable)
{
    struct Case
    {
        const wchar_t* pattern;
        bool accepted;
        int wildcards;
    };
    const Case cases[] = {
        {L"", false, 0},       {L"<>", false, 0},
        {L"<ab>", false, 0},   {L"<$>", false, 0},
        {L"<**>", false, 0},   {L"a<*", false, 0},
        {L"<*><*>", false, 0}, {L"<&><*>", false, 0},
        {L"<#><*>", false, 0}, {L"<&><&>", false, 0},
        {L"<#><#>", false, 0}, {L"a<", false, 0},
        {L"<a<*>", false, 0},  {L"<*><&>", true, 2},
        {L"<*><#>", true, 2},  {L"<&><#>", true, 2},
        {L"<#><&>", true, 2},  {L"<*>a<*>", true, 2},
        {L"<&>a<*>", true, 2}, {L"a>b", true, 0},
        {L">", true, 0},       {L"<&>_<*>-<#>.jpg", true, 3},
    };
    for (const Case& c : cases) {
        CWildcardGroupPattern pattern;
        EXPECT_EQ(pattern.SetPattern(c.pattern), c.accepted) << c.pattern;
        EXPECT_EQ(pattern.IsValid(), c.accepted) << c.pattern;
        EXPECT_EQ(pattern.GetWildcardCount(), c.wildcards) << c.pattern;
        EXPECT_EQ(std::wstring(pattern.GetPattern().GetText()), c.accepted ? c.pattern : L"") << c.pattern;
    }
    CWildcardGroupPattern none;
    EXPECT_FALSE(none.SetPattern(nullptr));
}

TEST(WildcardGroupPattern, RefusedPatternDropsTheEarlierOne)
{
    CWildcardGroupPattern pattern;
    ASSERT_TRUE(pattern.SetPattern(L"<*>.jpg"));
    ASSERT_TRUE(pattern.Match(L"a.jpg", false));
    EXPECT_FALSE(pattern.SetPattern(L"<*><*>"));
    EXPECT_FALSE(pattern.IsValid());
    EXPECT_EQ(pattern.GetWildcardCount(), 0);
    EXPECT_TRUE(pattern.GetPattern().IsEmpty());
    // The groups belong to the last match, not to the pattern.
    EXPECT_EQ(Groups(pattern), Texts({L"a"}));
    // Without a pattern only the empty name matches.
    EXPECT_FALSE(pattern.Match(L"a.jpg", false));
    EXPECT_TRUE(pattern.Match(L"", false));
    EXPECT_TRUE(pattern.Match(nullptr, false));
    EXPECT_EQ(pattern.GetGroupCount(), 0);
}

TEST(WildcardGroupPattern, GetGroupOutOfRangeAndClearing)
{
    CWildcardGroupPattern pattern;
    ASSERT_TRUE(pattern.SetPattern(L"<&>-<#>"));
    ASSERT_TRUE(pattern.Match(L"ab-12", false));
    CString text(L"stale");
    EXPECT_FALSE(pattern.GetGroup(-1, text));
    EXPECT_FALSE(pattern.GetGroup(2, text));
    EXPECT_EQ(std::wstring(text.GetText()), L"stale");
    EXPECT_TRUE(pattern.GetGroup(1, text));
    EXPECT_EQ(std::wstring(text.GetText()), L"12");

    pattern.ClearGroups();
    EXPECT_EQ(pattern.GetGroupCount(), 0);
    ASSERT_TRUE(pattern.Match(L"ab-12", false));
    EXPECT_FALSE(pattern.Match(L"ab-x", false));
    EXPECT_EQ(pattern.GetGroupCount(), 0);
}

TEST(WildcardGroupPattern, HostileBacktrackingEndsAndLongMatchesStillWork)
{
    CWildcardGroupPattern pattern;
    ASSERT_TRUE(pattern.SetPattern(L"<*>a<*>a<*>a<*>a<*>a<*>a<*>b"));
    // Without a bound this tries every way of placing six 'a's among
    // thousands: it would never end.
    const std::wstring as(3000, L'a');
    EXPECT_FALSE(pattern.Match(as.c_str(), false));
    EXPECT_TRUE(pattern.Match((as + L"b").c_str(), false));
    EXPECT_EQ(Groups(pattern), Texts({L"", L"", L"", L"", L"", L"", std::wstring(2994, L'a')}));

    // Classes with growing runs over a long digit run.
    ASSERT_TRUE(pattern.SetPattern(L"<*><#>x<*><#>y"));
    const std::wstring digits(2000, L'7');
    EXPECT_FALSE(pattern.Match((digits + L"x" + digits).c_str(), false));
    EXPECT_TRUE(pattern.Match((digits + L"x" + digits + L"y").c_str(), false));
    EXPECT_EQ(Groups(pattern), Texts({L"", digits, L"", digits}));

    // Alternatives that succeed only near the end of a long name.
    ASSERT_TRUE(pattern.SetPattern(L"<*>ab<*>ab<*>abc"));
    std::wstring name;
    for (int i = 0; i < 1000; ++i)
        name += L"ab";
    EXPECT_FALSE(pattern.Match(name.c_str(), false));
    EXPECT_TRUE(pattern.Match((name + L"c").c_str(), false));
    const Texts groups = Groups(pattern);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], L"");
    EXPECT_EQ(groups[1], L"");
    EXPECT_EQ(groups[2], name.substr(4, name.size() - 6));
}

TEST(WildcardGroupPattern, NamesBeyondTheSupportedLengthNeverMatch)
{
    CWildcardGroupPattern pattern;
    ASSERT_TRUE(pattern.SetPattern(L"<*>"));
    const std::wstring longest(CWildcardGroupPattern::kMaxNameLength, L'n');
    EXPECT_TRUE(pattern.Match(longest.c_str(), false));
    EXPECT_EQ(Groups(pattern), Texts({longest}));
    EXPECT_FALSE(pattern.Match((longest + L"n").c_str(), false));
    EXPECT_EQ(pattern.GetGroupCount(), 0);
}

// The exhaustive search exactly as described, without remembering states or
// any bound; it decides which match is the right one on small inputs.
namespace reference {

enum Kind
{
    kLiteral,
    kAny,
    kLetters,
    kDigits,
};

struct Token
{
    Kind kind;
    std::wstring text;
};

struct Result
{
    bool matches = false;
    Texts groups;
};

bool IsClass(Kind kind, const std::wstring& name, size_t p)
{
    if (p >= name.size())
        return false;
    return kind == kLetters ? std::iswalpha(name[p]) != 0 : std::iswdigit(name[p]) != 0;
}

size_t FindRun(Kind kind, const std::wstring& name, size_t from, size_t count)
{
    for (size_t q = from; q < name.size(); ++q) {
        bool all = true;
        for (size_t k = 0; k < count && all; ++k)
            all = IsClass(kind, name, q + k);
        if (all)
            return q;
    }
    return std::wstring::npos;
}

size_t FindLiteral(const std::wstring& name, const std::wstring& literal, size_t from)
{
    if (from >= name.size())
        return std::wstring::npos;
    return name.find(literal, from);
}

bool AllClass(Kind kind, const std::wstring& name, size_t from, size_t to)
{
    for (size_t p = from; p < to; ++p) {
        if (!IsClass(kind, name, p))
            return false;
    }
    return true;
}

Result Match(const std::vector<Token>& tokens, const std::wstring& name)
{
    struct State
    {
        size_t i, pos;
        int pending; // -1 none, else a Kind
        size_t m, w;
    };
    const size_t count = tokens.size();
    const size_t length = name.size();
    std::vector<std::pair<size_t, size_t>> spans(count);
    std::vector<State> stack;
    State s{0, 0, -1, 1, 0};
    for (;;) {
        bool alive = true;
        for (; s.i < count && alive; ++s.i, s.m = 1) {
            const Token& t = tokens[s.i];
            const bool last = s.i + 1 == count;
            if (t.kind == kAny) {
                if (last) {
                    spans[s.i] = {s.pos, length};
                    s.pos = length;
                }
                s.w = s.pos;
                s.pending = kAny;
            } else if (t.kind != kLiteral) {
                if (s.pending == -1) {
                    if (last) {
                        if (s.pos >= length || !AllClass(t.kind, name, s.pos, length)) {
                            alive = false;
                            break;
                        }
                        spans[s.i] = {s.pos, length};
                        s.pos = length;
                    }
                    s.w = s.pos;
                    s.pending = t.kind;
                    continue;
                }
                const size_t d = FindRun(t.kind, name, s.pos, s.m);
                if (d == std::wstring::npos) {
                    alive = false;
                    break;
                }
                if (s.pending == kAny) {
                    if (IsClass(t.kind, name, d + s.m)) {
                        stack.push_back({s.i, d, kAny, s.m + 1, s.w});
                    } else {
                        for (size_t q = d + 1; q < length; ++q) {
                            if (IsClass(t.kind, name, q)) {
                                stack.push_back({s.i, q, kAny, 1, s.w});
                                break;
                            }
                        }
                    }
                } else {
                    if (!AllClass(static_cast<Kind>(s.pending), name, s.pos, d)) {
                        alive = false;
                        break;
                    }
                    if (IsClass(t.kind, name, d + s.m))
                        stack.push_back({s.i, d, s.pending, s.m + 1, s.w});
                }
                spans[s.i - 1] = {s.w, d};
                spans[s.i] = {d, d + s.m};
                s.pos = d + s.m;
                s.w = d;
                s.pending = -1;
            } else if (s.pending == -1) {
                if (s.pos >= length || name.compare(s.pos, t.text.size(), t.text) != 0) {
                    alive = false;
                    break;
                }
                spans[s.i] = {s.pos, s.pos + t.text.size()};
                s.w = s.pos;
                s.pos += t.text.size();
            } else {
                const size_t d = FindLiteral(name, t.text, s.pos);
                if (d == std::wstring::npos) {
                    alive = false;
                    break;
                }
                if (s.pending != kAny && !AllClass(static_cast<Kind>(s.pending), name, s.pos, d)) {
                    alive = false;
                    break;
                }
                const size_t f = FindLiteral(name, t.text, d + 1);
                if (f != std::wstring::npos &&
                    (s.pending == kAny || AllClass(static_cast<Kind>(s.pending), name, d, f)))
                    stack.push_back({s.i, f, s.pending, 1, s.w});
                spans[s.i - 1] = {s.w, d};
                spans[s.i] = {d, d + t.text.size()};
                s.w = d;
                s.pos = d + t.text.size();
                s.pending = -1;
            }
        }
        if (alive && s.pos == length) {
            Result result{true, {}};
            for (size_t i = 0; i < count; ++i) {
                if (tokens[i].kind == kLiteral)
                    continue;
                const auto [start, end] = spans[i];
                result.groups.push_back(start >= length ? L""
                                                        : name.substr(start, std::min(end, length) - start));
            }
            return result;
        }
        if (stack.empty())
            return {};
        s = stack.back();
        stack.pop_back();
    }
}

} // namespace reference

TEST(WildcardGroupPattern, AgreesWithTheExhaustiveSearchOnRandomPatterns)
{
    std::mt19937 random(2024);
    const wchar_t* literals[] = {L"a", L"b", L"1", L".", L"ab", L"1.", L"a1"};
    const wchar_t nameCharacters[] = L"aab112.";
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<reference::Token> tokens;
        std::wstring text;
        bool refused = false;
        const int tokenCount = 1 + static_cast<int>(random() % 5);
        for (int t = 0; t < tokenCount; ++t) {
            const int pick = static_cast<int>(random() % 6);
            if (pick < 3) {
                const reference::Kind kind = pick == 0   ? reference::kAny
                                             : pick == 1 ? reference::kLetters
                                                         : reference::kDigits;
                text += kind == reference::kAny ? L"<*>" : kind == reference::kLetters ? L"<&>" : L"<#>";
                if (!tokens.empty() && tokens.back().kind != reference::kLiteral &&
                    (tokens.back().kind == kind || kind == reference::kAny))
                    refused = true;
                tokens.push_back({kind, L""});
            } else {
                const std::wstring literal = literals[random() % (sizeof(literals) / sizeof(literals[0]))];
                text += literal;
                if (!tokens.empty() && tokens.back().kind == reference::kLiteral)
                    tokens.back().text += literal;
                else
                    tokens.push_back({reference::kLiteral, literal});
            }
        }
        CWildcardGroupPattern pattern;
        ASSERT_EQ(pattern.SetPattern(text.c_str()), !refused) << text;
        if (refused)
            continue;
        ++accepted;
        for (int n = 0; n < 12; ++n) {
            std::wstring name;
            const int length = static_cast<int>(random() % 9);
            for (int c = 0; c < length; ++c)
                name += nameCharacters[random() % (sizeof(nameCharacters) / sizeof(nameCharacters[0]) - 1)];
            const reference::Result expected = reference::Match(tokens, name);
            ASSERT_EQ(pattern.Match(name.c_str(), true), expected.matches) << text << L" / " << name;
            ASSERT_EQ(Groups(pattern), expected.groups) << text << L" / " << name;
        }
    }
    EXPECT_GT(accepted, 1000);
}

} // namespace
