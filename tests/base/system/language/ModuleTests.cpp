#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"

#include "LanguageTestResources.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr LANGID kEnglish = 0x0409;
constexpr LANGID kSimplifiedChinese = 0x0804;
constexpr LANGID kGerman = 0x0407;
constexpr LANGID kNeutral = 0;

HMODULE Program()
{
    return GetModuleHandleW(nullptr);
}

// The counted string as a text; "<missing>" for null.
std::wstring CountedText(const wchar_t* counted)
{
    if (counted == nullptr)
        return L"<missing>";
    return std::wstring(counted + 1, counted[0]);
}

// Skips one name-or-ordinal field of a dialog template: 0 (none), 0xFFFF and
// an ordinal, or a NUL-terminated text.
const WORD* SkipNameOrOrdinal(const WORD* field)
{
    if (field[0] == 0)
        return field + 1;
    if (field[0] == 0xFFFF)
        return field + 2;
    while (*field != 0)
        ++field;
    return field + 1;
}

struct DialogSummary
{
    WORD version = 0;
    WORD signature = 0;
    WORD itemCount = 0;
    std::wstring caption;
};

// The head of an extended dialog template: dlgVer, signature, helpID,
// exStyle, style, cDlgItems, x, y, cx, cy (26 bytes), then menu, class and
// title.
DialogSummary ReadDialogTemplateEx(const DLGTEMPLATE* dialog)
{
    DialogSummary summary;
    const auto* words = reinterpret_cast<const WORD*>(dialog);
    summary.version = words[0];
    summary.signature = words[1];
    summary.itemCount = words[8];
    const WORD* field = SkipNameOrOrdinal(SkipNameOrOrdinal(words + 13));
    summary.caption = reinterpret_cast<const wchar_t*>(field);
    return summary;
}

std::wstring MenuText(HMENU menu, UINT item, UINT flags)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, item, text, 64, flags);
    return text;
}

struct StringCase
{
    const char* what;
    LANGID language;
    UINT id;
    const wchar_t* expected; // null: missing
};

const StringCase kStringCases[] = {
    {"English table", kEnglish, IDS_GREETING, L"Hello, world"},
    {"Chinese table", kSimplifiedChinese, IDS_GREETING, L"你好，世界"},
    {"language's own block before the neutral one", kEnglish, IDS_NEUTRAL_AND_ENGLISH, L"English 200"},
    {"no block in the language: neutral block", kGerman, IDS_NEUTRAL_AND_ENGLISH, L"Neutral 200"},
    {"empty slot in the language's block, string in the neutral one", kEnglish, IDS_NEUTRAL_ONLY_SLOT,
     nullptr},
    {"neutral block when the language has none", kGerman, IDS_NEUTRAL_ONLY_SLOT, L"Neutral 201"},
    {"block only in the neutral table", kEnglish, IDS_NEUTRAL_ONLY_BLOCK, L"Neutral only"},
    {"neutral language asked", kNeutral, IDS_NEUTRAL_ONLY_BLOCK, L"Neutral only"},
    {"last slot ending at the block's end", kEnglish, IDS_LAST_IN_BLOCK, L"Last in its block"},
    {"empty slot before the last", kEnglish, IDS_LAST_IN_BLOCK - 1, nullptr},
    {"no block at all", kEnglish, 9999, nullptr},
    {"identifier above 16 bits does not wrap", kEnglish, 0x10000 + IDS_GREETING, nullptr},
    {"length past the block's end", kEnglish, IDS_DAMAGED_LENGTH_FIRST, nullptr},
    {"skipping a string that runs past the end", kEnglish, IDS_DAMAGED_LENGTH_FIRST + 1, nullptr},
    {"last slot of a short block", kEnglish, IDS_DAMAGED_LENGTH_FIRST + 15, nullptr},
    {"empty first slot of a damaged block", kEnglish, IDS_DAMAGED_BLOCK_BASE, nullptr},
    {"whole string before the damage", kEnglish, IDS_DAMAGED_BLOCK_BASE + 1, L"B"},
    {"length with no characters behind it", kEnglish, IDS_DAMAGED_BLOCK_BASE + 2, nullptr},
    {"slot after the end of the block", kEnglish, IDS_DAMAGED_BLOCK_BASE + 3, nullptr},
    {"half a character in an odd-sized block", kEnglish, IDS_DAMAGED_ODD_SIZE, nullptr},
};

TEST(ModuleStrings, LoadsFromTheLanguageOrNeutralBlock)
{
    for (const StringCase& c : kStringCases) {
        SCOPED_TRACE(c.what);
        CString text(L"left over from before");
        const bool loaded = LoadModuleString(Program(), c.language, c.id, text);
        const wchar_t* counted = GetModuleStringResource(Program(), c.language, c.id);
        if (c.expected == nullptr) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(text.IsEmpty());
            EXPECT_EQ(counted, nullptr);
        } else {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(std::wstring(text.GetText()), c.expected);
            EXPECT_EQ(text.GetLength(), std::wcslen(c.expected));
            EXPECT_EQ(CountedText(counted), c.expected);
        }
    }
}

TEST(ModuleStrings, ReusesALargeEnoughBufferAndAllocatesExactlyOtherwise)
{
    CString large;
    ASSERT_TRUE(large.Reserve(200));
    const size_t capacity = large.GetCapacity();
    ASSERT_TRUE(LoadModuleString(Program(), kEnglish, IDS_GREETING, large));
    EXPECT_EQ(large.GetCapacity(), capacity);
    EXPECT_EQ(large, L"Hello, world");

    CString small(L"ab");
    ASSERT_TRUE(LoadModuleString(Program(), kEnglish, IDS_LAST_IN_BLOCK, small));
    EXPECT_EQ(small, L"Last in its block");
    EXPECT_EQ(small.GetCapacity(), small.GetLength());
}

TEST(ModuleStrings, NullModuleFindsNothingRatherThanTheProgram)
{
    CString text(L"x");
    EXPECT_FALSE(LoadModuleString(nullptr, kEnglish, IDS_GREETING, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(GetModuleStringResource(nullptr, kEnglish, IDS_GREETING), nullptr);
    EXPECT_EQ(FindModuleResourceData(nullptr, kNeutral, L"Binary", MAKEINTRESOURCEW(IDB_DATA)), nullptr);
    EXPECT_EQ(LoadModuleMenu(nullptr, kEnglish, IDM_MAIN), nullptr);
    EXPECT_EQ(LoadModuleDialogTemplate(nullptr, kEnglish, IDD_ABOUT), nullptr);
}

TEST(ModuleResources, MenuComesFromTheLanguagesTemplate)
{
    struct MenuCase
    {
        LANGID language;
        const wchar_t* popup;
        const wchar_t* item;
    };
    const MenuCase cases[] = {
        {kEnglish, L"&File", L"&Open"},
        {kSimplifiedChinese, L"文件(&F)", L"打开(&O)"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.language);
        HMENU menu = LoadModuleMenu(Program(), c.language, IDM_MAIN);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(GetMenuItemCount(menu), 1);
        EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), c.popup);
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(MenuText(popup, IDM_OPEN, MF_BYCOMMAND), c.item);
        DestroyMenu(menu);
    }
    EXPECT_EQ(LoadModuleMenu(Program(), kEnglish, IDM_MAIN + 50), nullptr);
    EXPECT_EQ(LoadModuleMenu(Program(), kEnglish, 0x10000 + IDM_MAIN), nullptr);
}

TEST(ModuleResources, DialogTemplateIsTheLockedResource)
{
    const DLGTEMPLATE* dialog = LoadModuleDialogTemplate(Program(), kEnglish, IDD_ABOUT);
    ASSERT_NE(dialog, nullptr);
    const DialogSummary summary = ReadDialogTemplateEx(dialog);
    EXPECT_EQ(summary.version, 1);
    EXPECT_EQ(summary.signature, 0xFFFF);
    EXPECT_EQ(summary.itemCount, 1);
    EXPECT_EQ(summary.caption, L"About");
    EXPECT_EQ(LoadModuleDialogTemplate(Program(), kEnglish, IDD_ABOUT + 1), nullptr);
}

TEST(ModuleResources, BinaryResourceGoesToTheStreamWhole)
{
    CMemoryStream stream;
    ASSERT_TRUE(LoadModuleBinaryResource(Program(), kEnglish, IDB_DATA, &stream));
    const uint8_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 'x', 'y', 'z'};
    ASSERT_EQ(stream.GetSize(), sizeof(expected));
    EXPECT_EQ(std::memcmp(stream.GetBuffer(), expected, sizeof(expected)), 0);

    // The type is a name; the system compares resource names without case.
    DWORD size = 0;
    const void* data =
        FindModuleResourceData(Program(), kNeutral, L"binary", MAKEINTRESOURCEW(IDB_DATA), &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, sizeof(expected));
    EXPECT_EQ(std::memcmp(data, expected, sizeof(expected)), 0);
}

TEST(ModuleResources, BinaryResourceFailures)
{
    CMemoryStream stream;
    EXPECT_FALSE(LoadModuleBinaryResource(Program(), kEnglish, IDB_EMPTY, &stream));
    EXPECT_FALSE(LoadModuleBinaryResource(Program(), kEnglish, IDB_DATA + 10, &stream));
    EXPECT_FALSE(LoadModuleBinaryResource(Program(), kEnglish, IDB_DATA, nullptr));
    EXPECT_EQ(stream.GetSize(), 0u);

    // A stream that takes only part of the data.
    test::CShortStream shortStream(5);
    EXPECT_FALSE(LoadModuleBinaryResource(Program(), kEnglish, IDB_DATA, &shortStream));
}

// A module object in one fixed language, as a derived application object
// would answer it.
class CFixedLanguageModule : public CModule
{
public:
    explicit CFixedLanguageModule(LANGID language) : m_language(language) {}
    LANGID GetLanguage() const override { return m_language; }

private:
    LANGID m_language;
};

TEST(ModuleObject, LooksUpInItsInstanceAndLanguage)
{
    CModule module;
    EXPECT_EQ(module.GetResourceInstance(), nullptr);
    CString text(L"x");
    EXPECT_FALSE(module.LoadString(IDS_NEUTRAL_ONLY_BLOCK, text));
    EXPECT_TRUE(text.IsEmpty());

    EXPECT_TRUE(module.Initialize(Program()));
    EXPECT_EQ(module.GetResourceInstance(), Program());
    EXPECT_EQ(module.GetInstance(), Program());
    EXPECT_EQ(module.GetLanguage(), kNeutral);
    EXPECT_TRUE(module.LoadString(IDS_NEUTRAL_ONLY_BLOCK, text));
    EXPECT_EQ(text, L"Neutral only");
    EXPECT_TRUE(module.Terminate());

    CFixedLanguageModule chinese(kSimplifiedChinese);
    ASSERT_TRUE(chinese.Initialize(Program()));
    EXPECT_TRUE(chinese.LoadString(IDS_GREETING, text));
    EXPECT_EQ(text, L"你好，世界");
    EXPECT_EQ(CountedText(chinese.GetStringResource(IDS_LANGUAGE_NAME)), L"简体中文");
    HMENU menu = chinese.LoadMenu(IDM_MAIN);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), L"文件(&F)");
    DestroyMenu(menu);

    CFixedLanguageModule english(kEnglish);
    ASSERT_TRUE(english.Initialize(Program()));
    EXPECT_FALSE(english.LoadString(IDS_NEUTRAL_ONLY_SLOT, text));
    ASSERT_NE(english.LoadDialogTemplate(IDD_ABOUT), nullptr);
    EXPECT_EQ(ReadDialogTemplateEx(english.LoadDialogTemplate(IDD_ABOUT)).caption, L"About");
    EXPECT_NE(english.FindResourceData(L"Binary", MAKEINTRESOURCEW(IDB_DATA)), nullptr);
    CMemoryStream stream;
    EXPECT_TRUE(english.LoadBinaryResource(IDB_DATA, &stream));
    EXPECT_EQ(stream.GetSize(), 11u);
}

} // namespace
