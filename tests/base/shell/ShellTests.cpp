#include "base/core/Platform.h"

#include "base/shell/ShellDrops.h"
#include "base/shell/ShellFiles.h"
#include "base/shell/ShellIcons.h"
#include "base/shell/ShellMenus.h"
#include "base/shell/ShellNamespace.h"

#include "base/shell/IdList.h"
#include "base/files/Path.h"
#include "base/shell/SystemUtilities.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using test::CTempFolder;

namespace {

struct IdListDeleter
{
    void operator()(ITEMIDLIST* list) const { FreeIdList(list); }
};
using IdListPtr = std::unique_ptr<ITEMIDLIST, IdListDeleter>;

struct ReleaseDeleter
{
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T> using ComPtr = std::unique_ptr<T, ReleaseDeleter>;

std::vector<BYTE> ListBytes(LPCITEMIDLIST list)
{
    const BYTE* at = reinterpret_cast<const BYTE*>(list);
    return std::vector<BYTE>(at, at + GetIdListSize(list));
}

CString WithoutTrailingSlash(const CString& path)
{
    CString result(path);
    RemoveTrailingSlash(result);
    return result;
}

// Every shell test runs on a COM apartment of its own, in a fresh folder
// holding a file, a file with a Chinese name and a sub-folder with a file.
class ShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_comReady = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        ASSERT_TRUE(m_comReady);
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"alpha.txt", CTempFolder::Bytes("alpha")));
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"\u6d4b\u8bd5.txt", CTempFolder::Bytes("chinese")));
        ASSERT_TRUE(::CreateDirectoryW(folder / L"Beta Folder", nullptr));
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"Beta Folder\\inner.jpg", CTempFolder::Bytes("jpeg")));
        IShellFolder* desktop = nullptr;
        ASSERT_HRESULT_SUCCEEDED(::SHGetDesktopFolder(&desktop));
        m_desktop.reset(desktop);
    }

    void TearDown() override
    {
        m_desktop.reset();
        if (m_comReady)
            ::CoUninitialize();
    }

    IShellFolder* Desktop() const { return m_desktop.get(); }
    // The temporary folder bound as a shell folder.
    ComPtr<IShellFolder> BindFolder() const
    {
        return ComPtr<IShellFolder>(BindToShellFolderByPath(Desktop(), WithoutTrailingSlash(folder.Path())));
    }

    CTempFolder folder;

private:
    bool m_comReady = false;
    ComPtr<IShellFolder> m_desktop;
};

TEST_F(ShellTest, ParsesAndBindsFileSystemFolders)
{
    const CString path = WithoutTrailingSlash(folder.Path());
    IdListPtr list(ParseShellDisplayName(Desktop(), path));
    ASSERT_TRUE(list);
    EXPECT_GE(GetIdListCount(list.get()), 2);
    CString parsing;
    ASSERT_TRUE(GetShellDisplayName(Desktop(), list.get(), SHGDN_FORPARSING, parsing));
    EXPECT_EQ(_wcsicmp(parsing, path), 0) << parsing.GetText();

    ComPtr<IShellFolder> shellFolder = BindFolder();
    ASSERT_TRUE(shellFolder);
    ComPtr<IShellFolder> bound(BindToShellFolder(Desktop(), list.get()));
    EXPECT_TRUE(bound);

    EXPECT_EQ(ParseShellDisplayName(Desktop(), folder / L"missing.txt"), nullptr);
    EXPECT_EQ(ParseShellDisplayName(Desktop(), nullptr), nullptr);
    EXPECT_EQ(ParseShellDisplayName(nullptr, path), nullptr);
    EXPECT_EQ(BindToShellObject(Desktop(), nullptr, IID_IShellFolder), nullptr);
    EXPECT_EQ(BindToShellFolderByPath(Desktop(), folder / L"missing"), nullptr);
}

TEST_F(ShellTest, FindsChildrenByDisplayNameWithoutRegardToCase)
{
    ComPtr<IShellFolder> shellFolder = BindFolder();
    ASSERT_TRUE(shellFolder);

    IdListPtr beta(FindShellChildByName(shellFolder.get(), L"BETA FOLDER"));
    ASSERT_TRUE(beta);
    EXPECT_EQ(GetIdListCount(beta.get()), 1);
    CString parsing;
    ASSERT_TRUE(GetShellDisplayName(shellFolder.get(), beta.get(), SHGDN_FORPARSING, parsing));
    EXPECT_EQ(_wcsicmp(parsing, folder / L"Beta Folder"), 0) << parsing.GetText();

    // The names the search compares with are the normal display names,
    // whatever the shell does with extensions.
    CString name;
    IdListPtr alpha(ParseShellDisplayName(shellFolder.get(), L"alpha.txt"));
    ASSERT_TRUE(alpha);
    ASSERT_TRUE(GetShellDisplayName(shellFolder.get(), alpha.get(), SHGDN_NORMAL, name));
    IdListPtr found(FindShellChildByName(shellFolder.get(), name));
    ASSERT_TRUE(found);
    EXPECT_EQ(ListBytes(found.get()), ListBytes(alpha.get()));

    EXPECT_EQ(FindShellChildByName(shellFolder.get(), L"missing"), nullptr);
    EXPECT_EQ(FindShellChildByName(shellFolder.get(), L""), nullptr) << "no child has an empty name";
    EXPECT_EQ(FindShellChildByName(nullptr, L"alpha.txt"), nullptr);

    // A folder without children.
    ASSERT_TRUE(::CreateDirectoryW(folder / L"empty", nullptr));
    ComPtr<IShellFolder> empty(BindToShellFolderByPath(Desktop(), folder / L"empty"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(FindShellChildByName(empty.get(), L"alpha.txt"), nullptr);
}

TEST_F(ShellTest, ParsesPathsOfDisplayNames)
{
    ComPtr<IShellFolder> shellFolder = BindFolder();
    ASSERT_TRUE(shellFolder);

    // One part: the child appended to the desktop's (empty) list.
    LPITEMIDLIST parsed = nullptr;
    ASSERT_TRUE(ParseShellPathByNames(shellFolder.get(), L"beta folder", parsed));
    IdListPtr single(parsed);
    IdListPtr child(FindShellChildByName(shellFolder.get(), L"Beta Folder"));
    ASSERT_TRUE(child);
    EXPECT_EQ(ListBytes(single.get()), ListBytes(child.get()));

    // Two parts: the folder's child, then its own child, in one list.
    CString innerName;
    {
        ComPtr<IShellFolder> beta(BindToShellFolder(shellFolder.get(), child.get()));
        ASSERT_TRUE(beta);
        IdListPtr inner(ParseShellDisplayName(beta.get(), L"inner.jpg"));
        ASSERT_TRUE(inner);
        ASSERT_TRUE(GetShellDisplayName(beta.get(), inner.get(), SHGDN_NORMAL, innerName));
    }
    CString twoParts(L"Beta Folder\\");
    twoParts += innerName;
    parsed = nullptr;
    ASSERT_TRUE(ParseShellPathByNames(shellFolder.get(), twoParts, parsed));
    IdListPtr two(parsed);
    EXPECT_EQ(GetIdListCount(two.get()), 2);
    CString itemName;
    ASSERT_TRUE(GetShellItemName(shellFolder.get(), two.get(), 1, itemName));
    EXPECT_EQ(_wcsicmp(itemName, innerName), 0) << itemName.GetText();
    EXPECT_FALSE(GetShellItemName(shellFolder.get(), two.get(), 2, itemName));
    EXPECT_FALSE(GetShellItemName(shellFolder.get(), two.get(), -1, itemName));

    // A part no child carries, and a file taken as a folder, fail and leave
    // the out list alone.
    LPITEMIDLIST untouched = reinterpret_cast<LPITEMIDLIST>(&untouched);
    LPITEMIDLIST out = untouched;
    EXPECT_FALSE(ParseShellPathByNames(shellFolder.get(), L"Beta Folder\\missing", out));
    EXPECT_FALSE(ParseShellPathByNames(shellFolder.get(), L"missing\\inner.jpg", out));
    EXPECT_FALSE(ParseShellPathByNames(shellFolder.get(), L"", out));
    EXPECT_FALSE(ParseShellPathByNames(nullptr, L"Beta Folder", out));
    EXPECT_EQ(out, untouched);

    // ParseShellPath takes what the shell parses first.
    parsed = nullptr;
    ASSERT_TRUE(ParseShellPath(shellFolder.get(), L"alpha.txt", parsed));
    IdListPtr alpha(parsed);
    IdListPtr direct(ParseShellDisplayName(shellFolder.get(), L"alpha.txt"));
    EXPECT_EQ(ListBytes(alpha.get()), ListBytes(direct.get()));
}

TEST_F(ShellTest, DisplayPathsLeadBackToTheParsingPath)
{
    const CString file = folder / L"Beta Folder\\inner.jpg";
    IdListPtr list(ParseShellDisplayName(Desktop(), file));
    ASSERT_TRUE(list);

    CString display;
    ASSERT_TRUE(GetShellDisplayPathOfIdList(list.get(), display));
    const int count = GetIdListCount(list.get());
    CString part;
    ASSERT_TRUE(GetShellItemName(Desktop(), list.get(), count - 1, part));
    const std::wstring text(display.GetText());
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\\'), count - 1) << text;
    EXPECT_EQ(text.substr(text.size() - part.GetLength()), std::wstring(part.GetText())) << text;

    CString same;
    ASSERT_TRUE(GetShellDisplayPath(file, same));
    EXPECT_EQ(same, display);

    // The display path resolves by names to the same object, and its
    // parsing name is the file's path again.
    LPITEMIDLIST parsed = nullptr;
    ASSERT_TRUE(ParseShellPathByNames(Desktop(), display, parsed)) << text;
    IdListPtr byNames(parsed);
    CString parsing;
    ASSERT_TRUE(GetShellDisplayName(Desktop(), byNames.get(), SHGDN_FORPARSING, parsing));
    EXPECT_EQ(_wcsicmp(parsing, file), 0) << parsing.GetText();
    ASSERT_TRUE(GetShellParsingPath(display, parsing));
    EXPECT_EQ(_wcsicmp(parsing, file), 0) << parsing.GetText();
    parsed = nullptr;
    ASSERT_TRUE(ParseShellPath(display, parsed));
    FreeIdList(parsed);

    // A folder that binds directly is its own parsing path.
    const CString path = WithoutTrailingSlash(folder.Path());
    ASSERT_TRUE(GetShellParsingPath(path, parsing));
    EXPECT_EQ(parsing, path);
}

TEST_F(ShellTest, DisplayPathEdgeCases)
{
    CString text(L"unchanged");
    EXPECT_FALSE(GetShellDisplayPath(L"", text));
    EXPECT_FALSE(GetShellDisplayPath(nullptr, text));
    EXPECT_FALSE(GetShellParsingPath(L"", text));
    EXPECT_EQ(text, L"unchanged");

    // What the shell cannot parse is its own display path.
    const CString unparsable = folder / L"missing\\nothing.txt";
    ASSERT_TRUE(GetShellDisplayPath(unparsable, text));
    EXPECT_EQ(text, unparsable);
    text = L"unchanged";
    EXPECT_FALSE(GetShellParsingPath(unparsable, text));
    EXPECT_EQ(text, L"unchanged");

    // A list without items is the desktop.
    IdListPtr empty(AllocIdList(2));
    CString desktopName;
    ASSERT_TRUE(GetShellDisplayName(Desktop(), empty.get(), SHGDN_NORMAL, desktopName));
    ASSERT_TRUE(GetShellDisplayPathOfIdList(empty.get(), text));
    EXPECT_EQ(text, desktopName);
    EXPECT_FALSE(GetShellDisplayPathOfIdList(nullptr, text));
}

TEST_F(ShellTest, BindsToTheParentFolder)
{
    const CString file = folder / L"alpha.txt";
    IdListPtr list(ParseShellDisplayName(Desktop(), file));
    ASSERT_TRUE(list);
    ASSERT_GE(GetIdListCount(list.get()), 2);

    // Several items: the parent folder and a copy of the last item.
    void* object = nullptr;
    LPITEMIDLIST last = nullptr;
    ASSERT_EQ(BindToParentFolder(Desktop(), list.get(), IID_IShellFolder, &object, &last), S_OK);
    ComPtr<IShellFolder> parent(static_cast<IShellFolder*>(object));
    IdListPtr lastItem(last);
    ASSERT_TRUE(parent);
    ASSERT_TRUE(lastItem);
    IdListPtr expectedLast(CloneIdListLast(list.get()));
    EXPECT_EQ(ListBytes(lastItem.get()), ListBytes(expectedLast.get()));
    CString parsing;
    ASSERT_TRUE(GetShellDisplayName(parent.get(), lastItem.get(), SHGDN_FORPARSING, parsing));
    EXPECT_EQ(_wcsicmp(parsing, file), 0) << parsing.GetText();

    // Without asking for the last item.
    object = nullptr;
    ASSERT_EQ(BindToParentFolderFromDesktop(list.get(), IID_IShellFolder, &object, nullptr), S_OK);
    ASSERT_NE(object, nullptr);
    static_cast<IShellFolder*>(object)->Release();

    // One item: the root itself answers.
    IdListPtr first(CloneIdList(
        list.get(), static_cast<size_t>(reinterpret_cast<const BYTE*>(GetIdListItem(list.get(), 1)) -
                                        reinterpret_cast<const BYTE*>(list.get()))));
    ASSERT_EQ(GetIdListCount(first.get()), 1);
    object = nullptr;
    last = nullptr;
    ASSERT_EQ(BindToParentFolder(Desktop(), first.get(), IID_IShellFolder, &object, &last), S_OK);
    ComPtr<IShellFolder> root(static_cast<IShellFolder*>(object));
    IdListPtr firstCopy(last);
    EXPECT_EQ(root.get(), Desktop());
    ASSERT_TRUE(firstCopy);
    EXPECT_NE(firstCopy.get(), first.get());
    EXPECT_EQ(ListBytes(firstCopy.get()), ListBytes(first.get()));

    // An interface the root does not have: its answer, and no item.
    object = nullptr;
    last = nullptr;
    EXPECT_EQ(BindToParentFolder(Desktop(), first.get(), IID_IShellLinkW, &object, &last), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(last, nullptr);

    IdListPtr empty(AllocIdList(2));
    EXPECT_EQ(BindToParentFolder(Desktop(), nullptr, IID_IShellFolder, &object, &last), E_POINTER);
    EXPECT_EQ(BindToParentFolder(Desktop(), list.get(), IID_IShellFolder, nullptr, &last), E_POINTER);
    EXPECT_EQ(BindToParentFolder(Desktop(), empty.get(), IID_IShellFolder, &object, &last), E_POINTER);
    EXPECT_EQ(last, nullptr);
}

TEST_F(ShellTest, SpecialFolders)
{
    CString documents;
    ASSERT_TRUE(GetSpecialFolderPath(CSIDL_PERSONAL, documents));
    EXPECT_TRUE(FolderExists(documents)) << documents.GetText();
    CString path;
    ASSERT_TRUE(GetDocumentsPath(nullptr, path));
    EXPECT_STREQ(path, documents);
    ASSERT_TRUE(GetDocumentsPath(L"Pixavon\\Saved", path));
    // Wine answers the folder with a trailing "\", Windows without.
    CString expected(WithoutTrailingSlash(documents));
    expected += L"\\Pixavon\\Saved";
    EXPECT_STREQ(path, expected);

    CString name;
    ASSERT_TRUE(GetSpecialFolderDisplayName(CSIDL_PERSONAL, SHGDN_FORPARSING, name));
    EXPECT_EQ(_wcsicmp(WithoutTrailingSlash(name), WithoutTrailingSlash(documents)), 0) << name.GetText();
    name = L"unchanged";
    EXPECT_FALSE(GetSpecialFolderDisplayName(0, SHGDN_NORMAL, name));
    EXPECT_FALSE(GetSpecialFolderPath(0x7F, name)) << "no such CSIDL";
    EXPECT_EQ(name, L"unchanged");
}

TEST_F(ShellTest, ShortcutsAreCreatedResolvedAndDeleted)
{
    struct Case
    {
        const wchar_t* target;
        const wchar_t* name;
        const wchar_t* icon;
    };
    const Case cases[] = {
        {L"alpha.txt", L"alpha link", nullptr},
        {L"\u6d4b\u8bd5.txt", L"\u94fe\u63a5", L"C:\\windows\\system32\\shell32.dll"},
    };
    for (const Case& c : cases) {
        const CString target = folder / c.target;
        const CString shortcut = folder / (std::wstring(c.name) + L".lnk").c_str();
        // The folder ends with "\" and one more is added: the system reads
        // the doubled separator as one.
        ASSERT_TRUE(CreateShortcut(target, c.name, folder.Path(), L"--flag", L"Pixavon test", folder.Path(),
                                   c.icon, 3));
        ASSERT_TRUE(FileExists(shortcut)) << shortcut.GetText();

        CString resolved;
        ASSERT_TRUE(ResolveShortcut(shortcut, resolved));
        EXPECT_EQ(_wcsicmp(resolved, target), 0) << resolved.GetText();

        ASSERT_TRUE(DeleteShortcut(c.name, folder.Path()));
        EXPECT_FALSE(PathExists(shortcut));
        EXPECT_TRUE(DeleteShortcut(c.name, folder.Path())) << "a shortcut that is not there";
    }

    CString resolved(L"unchanged");
    EXPECT_FALSE(ResolveShortcut(folder / L"missing.lnk", resolved));
    EXPECT_FALSE(ResolveShortcut(folder / L"alpha.txt", resolved)) << "not a shortcut";
    EXPECT_EQ(resolved, L"unchanged");
    EXPECT_FALSE(CreateShortcut(folder / L"alpha.txt", L"link", nullptr, nullptr, nullptr,
                                folder / L"missing", nullptr, 0));
}

TEST_F(ShellTest, TemporaryFilesAreCreatedEmpty)
{
    CString path;
    ASSERT_TRUE(GetTempFileNameIn(WithoutTrailingSlash(folder.Path()), L"pxv", path));
    CString parent;
    ASSERT_TRUE(GetParentFolder(path, parent));
    EXPECT_EQ(_wcsicmp(parent, WithoutTrailingSlash(folder.Path())), 0) << path.GetText();
    CString name;
    GetPathFileName(path, name);
    EXPECT_EQ(std::wcsncmp(name, L"pxv", 3), 0) << name.GetText();
    EXPECT_EQ(GetFileLength(path), 0);

    CString other;
    ASSERT_TRUE(GetTempFileNameIn(folder.Path(), L"pxv", other));
    EXPECT_NE(other, path);

    CString temp;
    ASSERT_TRUE(CreateTempFileName(L"pxv", temp));
    EXPECT_TRUE(FileExists(temp));
    ::DeleteFileW(temp);

    CString unchanged(L"unchanged");
    EXPECT_FALSE(GetTempFileNameIn(folder / L"missing", L"pxv", unchanged));
    EXPECT_EQ(unchanged, L"unchanged");
}

TEST_F(ShellTest, IconsAndTypeNames)
{
    // Wine answers these from its own icon set; what is checked is that the
    // documented fallbacks hold and that handles are the caller's.
    const CString file = folder / L"alpha.txt";
    for (bool smallIcon : {true, false}) {
        for (HICON icon :
             {GetShellFileIcon(file, smallIcon, true), GetShellFileIcon(L"x.jpg", smallIcon, false),
              GetFolderIcon(smallIcon, false), GetFolderIcon(smallIcon, true)}) {
            EXPECT_NE(icon, nullptr);
            if (icon != nullptr) {
                EXPECT_TRUE(::DestroyIcon(icon)) << "the icon is the caller's";
            }
        }

        const int index = GetShellIconIndex(file, smallIcon, true);
        EXPECT_GE(index, 0);
        // A missing file is looked up by its name alone even when the caller
        // asked for the file.
        const int byName = GetShellIconIndex(folder / L"missing.txt", smallIcon, false);
        EXPECT_GE(byName, 0);
        EXPECT_EQ(GetShellIconIndex(folder / L"missing.txt", smallIcon, true), byName);
        EXPECT_GE(GetFolderIconIndex(smallIcon, false), 0);

        int width = 0;
        int height = 0;
        GetSystemIconSize(smallIcon, false, width, height);
        HIMAGELIST list = GetSystemImageListHandle(smallIcon, false);
        int expectedWidth = 16;
        int expectedHeight = 16;
        if (list != nullptr)
            ::ImageList_GetIconSize(list, &expectedWidth, &expectedHeight);
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
        EXPECT_EQ(GetSystemImageList(smallIcon) != nullptr, true);
    }
    EXPECT_EQ(GetShellIconIndex(nullptr, true, true), -1);
    EXPECT_EQ(GetShellFileIcon(nullptr, true, true), nullptr);

    IdListPtr list(ParseShellDisplayName(Desktop(), file));
    ASSERT_TRUE(list);
    HICON icon = GetShellIconByIdList(list.get(), SHGFI_SMALLICON);
    EXPECT_NE(icon, nullptr);
    if (icon != nullptr)
        ::DestroyIcon(icon);
    EXPECT_EQ(GetShellIconIndexByIdList(list.get(), SHGFI_SMALLICON), GetShellIconIndex(file, true, true));
    EXPECT_EQ(GetShellIconByIdList(nullptr, 0), nullptr);
    EXPECT_EQ(GetShellIconIndexByIdList(nullptr, 0), -1);

    // FileIconInit's own answer comes back; Wine's shell32 has the export
    // under its ordinal but answers FALSE.
    using FileIconInitFunction = BOOL(WINAPI*)(BOOL);
    const FARPROC fileIconInit = ::GetProcAddress(::GetModuleHandleW(L"shell32.dll"), MAKEINTRESOURCEA(660));
    ASSERT_NE(fileIconInit, nullptr);
    EXPECT_EQ(InitShellIconCache(TRUE),
              reinterpret_cast<FileIconInitFunction>(reinterpret_cast<void*>(fileIconInit))(TRUE));

    CString typeName;
    CString extensionTypeName;
    ASSERT_TRUE(GetFileTypeName(L"C:\\nowhere\\photo.txt", typeName));
    ASSERT_TRUE(GetExtensionTypeName(L"txt", extensionTypeName));
    EXPECT_EQ(extensionTypeName, typeName);
    EXPECT_TRUE(GetFolderTypeName(typeName));
}

TEST_F(ShellTest, ShellImageLists)
{
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(LoadShellImageList(SHIL_SMALL, __uuidof(IImageList), nullptr), E_POINTER);
    // A kind the shell does not have fails with a failure code, and nothing
    // is handed out.
    EXPECT_TRUE(FAILED(LoadShellImageList(1000, __uuidof(IImageList), &object)));
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(GetShellImageList(1000), nullptr);

    IImageList* smallList = GetShellImageList(SHIL_SMALL);
    ASSERT_NE(smallList, nullptr);
    int width = 0;
    int height = 0;
    EXPECT_HRESULT_SUCCEEDED(smallList->GetIconSize(&width, &height));
    EXPECT_GT(width, 0);
    smallList->Release();
}

TEST_F(ShellTest, CompactPathKeepsShortPathsAndShortensLongOnes)
{
    const wchar_t* path = L"C:\\photos\\holiday\\beach.jpg"; // 27 characters
    struct Case
    {
        int maxChars;
        bool result;
        bool unchanged;
    };
    const Case cases[] = {
        {0, false, false}, {-5, false, false}, {28, true, true}, // room for the path and its terminator
        {100, true, true}, {27, true, false},                    // exactly the path's length: compacted
        {16, true, false},
    };
    for (const Case& c : cases) {
        CString text(L"before");
        ASSERT_EQ(CompactPath(path, text, c.maxChars), c.result) << c.maxChars;
        if (!c.result) {
            EXPECT_EQ(text, L"before");
            continue;
        }
        if (c.unchanged) {
            EXPECT_EQ(text, path) << c.maxChars;
        } else {
            EXPECT_LT(text.GetLength(), static_cast<size_t>(c.maxChars)) << c.maxChars;
            EXPECT_NE(std::wcsstr(text, L"..."), nullptr) << text.GetText();
        }
    }
    CString text(L"before");
    EXPECT_FALSE(CompactPath(nullptr, text, 10));
}

TEST(ShellKeys, NoKeyIsDownWithoutInput)
{
    // Nothing presses keys while the tests run.
    EXPECT_FALSE(IsControlKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
}

// Records every start request instead of starting anything, and puts the
// previous handler back when it goes away.
class CShellExecuteRecorder
{
public:
    struct Request
    {
        HWND owner;
        ULONG mask;
        bool hasVerb;
        std::wstring verb;
        std::wstring file;
        bool hasParameters;
        std::wstring parameters;
        int show;
    };

    explicit CShellExecuteRecorder(BOOL answer = TRUE)
    {
        s_requests.clear();
        s_answer = answer;
        m_previous = SetShellExecuteHandler(&Record);
    }
    ~CShellExecuteRecorder() { SetShellExecuteHandler(m_previous); }
    CShellExecuteRecorder(const CShellExecuteRecorder&) = delete;
    CShellExecuteRecorder& operator=(const CShellExecuteRecorder&) = delete;

    const std::vector<Request>& Requests() const { return s_requests; }

private:
    static BOOL Record(SHELLEXECUTEINFOW* info)
    {
        s_requests.push_back({info->hwnd, info->fMask, info->lpVerb != nullptr,
                              info->lpVerb != nullptr ? info->lpVerb : L"",
                              info->lpFile != nullptr ? info->lpFile : L"", info->lpParameters != nullptr,
                              info->lpParameters != nullptr ? info->lpParameters : L"", info->nShow});
        return s_answer;
    }

    static inline std::vector<Request> s_requests;
    static inline BOOL s_answer = TRUE;
    ShellExecuteHandler m_previous = nullptr;
};

TEST(ShellStart, ShellExecuteFileOpensTheFileItselfWithItsDefaultVerb)
{
    CShellExecuteRecorder recorder;
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    const wchar_t* path = L"C:\\photos\\a b & c;d.jpg";
    ASSERT_TRUE(ShellExecuteFile(owner, path));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    const auto& request = recorder.Requests()[0];
    EXPECT_EQ(request.owner, owner);
    EXPECT_FALSE(request.hasVerb) << "the default verb";
    EXPECT_EQ(request.file, path) << "the name goes as the file, never into a command line";
    EXPECT_FALSE(request.hasParameters);
    EXPECT_EQ(request.mask, static_cast<ULONG>(SEE_MASK_FLAG_NO_UI));
    EXPECT_EQ(request.show, SW_SHOWNORMAL);

    EXPECT_FALSE(ShellExecuteFile(owner, L""));
    EXPECT_FALSE(ShellExecuteFile(owner, nullptr));
    EXPECT_EQ(recorder.Requests().size(), 1u);
}

TEST(ShellStart, ShellExecuteFileReportsTheShellsRefusal)
{
    CShellExecuteRecorder recorder(FALSE);
    EXPECT_FALSE(ShellExecuteFile(nullptr, L"C:\\photos\\a.jpg"));
    EXPECT_EQ(recorder.Requests().size(), 1u);
}

TEST(ShellStart, ShowInExplorerSelectsTheQuotedPath)
{
    CString explorer;
    ASSERT_TRUE(GetWindowsFolder(explorer));
    AddTrailingSlash(explorer);
    explorer += L"explorer.exe";

    CShellExecuteRecorder recorder;
    const wchar_t* paths[] = {L"C:\\photos\\beach.jpg", L"C:\\my photos\\a,b;c & d\\\u6d4b\u8bd5.jpg", L""};
    for (const wchar_t* path : paths) {
        ASSERT_TRUE(ShowInExplorer(nullptr, path));
        const auto& request = recorder.Requests().back();
        EXPECT_EQ(_wcsicmp(request.file.c_str(), explorer), 0) << request.file;
        EXPECT_EQ(request.verb, L"open");
        EXPECT_EQ(request.parameters, std::wstring(L"/n,/e,/select,\"") + path + L"\"");
    }
    EXPECT_EQ(recorder.Requests().size(), 3u);
}

TEST(ShellStart, ShowInExplorerRefusesAPathThatWouldLeaveItsQuotes)
{
    CShellExecuteRecorder recorder;
    // A quote in the path would close the quoted path and make the rest
    // further parameters of Explorer.
    const wchar_t* paths[] = {L"C:\\a\" /root,C:\\other", L"\"", L"C:\\photos\\b.jpg\""};
    for (const wchar_t* path : paths) {
        ::SetLastError(0);
        EXPECT_FALSE(ShowInExplorer(nullptr, path));
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    }
    EXPECT_TRUE(recorder.Requests().empty());
}

// A hand-built drop: DROPFILES followed by the names, each NUL-terminated,
// and one more NUL, in movable global memory. A spare NUL follows: Wine's
// DragQueryFileW looks one character past the end of an empty list, which
// would otherwise read whatever the heap left there.
HDROP MakeDrop(const std::vector<std::wstring>& names)
{
    size_t units = 2;
    for (const std::wstring& name : names)
        units += name.size() + 1;
    HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    if (block == nullptr)
        return nullptr;
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* at = reinterpret_cast<wchar_t*>(header + 1);
    for (const std::wstring& name : names) {
        std::wmemcpy(at, name.c_str(), name.size() + 1);
        at += name.size() + 1;
    }
    *at = L'\0';
    ::GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

std::vector<std::wstring> Names(const CStringArray& files)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < files.GetSize(); ++i)
        names.emplace_back(files[i].GetText());
    return names;
}

std::wstring LongDroppedPath()
{
    std::wstring path = L"\\\\?\\C:\\";
    for (int i = 0; i < 60; ++i)
        path += L"folder" + std::to_wstring(i % 10) + L"xyz\\";
    path += L"photo.jpg";
    return path;
}

TEST(ShellDrop, DroppedFilesAreAppendedWhole)
{
    const std::wstring longPath = LongDroppedPath();
    ASSERT_GT(longPath.size(), 600u);
    const std::vector<std::wstring> dropped = {L"C:\\photos\\a.jpg", longPath, L"C:\\\u6d4b\u8bd5\\b.png"};
    HDROP drop = MakeDrop(dropped);
    ASSERT_NE(drop, nullptr);

    CStringArray files;
    files.Add(CString(L"already there"));
    ASSERT_TRUE(GetDroppedFiles(drop, files));
    std::vector<std::wstring> expected = {L"already there"};
    expected.insert(expected.end(), dropped.begin(), dropped.end());
    EXPECT_EQ(Names(files), expected);
    ::GlobalFree(drop);

    // No names, or no drop at all: nothing is added.
    HDROP empty = MakeDrop({});
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(GetDroppedFiles(empty, files));
    ::GlobalFree(empty);
    EXPECT_FALSE(GetDroppedFiles(nullptr, files));
    EXPECT_EQ(Names(files), expected);
}

// Counts the releases that ReleaseStgMedium sends it in place of freeing the
// memory, which stays the test's.
class CReleaseCounter : public IUnknown
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    ULONG references = 1;
};

// A data object that offers one HDROP, or nothing.
class CDropData : public IDataObject
{
public:
    CDropData(HDROP drop, IUnknown* owner) : m_drop(drop), m_owner(owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        ++getDataCalls;
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = m_drop;
        medium->pUnkForRelease = m_owner;
        m_owner->AddRef();
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (m_drop == nullptr || format->cfFormat != CF_HDROP)
            return DV_E_FORMATETC;
        if ((format->tymed & TYMED_HGLOBAL) == 0)
            return DV_E_TYMED;
        return format->dwAspect == DVASPECT_CONTENT ? S_OK : DV_E_DVASPECT;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    int getDataCalls = 0;

private:
    HDROP m_drop;
    IUnknown* m_owner;
    ULONG m_references = 1;
};

TEST(ShellDrop, DroppedFileListReadsTheDataObjectsDrop)
{
    const std::wstring longPath = LongDroppedPath();
    HDROP drop = MakeDrop({L"C:\\one.jpg", longPath});
    ASSERT_NE(drop, nullptr);
    CReleaseCounter owner;
    CDropData data(drop, &owner);

    CStringArray files;
    files.Add(CString(L"first"));
    ASSERT_TRUE(GetDroppedFileList(&data, files));
    EXPECT_EQ(Names(files), (std::vector<std::wstring>{L"first", L"C:\\one.jpg", longPath}));
    EXPECT_EQ(data.getDataCalls, 1);
    EXPECT_EQ(owner.references, 1u) << "the storage medium is released";
    ::GlobalFree(drop);

    CDropData nothing(nullptr, &owner);
    EXPECT_FALSE(GetDroppedFileList(&nothing, files));
    EXPECT_EQ(nothing.getDataCalls, 0) << "asked only after QueryGetData agreed";
    EXPECT_FALSE(GetDroppedFileList(nullptr, files));
    EXPECT_EQ(files.GetSize(), 3);
}

// Menus need no window until they are tracked.
class CMenu
{
public:
    CMenu() : m_menu(::CreatePopupMenu()) {}
    ~CMenu()
    {
        if (m_menu != nullptr && ::IsMenu(m_menu))
            ::DestroyMenu(m_menu);
    }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU Get() const { return m_menu; }
    HMENU Detach()
    {
        HMENU menu = m_menu;
        m_menu = nullptr;
        return menu;
    }

private:
    HMENU m_menu;
};

struct MenuItem
{
    UINT id;
    HMENU subMenu;
    std::wstring text;
    UINT state;
    UINT type;
    ULONG_PTR data;
};

std::vector<MenuItem> ReadMenu(HMENU menu)
{
    std::vector<MenuItem> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        std::vector<wchar_t> text(1024, L'\0');
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        EXPECT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        items.push_back({info.wID, info.hSubMenu, (info.fType & MFT_SEPARATOR) ? L"" : text.data(),
                         info.fState, info.fType, info.dwItemData});
    }
    return items;
}

void AddItem(HMENU menu, UINT id, const wchar_t* text, UINT state = 0, ULONG_PTR data = 0)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_DATA;
    info.wID = id;
    info.dwTypeData = const_cast<wchar_t*>(text);
    info.fState = state;
    info.dwItemData = data;
    ASSERT_TRUE(::InsertMenuItemW(menu, static_cast<UINT>(::GetMenuItemCount(menu)), TRUE, &info));
}

void AddSubMenu(HMENU menu, HMENU subMenu, const wchar_t* text)
{
    ASSERT_TRUE(::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenu), text));
}

TEST(ShellMenu, ReverseKeepsItemsAndSubmenus)
{
    CMenu menu;
    HMENU sub = ::CreatePopupMenu();
    AddItem(sub, 10, L"inner");
    const std::wstring longText(400, L'x');
    AddItem(menu.Get(), 1, L"A", MFS_CHECKED, 0xA);
    ASSERT_TRUE(::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr));
    AddSubMenu(menu.Get(), sub, L"B");
    AddItem(menu.Get(), 3, longText.c_str(), MFS_GRAYED, 0xC);
    const std::vector<MenuItem> before = ReadMenu(menu.Get());
    ASSERT_EQ(before.size(), 4u);

    ASSERT_TRUE(ReverseMenuItems(menu.Get()));
    const std::vector<MenuItem> after = ReadMenu(menu.Get());
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const MenuItem& original = before[3 - i];
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].id, original.id);
        EXPECT_EQ(after[i].subMenu, original.subMenu);
        EXPECT_EQ(after[i].text, original.text);
        EXPECT_EQ(after[i].state, original.state);
        EXPECT_EQ(after[i].type, original.type);
        EXPECT_EQ(after[i].data, original.data);
    }
    // The submenu survived the removal of the original item.
    EXPECT_TRUE(::IsMenu(sub));
    EXPECT_EQ(::GetMenuItemID(sub, 0), 10u);

    CMenu empty;
    EXPECT_TRUE(ReverseMenuItems(empty.Get()));
    EXPECT_EQ(::GetMenuItemCount(empty.Get()), 0);
}

TEST(ShellMenu, FirstCommandSkipsSeparatorsAndSubmenus)
{
    CMenu empty;
    EXPECT_EQ(GetFirstMenuCommand(empty.Get()), -1);

    CMenu menu;
    HMENU sub = ::CreatePopupMenu();
    AddItem(sub, 5, L"inner");
    ASSERT_TRUE(::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr));
    AddSubMenu(menu.Get(), sub, L"sub");
    EXPECT_EQ(GetFirstMenuCommand(menu.Get()), -1) << "only a separator and a submenu";
    AddItem(menu.Get(), 7, L"seven");
    AddItem(menu.Get(), 8, L"eight");
    EXPECT_EQ(GetFirstMenuCommand(menu.Get()), 7);
}

TEST(ShellMenu, FindsTheSubmenuByItsFirstCommand)
{
    CMenu menu;
    HMENU first = ::CreatePopupMenu();
    HMENU second = ::CreatePopupMenu();
    HMENU nested = ::CreatePopupMenu();
    HMENU deepest = ::CreatePopupMenu();
    AddItem(first, 20, L"twenty");
    AddItem(first, 30, L"thirty, second in its menu");
    AddItem(second, 30, L"thirty");
    AddItem(deepest, 40, L"forty");
    AddSubMenu(nested, deepest, L"deeper");
    AddItem(menu.Get(), 1, L"one");
    AddSubMenu(menu.Get(), first, L"first");
    AddSubMenu(menu.Get(), second, L"second");
    AddSubMenu(menu.Get(), nested, L"nested");

    EXPECT_EQ(FindSubMenuByFirstCommand(menu.Get(), 20), 1);
    EXPECT_EQ(FindSubMenuByFirstCommand(menu.Get(), 30), 2);
    EXPECT_EQ(FindSubMenuByFirstCommand(menu.Get(), 1), -1) << "not a submenu";
    EXPECT_EQ(FindSubMenuByFirstCommand(menu.Get(), 40), -1) << "only the first level";
    // A submenu that starts with a submenu has no first command, not -1.
    EXPECT_EQ(FindSubMenuByFirstCommand(menu.Get(), static_cast<UINT>(-1)), -1);
}

TEST(ShellMenu, TrackingWithoutTheSubmenuDestroysTheMenu)
{
    const POINT point = {10, 10};
    {
        CMenu menu;
        HMENU sub = ::CreatePopupMenu();
        AddItem(sub, 20, L"twenty");
        AddSubMenu(menu.Get(), sub, L"sub");
        HMENU owned = menu.Detach();
        EXPECT_EQ(TrackPopupMenuFromTemplate(owned, -1, 99, point, nullptr, TPM_RETURNCMD, true), 0);
        EXPECT_FALSE(::IsMenu(owned));
        EXPECT_FALSE(::IsMenu(sub));
    }
    {
        // The item at the position has no submenu.
        CMenu menu;
        AddItem(menu.Get(), 1, L"one");
        HMENU owned = menu.Detach();
        EXPECT_EQ(TrackPopupMenuFromTemplate(owned, 0, 0, point, nullptr, TPM_RETURNCMD, false), 0);
        EXPECT_FALSE(::IsMenu(owned));
    }
    EXPECT_EQ(TrackPopupMenuFromTemplate(nullptr, -1, 0, point, nullptr, TPM_RETURNCMD, false), 0);
}

// "Shell Icon Size" under a key of the test's own, never the user's real
// WindowMetrics key.
class IconCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LARGE_INTEGER counter{};
        ::QueryPerformanceCounter(&counter);
        wchar_t name[96];
        swprintf(name, 96, L"Software\\PixavonTests\\Shell-%08lX-%08lX", ::GetCurrentProcessId(),
                 static_cast<unsigned long>(counter.LowPart));
        m_root = name;
        m_key = m_root + L"\\WindowMetrics";
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
        s_key = m_key;
        s_seen.clear();
        s_failAtCall = 0;
    }
    void TearDown() override
    {
        // The shared parent stays: deleting it while another test program
        // creates its own key below it fails that creation.
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
    }

    struct Value
    {
        bool present = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        bool operator==(const Value&) const = default;
    };

    static Value Read()
    {
        Value value;
        DWORD size = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, s_key.c_str(), L"Shell Icon Size", RRF_RT_ANY | RRF_NOEXPAND,
                           &value.type, nullptr, &size) != ERROR_SUCCESS)
            return Value{}; // Wine may write the type of a value it did not find
        value.data.resize(size);
        if (::RegGetValueW(HKEY_CURRENT_USER, s_key.c_str(), L"Shell Icon Size", RRF_RT_ANY | RRF_NOEXPAND,
                           &value.type, value.data.data(), &size) == ERROR_SUCCESS) {
            value.present = true;
            value.data.resize(size);
        }
        return value;
    }

    static void Write(DWORD type, const void* data, DWORD size)
    {
        // Non-zero bytes after the data: the system would add a terminator
        // to a string stored without one when a NUL followed it in memory.
        std::vector<BYTE> guarded(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
        guarded.insert(guarded.end(), {0xFF, 0xFF});
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, s_key.c_str(), L"Shell Icon Size", type,
                                    guarded.data(), size),
                  ERROR_SUCCESS);
    }

    static Value Text(const wchar_t* text, bool terminated = true, DWORD type = REG_SZ)
    {
        const size_t bytes = (std::wcslen(text) + (terminated ? 1 : 0)) * sizeof(wchar_t);
        const BYTE* at = reinterpret_cast<const BYTE*>(text);
        return {true, type, std::vector<BYTE>(at, at + bytes)};
    }

    // The stand-in for the shell's FileIconInit: notes the value it finds
    // and fails at the call asked for.
    static BOOL Initialize(BOOL restore)
    {
        const Value value = Read();
        std::wstring text;
        if (value.present && value.type == REG_SZ)
            text.assign(reinterpret_cast<const wchar_t*>(value.data.data()),
                        value.data.size() / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        s_seen.push_back(restore ? text : L"<no restore>");
        return static_cast<int>(s_seen.size()) != s_failAtCall;
    }

    bool Refresh() const { return RefreshShellIconCacheAt(HKEY_CURRENT_USER, m_key.c_str(), &Initialize); }

    std::wstring m_root;
    std::wstring m_key;
    static inline std::wstring s_key;
    static inline std::vector<std::wstring> s_seen;
    static inline int s_failAtCall = 0;
};

TEST_F(IconCacheTest, StepsTheStoredSizeAndPutsTheValueBack)
{
    const DWORD number = 36;
    const std::wstring metric = std::to_wstring(::GetSystemMetrics(SM_CXICON));
    const std::wstring metricLess = std::to_wstring(::GetSystemMetrics(SM_CXICON) - 1);
    const BYTE binary[] = {1, 2, 3};
    struct Case
    {
        const char* name;
        Value original;
        std::vector<std::wstring> seen;
    };
    const std::vector<Case> cases = {
        {"text", Text(L"48"), {L"47", L"48"}},
        {"expandable text", Text(L"40", true, REG_EXPAND_SZ), {L"39", L"40"}},
        {"text without terminator", Text(L"24", false), {L"23", L"24"}},
        {"number",
         {true, REG_DWORD,
          std::vector<BYTE>(reinterpret_cast<const BYTE*>(&number),
                            reinterpret_cast<const BYTE*>(&number) + 4)},
         {L"35", L"36"}},
        {"no value", Value{}, {metricLess, metric}},
        {"text that is no number", Text(L"big"), {metricLess, metric}},
        {"zero", Text(L"0"), {metricLess, metric}},
        {"binary", {true, REG_BINARY, std::vector<BYTE>(binary, binary + 3)}, {metricLess, metric}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), L"Shell Icon Size");
        if (c.original.present)
            Write(c.original.type, c.original.data.data(), static_cast<DWORD>(c.original.data.size()));
        s_seen.clear();
        EXPECT_TRUE(Refresh());
        EXPECT_EQ(s_seen, c.seen);
        EXPECT_TRUE(Read() == c.original) << "the value is back as it was";
    }
}

TEST_F(IconCacheTest, AFailedStepStillPutsTheValueBack)
{
    for (int failAt : {1, 2}) {
        SCOPED_TRACE(failAt);
        Write(REG_SZ, L"48", 3 * sizeof(wchar_t));
        const Value original = Read();
        s_seen.clear();
        s_failAtCall = failAt;
        EXPECT_FALSE(Refresh());
        EXPECT_EQ(s_seen.size(), static_cast<size_t>(failAt)) << "no step after the failed one";
        EXPECT_TRUE(Read() == original);
    }

    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), L"Shell Icon Size");
    s_seen.clear();
    s_failAtCall = 1;
    EXPECT_FALSE(Refresh());
    EXPECT_FALSE(Read().present) << "a value that was not there is removed again";
}

TEST_F(IconCacheTest, AMissingKeyIsNotCreated)
{
    const std::wstring missing = m_root + L"\\Missing";
    EXPECT_FALSE(RefreshShellIconCacheAt(HKEY_CURRENT_USER, missing.c_str(), &Initialize));
    EXPECT_TRUE(s_seen.empty());
    HKEY key = nullptr;
    EXPECT_NE(::RegOpenKeyExW(HKEY_CURRENT_USER, missing.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_FALSE(RefreshShellIconCacheAt(HKEY_CURRENT_USER, m_key.c_str(), nullptr));
}

} // namespace
