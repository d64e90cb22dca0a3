// Dialog templates built in memory: the layout the system reads (sizes,
// 4-byte alignment, fields), item editing, and parsing that stays inside the
// bytes it was given.
#include "base/core/Platform.h"

#include "window/dialogs/DlgTemplate.h"

#include "support/GuardedBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Item = CDlgTemplate::CDlgItemTemplate;
using test::GuardedBlock;

std::vector<BYTE> BuildBytes(CDlgTemplate& dialog)
{
    const DLGTEMPLATE* built = dialog.Build();
    if (built == nullptr)
        return {};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(built);
    std::vector<BYTE> copy(bytes, bytes + dialog.GetSize());
    dialog.Release();
    return copy;
}

WORD WordAt(const std::vector<BYTE>& bytes, size_t offset)
{
    WORD value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

// A template with every kind of field: menu and class names, a font, items
// of the four class and title forms, creation data of odd length.
void FillFull(CDlgTemplate& dialog)
{
    dialog.SetHeader(WS_POPUP | WS_CAPTION | DS_MODALFRAME, WS_EX_TOOLWINDOW, 5, 6, 200, 120);
    dialog.SetMenu(L"MAINMENU");
    dialog.SetClass(L"PixavonDlg");
    dialog.SetTitle(L"Settings");
    dialog.SetFont(9, L"Tahoma");
    const BYTE data[3] = {1, 2, 3};
    ASSERT_TRUE(dialog.AddItem(1, 2, 30, 10, 101, WS_CHILD | WS_VISIBLE, WORD(0x82), L"Name:"));
    ASSERT_TRUE(dialog.AddItem(1, 14, 30, 10, 102, WS_CHILD | ES_AUTOHSCROLL, WORD(0x81), WORD(7), 3, data));
    ASSERT_TRUE(dialog.AddItem(1, 26, 60, 80, 103, WS_CHILD, L"SysListView32", L"x"));
    ASSERT_TRUE(dialog.AddItem(150, 100, 40, 14, IDOK, WS_CHILD | BS_DEFPUSHBUTTON, L"Button", WORD(12), 0,
                               nullptr, WS_EX_CLIENTEDGE));
}

void ExpectSameItems(const CDlgTemplate& left, const CDlgTemplate& right)
{
    ASSERT_EQ(left.GetItemCount(), right.GetItemCount());
    for (int i = 0; i < left.GetItemCount(); ++i) {
        const Item* a = left.GetItemAt(i);
        const Item* b = right.GetItemAt(i);
        EXPECT_EQ(0, std::memcmp(&a->GetHeader(), &b->GetHeader(), sizeof(DLGITEMTEMPLATE))) << i;
        EXPECT_EQ(a->GetClass(), b->GetClass()) << i;
        EXPECT_EQ(a->GetTitle(), b->GetTitle()) << i;
        EXPECT_EQ(a->GetCreationData(), b->GetCreationData()) << i;
    }
}

struct LayoutCase
{
    const char* name;
    std::function<void(CDlgTemplate&)> fill;
    int size;
};

TEST(DlgTemplateLayout, SizesFollowTheFieldsAndFourByteAlignment)
{
    const LayoutCase cases[] = {
        {"empty template", [](CDlgTemplate&) {}, 24},
        // 18 + 2 + 2 + 2 + 2 (point size) + 12 ("Arial" and zero) = 38 -> 40.
        {"font", [](CDlgTemplate& d) { d.SetFont(8, L"Arial"); }, 40},
        // 18 + 4 (menu ordinal) + 4 (class atom) + 8 ("abc") = 34 -> 36.
        {"ordinals and title",
         [](CDlgTemplate& d) {
             d.SetMenu(WORD(5));
             d.SetClass(WORD(0x8002));
             d.SetTitle(L"abc");
         },
         36},
        // Item: 18 + 4 + 4 ("a") + 2 + 1 = 29 -> 32.
        {"one item with odd creation data",
         [](CDlgTemplate& d) {
             const BYTE byte = 9;
             d.AddItem(0, 0, 1, 1, 1, WS_CHILD, WORD(0x80), L"a", 1, &byte);
         },
         24 + 32},
        // Items: 18 + 4 + 4 + 2 = 28; 18 + 10 ("Edit") + 2 + 2 = 32.
        {"two items",
         [](CDlgTemplate& d) {
             d.AddItem(0, 0, 1, 1, 1, WS_CHILD, WORD(0x80), WORD(3));
             d.AddItem(0, 0, 1, 1, 2, WS_CHILD, L"Edit", L"");
         },
         24 + 28 + 32},
        {"menu id 0 and null names are empty fields",
         [](CDlgTemplate& d) {
             d.SetMenu(L"M");
             d.SetMenu(WORD(0));
             d.SetClass(static_cast<const wchar_t*>(nullptr));
             d.SetTitle(static_cast<const wchar_t*>(nullptr));
         },
         24},
        {"font removed by a null face",
         [](CDlgTemplate& d) {
             d.SetFont(8, L"Arial");
             d.SetFont(8, static_cast<const wchar_t*>(nullptr));
         },
         24},
        // 18 + 4 ("m") + 2 + 8 ("abc") = 32.
        {"8-bit forms",
         [](CDlgTemplate& d) {
             d.SetTitle("abc");
             d.SetMenu("m");
         },
         32},
    };
    for (const LayoutCase& c : cases) {
        CDlgTemplate dialog;
        c.fill(dialog);
        EXPECT_EQ(c.size, dialog.GetSize()) << c.name;
        const DLGTEMPLATE* built = dialog.Build();
        ASSERT_NE(nullptr, built) << c.name;
        EXPECT_EQ(0u, reinterpret_cast<UINT_PTR>(built) % 4) << c.name;
        EXPECT_GE(LocalSize(LocalHandle(built)), static_cast<SIZE_T>(c.size)) << c.name;
    }
}

TEST(DlgTemplateLayout, HeaderFieldsAndItemsAreWrittenWhereTheSystemReadsThem)
{
    CDlgTemplate dialog;
    dialog.SetHeader(WS_POPUP, 0, 1, 2, 100, 50);
    dialog.SetTitle(L"T");
    dialog.SetFont(8, L"A");
    const BYTE data[3] = {7, 8, 9};
    dialog.AddItem(3, 4, 10, 11, 55, WS_CHILD, WORD(0x80), L"ab", 3, data);
    dialog.AddItem(5, 6, 12, 13, 56, WS_CHILD, L"E", WORD(9));
    const std::vector<BYTE> bytes = BuildBytes(dialog);
    // Header part: 18 + 2 + 2 + 4 ("T") + 2 + 4 ("A") = 32.
    // Second item: 18 + 4 ("E") + 4 (title id) + 2 = 28.
    ASSERT_EQ(static_cast<size_t>(32 + 36 + 28), bytes.size());
    DLGTEMPLATE header;
    std::memcpy(&header, bytes.data(), 18);
    EXPECT_EQ(DWORD(WS_POPUP | DS_SETFONT), header.style);
    EXPECT_EQ(2, header.cdit);
    EXPECT_EQ(100, header.cx);
    EXPECT_EQ(L'T', WordAt(bytes, 22));
    EXPECT_EQ(8, WordAt(bytes, 26));
    EXPECT_EQ(L'A', WordAt(bytes, 28));
    // First item at 32: header, atom, "ab", length 3, three bytes, padding
    // to 68 (18 + 4 + 6 + 2 + 3 = 33 -> 36).
    DLGITEMTEMPLATE item;
    std::memcpy(&item, bytes.data() + 32, 18);
    EXPECT_EQ(55, item.id);
    EXPECT_EQ(0xFFFF, WordAt(bytes, 50));
    EXPECT_EQ(0x80, WordAt(bytes, 52));
    EXPECT_EQ(3, WordAt(bytes, 60));
    EXPECT_EQ(9, bytes[64]);
    EXPECT_EQ(0, bytes[65]);
    std::memcpy(&item, bytes.data() + 68, 18);
    EXPECT_EQ(56, item.id);
    EXPECT_EQ(L'E', WordAt(bytes, 86));
    EXPECT_EQ(0xFFFF, WordAt(bytes, 90));
    EXPECT_EQ(9, WordAt(bytes, 92));
}

// DS_SETFONT that came with SetHeader and no face: the writer emits the point
// size and an empty face, and the size has room for both, so the build stays
// inside its block and the items after it are where the system looks.
TEST(DlgTemplateLayout, SetFontStyleFromTheHeaderWithoutAFaceStillFitsTheBlock)
{
    CDlgTemplate dialog;
    dialog.SetHeader(WS_POPUP | DS_SETFONT, 0, 0, 0, 100, 50);
    dialog.AddItem(0, 0, 10, 10, 77, WS_CHILD, WORD(0x80), L"OK");
    // 18 + 2 + 2 + 2 + 2 (size) + 2 (empty face) = 28; item 18 + 4 + 6 + 2 = 30 -> 32.
    EXPECT_EQ(28 + 32, dialog.GetSize());
    const std::vector<BYTE> bytes = BuildBytes(dialog);
    ASSERT_EQ(static_cast<size_t>(60), bytes.size());
    EXPECT_EQ(0, WordAt(bytes, 24));
    EXPECT_EQ(0, WordAt(bytes, 26));
    DLGITEMTEMPLATE item;
    std::memcpy(&item, bytes.data() + 28, 18);
    EXPECT_EQ(77, item.id);

    CDlgTemplate parsed;
    ASSERT_TRUE(parsed.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(std::vector<WORD>{0}, parsed.GetFontFace());
    ExpectSameItems(dialog, parsed);
}

TEST(DlgTemplateBuild, OnlyOneBuildIsOutstanding)
{
    CDlgTemplate dialog;
    dialog.SetTitle(L"x");
    const DLGTEMPLATE* first = dialog.Build();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(nullptr, dialog.Build());
    dialog.Release();
    EXPECT_NE(nullptr, dialog.Build());
    // The destructor releases the outstanding build.
}

TEST(DlgTemplateBuild, ABuiltTemplateParsesBackEqualAndRebuildsTheSameBytes)
{
    CDlgTemplate dialog;
    FillFull(dialog);
    const std::vector<BYTE> bytes = BuildBytes(dialog);
    ASSERT_EQ(static_cast<size_t>(dialog.GetSize()), bytes.size());

    CDlgTemplate parsed;
    GuardedBlock block(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed.LoadFromMemory(block.data(), bytes.size()));
    EXPECT_EQ(0, std::memcmp(&dialog.GetHeader(), &parsed.GetHeader(), sizeof(DLGTEMPLATE)));
    EXPECT_EQ(dialog.GetMenu(), parsed.GetMenu());
    EXPECT_EQ(dialog.GetClass(), parsed.GetClass());
    EXPECT_EQ(dialog.GetTitle(), parsed.GetTitle());
    EXPECT_EQ(dialog.GetFontFace(), parsed.GetFontFace());
    EXPECT_EQ(9, parsed.GetFontPointSize());
    ExpectSameItems(dialog, parsed);
    EXPECT_EQ(bytes, BuildBytes(parsed));
}

TEST(DlgTemplateItems, ClassAtomsAreOnlyThePredefinedOnes)
{
    for (WORD atom = 0x7F; atom <= 0x86; ++atom) {
        Item item;
        const bool predefined = atom >= 0x80 && atom <= 0x85;
        EXPECT_EQ(predefined, item.SetClass(atom)) << atom;
        EXPECT_EQ(predefined ? 2u : 0u, item.GetClass().size()) << atom;
    }
    CDlgTemplate dialog;
    EXPECT_FALSE(dialog.AddItem(0, 0, 1, 1, 1, WS_CHILD, WORD(0x86), L"x"));
    EXPECT_EQ(0, dialog.GetItemCount());
    EXPECT_EQ(24, dialog.GetSize());
}

TEST(DlgTemplateItems, FindGetAndRemoveByIdOrIndex)
{
    CDlgTemplate dialog;
    FillFull(dialog);
    EXPECT_EQ(2, dialog.FindItem(103));
    EXPECT_EQ(-1, dialog.FindItem(999));
    EXPECT_EQ(-1, dialog.FindItem(-1));
    EXPECT_EQ(dialog.GetItemAt(1), dialog.GetItem(102, false));
    EXPECT_EQ(dialog.GetItemAt(1), dialog.GetItem(1, true));
    EXPECT_EQ(nullptr, dialog.GetItem(4, true));
    EXPECT_EQ(nullptr, dialog.GetItemAt(-1));

    std::unique_ptr<Item> taken;
    ASSERT_TRUE(dialog.RemoveItem(102, false, false, &taken));
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(102, taken->GetHeader().id);
    ASSERT_TRUE(dialog.RemoveItem(0, true, true, &taken));
    EXPECT_EQ(nullptr, taken);
    EXPECT_FALSE(dialog.RemoveItem(102, false, true));
    EXPECT_FALSE(dialog.RemoveItem(2, true, true));

    const std::vector<BYTE> bytes = BuildBytes(dialog);
    DLGTEMPLATE header;
    std::memcpy(&header, bytes.data(), 18);
    EXPECT_EQ(2, header.cdit);
    EXPECT_EQ(2, dialog.GetHeader().cdit);
}

TEST(DlgTemplateItems, MoveKeepsEveryItemWhateverTheTarget)
{
    struct Case
    {
        int id;
        int target;
        std::vector<WORD> order;
    };
    // Items 101, 102, 103, 1 (IDOK).
    const Case cases[] = {
        {103, 0, {103, 101, 102, 1}},
        {101, 2, {102, 103, 101, 1}},
        {101, 3, {102, 103, 1, 101}},
        {102, 40, {101, 103, 1, 102}},
        // A negative target appends instead of dropping the item.
        {102, -1, {101, 103, 1, 102}},
        {101, -7, {102, 103, 1, 101}},
    };
    for (const Case& c : cases) {
        CDlgTemplate dialog;
        FillFull(dialog);
        ASSERT_TRUE(dialog.MoveItem(c.id, false, c.target));
        std::vector<WORD> order;
        for (int i = 0; i < dialog.GetItemCount(); ++i)
            order.push_back(dialog.GetItemAt(i)->GetHeader().id);
        EXPECT_EQ(c.order, order) << c.id << " to " << c.target;
        const std::vector<BYTE> bytes = BuildBytes(dialog);
        DLGTEMPLATE header;
        std::memcpy(&header, bytes.data(), 18);
        EXPECT_EQ(4, header.cdit);
    }
    CDlgTemplate dialog;
    FillFull(dialog);
    EXPECT_FALSE(dialog.MoveItem(999, false, 0));
    EXPECT_FALSE(dialog.MoveItem(4, true, 0));
    EXPECT_TRUE(dialog.MoveItem(3, true, 0));
    EXPECT_EQ(1, dialog.GetItemAt(0)->GetHeader().id);
}

TEST(DlgTemplateItems, ClearLeavesAnEmptyTemplate)
{
    CDlgTemplate dialog;
    FillFull(dialog);
    ASSERT_NE(nullptr, dialog.Build());
    dialog.Clear();
    EXPECT_EQ(0, dialog.GetItemCount());
    EXPECT_EQ(24, dialog.GetSize());
    EXPECT_NE(nullptr, dialog.Build());
}

// Every template cut short, parsed from the end of readable memory: the
// parser fails and leaves the object empty, and never reads past the end.
TEST(DlgTemplateParse, EveryTemplateCutShortFailsInsideItsBytes)
{
    CDlgTemplate dialog;
    dialog.SetTitle(L"Cut");
    dialog.SetFont(8, L"Face");
    dialog.AddItem(0, 0, 1, 1, 5, WS_CHILD, WORD(0x80), L"x");
    // The last item fills its 32 bytes exactly, so no cut falls into padding
    // the parser does not need: 18 + 4 + 6 ("ab") + 2 + 2.
    const BYTE data[2] = {1, 2};
    dialog.AddItem(0, 0, 1, 1, 6, WS_CHILD, WORD(0x81), L"ab", 2, data);
    const std::vector<BYTE> bytes = BuildBytes(dialog);
    ASSERT_FALSE(bytes.empty());
    for (size_t size = 0; size < bytes.size(); ++size) {
        GuardedBlock block(bytes.data(), size);
        CDlgTemplate parsed;
        parsed.SetTitle(L"before");
        EXPECT_FALSE(parsed.LoadFromMemory(block.data(), size)) << size;
        EXPECT_EQ(0, parsed.GetItemCount()) << size;
        EXPECT_EQ(24, parsed.GetSize()) << size;
    }
    GuardedBlock whole(bytes.data(), bytes.size());
    CDlgTemplate parsed;
    EXPECT_TRUE(parsed.LoadFromMemory(whole.data(), bytes.size()));
    EXPECT_EQ(2, parsed.GetItemCount());
}

TEST(DlgTemplateParse, HostileHeadersAndItemsAreRefused)
{
    CDlgTemplate dialog;
    dialog.AddItem(0, 0, 1, 1, 5, WS_CHILD, WORD(0x80), L"x");
    const std::vector<BYTE> good = BuildBytes(dialog);
    ASSERT_EQ(static_cast<size_t>(24 + 28), good.size());
    struct Case
    {
        const char* name;
        std::function<void(std::vector<BYTE>&)> spoil;
    };
    const Case cases[] = {
        {"more items than the bytes hold", [](std::vector<BYTE>& b) { b[8] = 2; }},
        {"creation data longer than the rest",
         [](std::vector<BYTE>& b) {
             b[24 + 26] = 0xFF;
             b[24 + 27] = 0xFF;
         }},
        {"a class atom that is not predefined", [](std::vector<BYTE>& b) { b[24 + 20] = 0x86; }},
        {"the extended form",
         [](std::vector<BYTE>& b) {
             b[0] = 1;
             b[1] = 0;
             b[2] = 0xFF;
             b[3] = 0xFF;
         }},
        {"a title without its zero",
         [](std::vector<BYTE>& b) {
             b.resize(24);
             b[22] = L'a';
         }},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        c.spoil(bytes);
        GuardedBlock block(bytes.data(), bytes.size());
        CDlgTemplate parsed;
        EXPECT_FALSE(parsed.LoadFromMemory(block.data(), bytes.size())) << c.name;
        EXPECT_EQ(0, parsed.GetItemCount()) << c.name;
    }
    CDlgTemplate parsed;
    EXPECT_FALSE(parsed.LoadFromMemory(nullptr, 10));
}

} // namespace
