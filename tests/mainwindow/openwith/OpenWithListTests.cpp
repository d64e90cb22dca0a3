// The open-with list on registry data the tests write into the Wine prefix
// under made-up extension, type and application names, removed afterwards:
// the three lists in order without repeats, application keys with
// "NoOpenWith", expandable and quoted commands and values of the wrong type,
// names from version resources, and the programs and the system dialog
// started through the base library's launch seam with their exact command
// lines.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/SystemUtilities.h"
#include "base/system/Registry.h"
#include "mainwindow/openwith/OpenWithList.h"
#include "mainwindow/openwith/OpenWithProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kExtension[] = L".pxvow42";
constexpr wchar_t kPerceivedType[] = L"pxvowtype42";
constexpr wchar_t kUserListKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.pxvow42\\OpenWithList";

// Keys the test made, deleted with everything below them at the end.
class CSeededKeys
{
public:
    CSeededKeys() = default;
    CSeededKeys(const CSeededKeys&) = delete;
    CSeededKeys& operator=(const CSeededKeys&) = delete;
    ~CSeededKeys()
    {
        for (const Made& made : m_made)
            RegDeleteTreeW(made.root, made.path.c_str());
    }

    // Creates root\path and remembers the top key to delete.
    void Key(HKEY root, const std::wstring& path, const std::wstring& top)
    {
        Remember(root, top);
        CRegistry key(root, path.c_str(), KEY_ALL_ACCESS, true);
        ASSERT_TRUE(key.IsOpen()) << std::string(path.begin(), path.end());
    }
    void Value(HKEY root, const std::wstring& path, const std::wstring& top, const wchar_t* name, DWORD type,
               const void* data, DWORD size)
    {
        Key(root, path, top);
        ASSERT_EQ(RegSetKeyValueW(root, path.c_str(), name, type, data, size), ERROR_SUCCESS);
    }
    void Text(HKEY root, const std::wstring& path, const std::wstring& top, const wchar_t* name,
              const std::wstring& text, DWORD type = REG_SZ)
    {
        Value(root, path, top, name, type, text.c_str(),
              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    // HKEY_CLASSES_ROOT\Applications\<name> with the command of a verb.
    void Application(const std::wstring& name, const std::wstring& command, DWORD type = REG_SZ,
                     const wchar_t* verb = L"open")
    {
        const std::wstring top = L"Applications\\" + name;
        Text(HKEY_CLASSES_ROOT, top + L"\\shell\\" + verb + L"\\command", top, nullptr, command, type);
    }

private:
    struct Made
    {
        HKEY root;
        std::wstring path;
    };
    void Remember(HKEY root, const std::wstring& top)
    {
        for (const Made& made : m_made)
            if (made.root == root && made.path == top)
                return;
        m_made.push_back(Made{root, top});
    }
    std::vector<Made> m_made;
};

std::wstring Text(const CString& text)
{
    return std::wstring(text.GetText(), text.GetLength());
}

std::vector<std::wstring> NamesOf(const COpenWithList& list)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < list.GetProgramCount(); ++i) {
        CString name;
        EXPECT_TRUE(list.GetProgramAt(i, name));
        names.push_back(Text(name));
    }
    return names;
}

// Records what would have been started instead of starting it.
struct Launch
{
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    ULONG mask = 0;
    int show = 0;
};
std::vector<Launch> g_launches;

BOOL RecordLaunch(SHELLEXECUTEINFOW* info)
{
    Launch launch;
    launch.verb = info->lpVerb != nullptr ? info->lpVerb : L"";
    launch.file = info->lpFile != nullptr ? info->lpFile : L"";
    launch.parameters = info->lpParameters != nullptr ? info->lpParameters : L"";
    launch.mask = info->fMask;
    launch.show = info->nShow;
    g_launches.push_back(launch);
    return TRUE;
}

class CRecordedLaunches
{
public:
    CRecordedLaunches()
    {
        g_launches.clear();
        m_previous = SetShellExecuteHandler(&RecordLaunch);
    }
    ~CRecordedLaunches() { SetShellExecuteHandler(m_previous); }

private:
    ShellExecuteHandler m_previous = nullptr;
};

// A copy of this test program, whose version resource names it "Open With
// Probe", standing for a registered application.
class OpenWithTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t self[MAX_PATH];
        ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
        m_probe = Text(m_folder / L"pxvowprobe.exe");
        ASSERT_TRUE(CopyFileW(self, m_probe.c_str(), FALSE));
        // No version resource: the name comes from the file name.
        m_plain = Text(m_folder / L"plainprog.exe");
        const CKernelHandle file(
            CreateFileW(m_plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(file);
        m_folderText = Text(m_folder.Path());
        m_folderText.pop_back();
    }

    test::CTempFolder m_folder;
    std::wstring m_folderText;
    std::wstring m_probe;
    std::wstring m_plain;
    CSeededKeys m_keys;
};

TEST_F(OpenWithTest, TheUsersListComesFirstInItsOrderThenTheClassAndPerceivedTypeListsWithoutRepeats)
{
    const std::wstring user = kUserListKey;
    const std::wstring fileExts =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.pxvow42";
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"MRUList", L"cab");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"a", L"alpha.exe");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"b", L"");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"c", L"Gamma.exe");
    m_keys.Key(HKEY_CLASSES_ROOT, L".pxvow42\\OpenWithList\\gamma.exe", L".pxvow42");
    m_keys.Key(HKEY_CLASSES_ROOT, L".pxvow42\\OpenWithList\\beta.exe", L".pxvow42");
    m_keys.Text(HKEY_CLASSES_ROOT, L".pxvow42", L".pxvow42", L"PerceivedType", kPerceivedType);
    const std::wstring typeTop = std::wstring(L"SystemFileAssociations\\") + kPerceivedType;
    m_keys.Key(HKEY_CLASSES_ROOT, typeTop + L"\\OpenWithList\\delta.exe", typeTop);
    m_keys.Key(HKEY_CLASSES_ROOT, typeTop + L"\\OpenWithList\\ALPHA.EXE", typeTop);

    COpenWithList list;
    ASSERT_TRUE(list.SetExtension(kExtension));
    EXPECT_EQ(Text(list.GetExtension()), kExtension);
    const std::vector<std::wstring> expected = {L"Gamma.exe", L"alpha.exe", L"beta.exe", L"delta.exe"};
    EXPECT_EQ(NamesOf(list), expected);
    CString name;
    EXPECT_FALSE(list.GetProgramAt(4, name));
    EXPECT_FALSE(list.GetProgramAt(-1, name));

    // Reading again starts afresh.
    ASSERT_TRUE(list.SetExtension(kExtension));
    EXPECT_EQ(NamesOf(list), expected);
    EXPECT_FALSE(list.SetExtension(L""));
    EXPECT_FALSE(list.SetExtension(nullptr));
    EXPECT_EQ(NamesOf(list), expected) << "a refused extension keeps the list";

    EXPECT_FALSE(list.AddProgram(L"DELTA.exe"));
    EXPECT_TRUE(list.AddProgram(L"epsilon.exe"));
    list.Clear();
    EXPECT_EQ(list.GetProgramCount(), 0);
}

TEST_F(OpenWithTest, ValuesOfTheWrongTypeAddNothing)
{
    const std::wstring user = kUserListKey;
    const std::wstring fileExts =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.pxvow42";
    // The order stored as binary data, a name stored as a number, and the
    // perceived type as a number.
    const BYTE order[] = {'a', 0, 'b', 0, 0, 0};
    m_keys.Value(HKEY_CURRENT_USER, user, fileExts, L"MRUList", REG_BINARY, order, sizeof(order));
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"a", L"alpha.exe");
    COpenWithList list;
    ASSERT_TRUE(list.SetExtension(kExtension));
    EXPECT_EQ(list.GetProgramCount(), 0);

    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"MRUList", L"ab");
    const DWORD number = 0x00650062;
    m_keys.Value(HKEY_CURRENT_USER, user, fileExts, L"b", REG_DWORD, &number, sizeof(number));
    m_keys.Value(HKEY_CLASSES_ROOT, L".pxvow42", L".pxvow42", L"PerceivedType", REG_DWORD, &number,
                 sizeof(number));
    ASSERT_TRUE(list.SetExtension(kExtension));
    const std::vector<std::wstring> expected = {L"alpha.exe"};
    EXPECT_EQ(NamesOf(list), expected);
}

TEST(OpenWithProgramCommand, TheExecutableEndsAtTheNameAfterOneLeadingQuote)
{
    struct Case
    {
        const wchar_t* command;
        const wchar_t* name;
        bool found;
        const wchar_t* executable;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\Tool\\tool.exe\" \"%1\"", L"tool.exe", true,
         L"C:\\Program Files\\Tool\\tool.exe"},
        {L"C:\\Tools\\TOOL.EXE %1", L"tool.exe", true, L"C:\\Tools\\TOOL.EXE"},
        {L"C:\\Tools\\tool.exe", L"tool.exe", true, L"C:\\Tools\\tool.exe"},
        {L"C:\\tool.exe.d\\tool.exe /open", L"tool.exe", true, L"C:\\tool.exe"},
        {L"C:\\Tools\\other.exe %1", L"tool.exe", false, L""},
        {L"", L"tool.exe", false, L""},
        {L"\"", L"tool.exe", false, L""},
        {L"C:\\tool.exe", L"", false, L""},
    };
    for (const Case& c : cases) {
        CString executable(L"untouched");
        EXPECT_EQ(COpenWithProgram::ExecutableFromCommand(c.command, c.name, executable), c.found)
            << c.command;
        if (c.found)
            EXPECT_EQ(Text(executable), c.executable) << c.command;
        else
            EXPECT_EQ(Text(executable), L"untouched") << c.command;
    }
}

TEST_F(OpenWithTest, ApplicationKeysResolveToAnExistingExecutableWithItsName)
{
    SetEnvironmentVariableW(L"PXVOW42DIR", m_folderText.c_str());
    m_keys.Application(L"pxvowprobe.exe", L"\"" + m_probe + L"\" \"%1\"");
    m_keys.Application(L"plainprog.exe", m_plain + L" %1", REG_SZ, L"edit");
    m_keys.Application(L"pxvowmissing.exe", m_folderText + L"\\pxvowmissing.exe %1");
    m_keys.Application(L"pxvowrefused.exe", L"\"" + m_probe + L"\" \"%1\"");
    m_keys.Value(HKEY_CLASSES_ROOT, L"Applications\\pxvowrefused.exe", L"Applications\\pxvowrefused.exe",
                 L"NoOpenWith", REG_SZ, L"", sizeof(wchar_t));
    const DWORD number = 7;
    m_keys.Value(HKEY_CLASSES_ROOT, L"Applications\\pxvownumber.exe\\shell\\open\\command",
                 L"Applications\\pxvownumber.exe", nullptr, REG_DWORD, &number, sizeof(number));
    m_keys.Key(HKEY_CLASSES_ROOT, L"Applications\\pxvownoverb.exe\\shell\\open",
               L"Applications\\pxvownoverb.exe");

    struct Case
    {
        const wchar_t* name;
        bool resolves;
        std::wstring executable;
        const wchar_t* displayName;
    };
    const Case cases[] = {
        {L"pxvowprobe.exe", true, m_probe, L"Open With Probe"},
        {L"plainprog.exe", true, m_plain, L"plainprog"},
        {L"pxvowmissing.exe", false, L"", L""},
        {L"pxvowrefused.exe", false, L"", L""},
        {L"pxvownumber.exe", false, L"", L""},
        {L"pxvownoverb.exe", false, L"", L""},
        {L"pxvownowhere.exe", false, L"", L""},
        {L"", false, L"", L""},
    };
    for (const Case& c : cases) {
        COpenWithProgram program;
        EXPECT_EQ(program.Resolve(c.name), c.resolves) << c.name;
        EXPECT_EQ(Text(program.GetExecutable()), c.executable) << c.name;
        EXPECT_EQ(Text(program.GetDisplayName()), c.displayName) << c.name;
    }
    SetEnvironmentVariableW(L"PXVOW42DIR", nullptr);
}

TEST_F(OpenWithTest, AnExpandableCommandResolvesToTheExpandedExecutable)
{
    SetEnvironmentVariableW(L"PXVOW42DIR", m_folderText.c_str());
    m_keys.Application(L"pxvowprobe.exe", L"\"%PXVOW42DIR%\\pxvowprobe.exe\" \"%1\"", REG_EXPAND_SZ);
    COpenWithProgram program;
    ASSERT_TRUE(program.Resolve(L"pxvowprobe.exe"));
    EXPECT_EQ(Text(program.GetExecutable()), m_probe);
    EXPECT_EQ(Text(program.GetDisplayName()), L"Open With Probe");

    // Longer than the first buffer of 520 characters: asked again.
    std::wstring deep = m_folderText;
    std::wstring variable;
    for (int i = 0; i < 60; ++i)
        variable += L".\\.\\.\\.\\.\\";
    SetEnvironmentVariableW(L"PXVOW42PAD", variable.c_str());
    m_keys.Application(L"pxvowprobe.exe", L"\"%PXVOW42DIR%\\%PXVOW42PAD%pxvowprobe.exe\" \"%1\"",
                       REG_EXPAND_SZ);
    COpenWithProgram padded;
    ASSERT_TRUE(padded.Resolve(L"pxvowprobe.exe"));
    EXPECT_GT(padded.GetExecutable().GetLength(), 520u);
    SetEnvironmentVariableW(L"PXVOW42DIR", nullptr);
    SetEnvironmentVariableW(L"PXVOW42PAD", nullptr);
}

TEST_F(OpenWithTest, AProgramStartsWithTheFileQuotedAndTheDialogWithItUnquoted)
{
    m_keys.Application(L"pxvowprobe.exe", L"\"" + m_probe + L"\" \"%1\"");
    COpenWithProgram program;
    ASSERT_TRUE(program.Resolve(L"pxvowprobe.exe"));

    CRecordedLaunches launches;
    const wchar_t file[] = L"C:\\My Pictures\\a b.jpg";
    EXPECT_TRUE(program.Run(nullptr, file));
    EXPECT_FALSE(program.Run(nullptr, L""));
    EXPECT_FALSE(COpenWithProgram().Run(nullptr, file)) << "unresolved";
    ASSERT_EQ(g_launches.size(), 1u);
    EXPECT_EQ(g_launches[0].verb, L"open");
    EXPECT_EQ(g_launches[0].file, m_probe);
    EXPECT_EQ(g_launches[0].parameters, L"\"C:\\My Pictures\\a b.jpg\"");
    EXPECT_NE(g_launches[0].mask & SEE_MASK_FLAG_NO_UI, 0u);
    EXPECT_EQ(g_launches[0].show, SW_SHOWNORMAL);

    COpenWithList list;
    EXPECT_TRUE(list.ChooseProgram(nullptr, file));
    ASSERT_EQ(g_launches.size(), 2u);
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    EXPECT_EQ(g_launches[1].file, std::wstring(system) + L"\\rundll32.exe");
    EXPECT_EQ(g_launches[1].parameters, L"shell32.dll,OpenAs_RunDLL C:\\My Pictures\\a b.jpg");
    EXPECT_EQ(g_launches[1].verb, L"open");
}

TEST_F(OpenWithTest, TheMenuListsResolvedProgramsAboveChooseProgramAndRunsThemByCommand)
{
    const std::wstring user = kUserListKey;
    const std::wstring fileExts =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.pxvow42";
    // The user's list names a refused program and an unregistered one
    // between two that resolve.
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"MRUList", L"abcd");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"a", L"pxvowprobe.exe");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"b", L"pxvowrefused.exe");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"c", L"pxvownowhere.exe");
    m_keys.Text(HKEY_CURRENT_USER, user, fileExts, L"d", L"plainprog.exe");
    m_keys.Application(L"pxvowprobe.exe", L"\"" + m_probe + L"\" \"%1\"");
    m_keys.Application(L"pxvowrefused.exe", L"\"" + m_probe + L"\" \"%1\"");
    m_keys.Value(HKEY_CLASSES_ROOT, L"Applications\\pxvowrefused.exe", L"Applications\\pxvowrefused.exe",
                 L"NoOpenWith", REG_SZ, L"", sizeof(wchar_t));
    m_keys.Application(L"plainprog.exe", L"\"" + m_plain + L"\" \"%1\"");

    const CMenuOwner owned(CreatePopupMenu());
    HMENU menu = owned.Get();
    ASSERT_NE(menu, nullptr);
    AppendMenuW(menu, MF_STRING, 1, L"stale entry");
    AppendMenuW(menu, MF_STRING, COpenWithList::kChooseProgramCommand, L"Choose Program...");

    COpenWithList list;
    EXPECT_EQ(list.FillMenu(menu, L"pxvow42"), 2);
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 0), COpenWithList::kFirstCommand);
    EXPECT_EQ(GetMenuItemID(menu, 1), COpenWithList::kFirstCommand + 3) << "positions of the list, gaps kept";
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Open With Probe");
    GetMenuStringW(menu, 1, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"plainprog");
    EXPECT_NE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(GetMenuItemID(menu, 3), COpenWithList::kChooseProgramCommand);
    EXPECT_EQ(list.GetProgramIcon(COpenWithList::kFirstCommand + 1), nullptr)
        << "no icon for a refused program";

    CRecordedLaunches launches;
    EXPECT_TRUE(list.RunCommand(COpenWithList::kFirstCommand + 3, nullptr, L"C:\\x.pxvow42"));
    EXPECT_FALSE(list.RunCommand(COpenWithList::kFirstCommand + 1, nullptr, L"C:\\x.pxvow42"));
    EXPECT_FALSE(list.RunCommand(COpenWithList::kFirstCommand + 4, nullptr, L"C:\\x.pxvow42"));
    EXPECT_FALSE(list.RunCommand(COpenWithList::kChooseProgramCommand, nullptr, L"C:\\x.pxvow42"));
    ASSERT_EQ(g_launches.size(), 1u);
    EXPECT_EQ(g_launches[0].file, m_plain);
    EXPECT_EQ(g_launches[0].parameters, L"\"C:\\x.pxvow42\"");

    // Filling again for an extension without programs leaves only the last
    // item, with no separator.
    EXPECT_EQ(list.FillMenu(menu, L".pxvownothing"), 0);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetMenuItemID(menu, 0), COpenWithList::kChooseProgramCommand);
}

// A 16 × 16 icon of one colour.
HICON MakeIcon(COLORREF color)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = 16;
    header.bV5Height = -16;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    const CGdiObject<HBITMAP> color32(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color32)
        return nullptr;
    auto* pixels = static_cast<uint32_t*>(bits);
    const uint32_t argb = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < 256; ++i)
        pixels[i] = argb;
    const CGdiObject<HBITMAP> mask(CreateBitmap(16, 16, 1, 1, nullptr));
    ICONINFO info{TRUE, 0, 0, mask.Get(), color32.Get()};
    return CreateIconIndirect(&info);
}

TEST(OpenWithMenuImages, ItemsWithIconsAreMeasuredAndDrawnWithThem)
{
    COpenWithList list;
    const UINT command = COpenWithList::kFirstCommand + 2;
    list.SetProgramIcon(command, MakeIcon(RGB(255, 0, 0)));
    ASSERT_NE(list.GetProgramIcon(command), nullptr);

    const CMenuOwner owned(CreatePopupMenu());
    HMENU menu = owned.Get();
    AppendMenuW(menu, MF_STRING, command, L"with icon");
    AppendMenuW(menu, MF_STRING, command + 1, L"without");
    list.OnInitMenuPopup(menu);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &info));
    EXPECT_EQ(info.hbmpItem, HBMMENU_CALLBACK);
    info.hbmpItem = nullptr;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 1, TRUE, &info));
    EXPECT_EQ(info.hbmpItem, nullptr);

    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = command;
    EXPECT_TRUE(list.OnMeasureItem(&measure));
    EXPECT_EQ(measure.itemWidth, 16u);
    EXPECT_EQ(measure.itemHeight, 16u);
    measure.itemID = command + 1;
    EXPECT_FALSE(list.OnMeasureItem(&measure));
    measure.itemID = command;
    measure.CtlType = ODT_BUTTON;
    EXPECT_FALSE(list.OnMeasureItem(&measure));

    BITMAPINFO bitmap{};
    bitmap.bmiHeader.biSize = sizeof(bitmap.bmiHeader);
    bitmap.bmiHeader.biWidth = 20;
    bitmap.bmiHeader.biHeight = -24;
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const CGdiObject<HBITMAP> target(CreateDIBSection(nullptr, &bitmap, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(target);
    std::memset(bits, 0xFF, 20 * 24 * 4);
    const CMemoryDC memory(CreateCompatibleDC(nullptr));
    HDC dc = memory.Get();
    const CSelectedObject selected(dc, target.Get());
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = command;
    draw.hDC = dc;
    draw.rcItem = RECT{2, 0, 20, 24};
    EXPECT_TRUE(list.OnDrawItem(&draw));
    draw.itemID = command + 1;
    EXPECT_FALSE(list.OnDrawItem(&draw));
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    EXPECT_EQ(pixels[12 * 20 + 10] & 0xFFFFFFu, 0xFF0000u) << "the icon, centred vertically";
    EXPECT_EQ(pixels[1 * 20 + 10] & 0xFFFFFFu, 0xFFFFFFu) << "above the icon";
    EXPECT_EQ(pixels[12 * 20 + 1] & 0xFFFFFFu, 0xFFFFFFu) << "left of the item";

    list.SetProgramIcon(command, nullptr);
    EXPECT_EQ(list.GetProgramIcon(command), nullptr);
}

} // namespace
