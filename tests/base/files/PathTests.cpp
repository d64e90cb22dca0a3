#include "base/core/Platform.h"

#include "base/files/Path.h"

#include "base/files/File.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using test::CTempFolder;

namespace {

std::wstring Repeat(const wchar_t* text, int times)
{
    std::wstring result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

void Touch(const wchar_t* path, const char* content = "x")
{
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes(content))) << path;
}

TEST(Path, SplitsIntoDriveFolderTitleAndExtension)
{
    struct Case
    {
        std::wstring path, folder, drive, title, extension, name;
    };
    const std::wstring longFolder = L"C:\\" + Repeat(L"f", 300) + L"\\" + Repeat(L"g", 300) + L"\\";
    const std::wstring longTitle = Repeat(L"t", 400);
    const Case cases[] = {
        {L"C:\\x\\archive.tar.gz", L"C:\\x\\", L"C:", L"archive.tar", L"gz", L"archive.tar.gz"},
        {L"a.b\\photo.JPG", L"a.b\\", L"", L"photo", L"JPG", L"photo.JPG"},
        {L"a.b\\photo", L"a.b\\", L"", L"photo", L"", L"photo"},
        {L"\\\\server\\share\\dir\\file.jpg", L"\\\\server\\share\\dir\\", L"", L"file", L"jpg", L"file.jpg"},
        {L"\\\\?\\C:\\long\\x.png", L"\\\\?\\C:\\long\\", L"", L"x", L"png", L"x.png"},
        {L"C:/x/y.txt", L"C:/x/", L"C:", L"y", L"txt", L"y.txt"},
        {L"C:\\mixed/sep\\z.bmp", L"C:\\mixed/sep\\", L"C:", L"z", L"bmp", L"z.bmp"},
        {L"C:name.txt", L"C:", L"C:", L"name", L"txt", L"name.txt"},
        {L".hidden", L"", L"", L"", L"hidden", L".hidden"},
        {L"name.", L"", L"", L"name", L"", L"name."},
        {L"C:\\x\\", L"C:\\x\\", L"C:", L"", L"", L""},
        {L"C:", L"C:", L"C:", L"", L"", L""},
        {L"\u56fe\u7247\\\u65b0\u5efa.jpg", L"\u56fe\u7247\\", L"", L"\u65b0\u5efa", L"jpg",
         L"\u65b0\u5efa.jpg"},
        {L"D:\\\u5716\u7247\\\u65b0\u5efa\u8cc7\u6599\u593e\\\u76f8\u7247.jpeg",
         L"D:\\\u5716\u7247\\\u65b0\u5efa\u8cc7\u6599\u593e\\", L"D:", L"\u76f8\u7247", L"jpeg",
         L"\u76f8\u7247.jpeg"},
        {longFolder + longTitle + L".tiff", longFolder, L"C:", longTitle, L"tiff", longTitle + L".tiff"},
        {L"", L"", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        const wchar_t* path = c.path.c_str();
        CString folder(L"?"), drive(L"?"), title(L"?"), extension(L"?"), name(L"?");
        GetPathFolder(path, folder);
        GetPathDrive(path, drive);
        GetPathTitle(path, title);
        GetPathExtension(path, extension);
        GetPathFileName(path, name);
        EXPECT_STREQ(folder, c.folder.c_str()) << path;
        EXPECT_STREQ(drive, c.drive.c_str()) << path;
        EXPECT_STREQ(title, c.title.c_str()) << path;
        EXPECT_STREQ(extension, c.extension.c_str()) << path;
        EXPECT_STREQ(name, c.name.c_str()) << path;

        CString splitFolder(L"?"), splitTitle(L"?"), splitExtension(L"?");
        bool split = SplitPath(path, splitFolder, splitTitle, splitExtension);
        EXPECT_EQ(split, !c.path.empty()) << path;
        if (split) {
            EXPECT_STREQ(splitFolder, c.folder.c_str()) << path;
            EXPECT_STREQ(splitTitle, c.title.c_str()) << path;
            EXPECT_STREQ(splitExtension, c.extension.c_str()) << path;
            ASSERT_TRUE(SplitFileName(path, splitTitle, splitExtension));
            EXPECT_STREQ(splitTitle, c.title.c_str()) << path;
            EXPECT_STREQ(splitExtension, c.extension.c_str()) << path;
        }
    }
}

TEST(Path, EmptyAndNullPathsLeaveTheOutValuesAlone)
{
    CString a(L"a"), b(L"b"), c(L"c");
    GetPathFolder(nullptr, a);
    GetPathDrive(nullptr, a);
    GetPathTitle(nullptr, a);
    GetPathExtension(nullptr, a);
    GetPathFileName(nullptr, a);
    AddFileExtension(nullptr, L"jpg", a);
    EXPECT_FALSE(SplitPath(nullptr, a, b, c));
    EXPECT_FALSE(SplitPath(L"", a, b, c));
    EXPECT_FALSE(SplitFileName(L"", a, b));
    EXPECT_FALSE(ChangeExtension(L"", L"jpg", a));
    EXPECT_FALSE(ChangeExtension(nullptr, L"jpg", a));
    EXPECT_FALSE(GetParentFolder(nullptr, a));
    EXPECT_STREQ(a, L"a");
    EXPECT_STREQ(b, L"b");
    EXPECT_STREQ(c, L"c");
}

TEST(Path, JoinsPartsWithTheSeparatorsTheyLack)
{
    const std::wstring longPath = L"C:\\" + Repeat(L"d", 300) + L"\\" + Repeat(L"n", 300);
    struct ChangeCase
    {
        std::wstring path;
        const wchar_t* extension;
        std::wstring expected;
    };
    const ChangeCase changes[] = {
        {L"C:\\x\\a.png", L"jpg", L"C:\\x\\a.jpg"},
        {L"C:\\x\\a.png", L".jpg", L"C:\\x\\a.jpg"},
        {L"C:\\x\\a.png", L"", L"C:\\x\\a"},
        {L"C:\\x\\a.png", nullptr, L"C:\\x\\a"},
        {L"C:\\x.y\\a", L"png", L"C:\\x.y\\a.png"},
        {L"C:a.png", L"gif", L"C:a.gif"},
        {L"\\\\server\\share\\f.tif", L"jpg", L"\\\\server\\share\\f.jpg"},
        {longPath + L".bmp", L"png", longPath + L".png"},
    };
    for (const ChangeCase& c : changes) {
        CString result;
        ASSERT_TRUE(ChangeExtension(c.path.c_str(), c.extension, result)) << c.path;
        EXPECT_STREQ(result, c.expected.c_str()) << c.path;
    }

    struct MakeCase
    {
        const wchar_t *folder, *title, *extension, *expected;
    };
    const MakeCase makes[] = {
        {L"C:\\x", L"a", L"jpg", L"C:\\x\\a.jpg"},
        {L"C:\\x\\", L"a", L".jpg", L"C:\\x\\a.jpg"},
        {L"C:/x/", L"a", L"", L"C:/x/a"},
        {L"", L"a", L"b", L"a.b"},
        {nullptr, nullptr, nullptr, L""},
        {L"\u56fe\u7247", L"\u65b0\u5efa", L"jpg", L"\u56fe\u7247\\\u65b0\u5efa.jpg"},
    };
    for (const MakeCase& c : makes) {
        CString result(L"?");
        MakePath(c.folder, c.title, c.extension, result);
        EXPECT_STREQ(result, c.expected) << c.expected;
        // The two-part form joins a whole file name the same way.
        CString name;
        MakePath(nullptr, c.title, c.extension, name);
        MakePath(c.folder, name, result);
        EXPECT_STREQ(result, c.expected) << c.expected;
    }
    CString longJoined;
    MakePath(longPath.c_str(), L"x.jpg", longJoined);
    EXPECT_STREQ(longJoined, (longPath + L"\\x.jpg").c_str());

    CString withExtension;
    AddFileExtension(L"C:\\x\\a", L"jpg", withExtension);
    EXPECT_STREQ(withExtension, L"C:\\x\\a.jpg");
    AddFileExtension(L"a", L"", withExtension);
    EXPECT_STREQ(withExtension, L"a.");
}

TEST(Path, TrailingSeparators)
{
    struct Case
    {
        const wchar_t *path, *added, *removed;
    };
    const Case cases[] = {
        {L"", L"", L""},
        {L"C:\\x", L"C:\\x\\", L"C:\\x"},
        {L"C:/x/", L"C:/x/", L"C:/x"},
        {L"C:\\x\\", L"C:\\x\\", L"C:\\x"},
        {L"C:\\x\\\\", L"C:\\x\\\\", L"C:\\x\\"},
        {L"\\", L"\\", L""},
    };
    for (const Case& c : cases) {
        CString added(c.path);
        AddTrailingSlash(added);
        EXPECT_STREQ(added, c.added) << c.path;
        CString removed(c.path);
        RemoveTrailingSlash(removed);
        EXPECT_STREQ(removed, c.removed) << c.path;
    }
}

TEST(Path, ParentFoldersAndDriveRoots)
{
    struct Case
    {
        const wchar_t* path;
        bool ok;
        const wchar_t* parent;
    };
    const Case cases[] = {
        {L"C:\\a\\b\\", true, L"C:\\a"},
        {L"C:\\a\\b.txt", true, L"C:\\a"},
        {L"C:\\a", true, L"C:\\"},
        {L"C:/a/", true, L"C:\\"},
        {L"name", true, L""},
        {L"\\\\server\\share\\dir", true, L"\\\\server\\share"},
        {L"\u5716\u7247\\\u65b0\u5efa", true, L"\u5716\u7247"},
        {L"C:\\", false, nullptr},
        {L"C:", false, nullptr},
        {L"c:\\", false, nullptr},
    };
    for (const Case& c : cases) {
        CString parent(L"?");
        EXPECT_EQ(GetParentFolder(c.path, parent), c.ok) << c.path;
        EXPECT_STREQ(parent, c.ok ? c.parent : L"?") << c.path;
    }

    struct RootCase
    {
        const wchar_t* path;
        bool root;
    };
    const RootCase roots[] = {
        {L"c:", true},   {L"C:\\", true}, {L"z:\\", true},    {L"C:\\a", false}, {L"1:", false},
        {L"C:/", false}, {L"CC:", false}, {L"C:\\\\", false}, {L"", false},      {nullptr, false},
    };
    for (const RootCase& c : roots)
        EXPECT_EQ(IsDriveRoot(c.path), c.root) << (c.path ? c.path : L"(null)");
}

TEST(Path, DeviceNamesAreRecognisedWhateverFollowsThem)
{
    // The superscript digits are devices to the system just like 1 to 3,
    // and it reserves COM0 and LPT0 as it does COM1 and LPT1.
    const wchar_t* devices[] = {
        L"CON",          L"con",
        L"Prn.txt",      L"aux",
        L"NUL .jpg",     L"nul.tar.gz",
        L"COM1",         L"com9.log",
        L"LPT1",         L"lpt9",
        L"CONIN$",       L"conout$.txt",
        L"CLOCK$",       L"COM\u00b9",
        L"COM\u00b2",    L"COM\u00b3",
        L"LPT\u00b9",    L"LPT\u00b2",
        L"LPT\u00b3",    L"com\u00b9.jpg",
        L"Lpt\u00b2 .x", L"lpt\u00b3.tar.gz",
        L"COM0",         L"LPT0",
        L"com0.txt",     L"Lpt0 .log",
    };
    for (const wchar_t* name : devices)
        EXPECT_TRUE(IsDeviceName(name, wcslen(name))) << testing::PrintToString(std::wstring(name));

    const wchar_t* files[] = {
        L"",          L"CONSOLE",   L"COM10", L"COM00",     L"LPT0x",      L"COM-0",           L"LPT",
        L"nul_file",  L"xcon",      L"con x", L"COM\u2074", L"COM\u00b9x", L"LPT\u00b3\u00b3", L".con",
        L"CON\u0301", L"COM1x.txt", L"a.CON",
    };
    for (const wchar_t* name : files)
        EXPECT_FALSE(IsDeviceName(name, wcslen(name))) << testing::PrintToString(std::wstring(name));

    // Only length units count, so a component of a longer path is judged
    // alone.
    EXPECT_TRUE(IsDeviceName(L"con\\rest", 3));
    EXPECT_FALSE(IsDeviceName(L"console", 3 + 1));
    EXPECT_TRUE(IsDeviceName(L"COM\u00b2\\x", 4));
    EXPECT_FALSE(IsDeviceName(nullptr, 3));
}

TEST(Path, ExistenceAttributesSizesAndTimes)
{
    CTempFolder folder;
    CString file = folder / L"\u65b0\u5efa.jpg";
    Touch(file, "12345");
    CString readOnly = folder / L"\u5716\u7247.jpg";
    Touch(readOnly);
    ASSERT_TRUE(::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_READONLY));
    CString missingDrive = CTempFolder::MissingDrive();
    missingDrive += L"\\x.jpg";

    struct Case
    {
        const wchar_t* what;
        CString path;
        int directory; // IsDirectory
        bool readOnly;
        int64_t length;
    };
    const Case cases[] = {
        {L"file", file, 0, false, 5},
        {L"read-only file", readOnly, 0, true, 1},
        {L"folder", folder.Path(), 1, false, 0},
        {L"folder without separator", CString(folder.Path().GetText(), 0, folder.Path().GetLength() - 1), 1,
         false, 0},
        {L"missing", folder / L"missing.jpg", -1, false, -1},
        {L"invalid characters", folder / L"a<b>.jpg", -1, false, -1},
        {L"missing drive", missingDrive, -1, false, -1},
        {L"empty", CString(), -1, false, -1},
    };
    for (const Case& c : cases) {
        bool exists = c.directory >= 0;
        const wchar_t* text = c.path.GetText();
        EXPECT_EQ(PathExists(c.path), exists) << c.what;
        EXPECT_EQ(FileExists(c.path), c.directory == 0) << c.what;
        EXPECT_EQ(FolderExists(c.path), c.directory == 1) << c.what;
        EXPECT_EQ(PathExists(text), exists) << c.what;
        EXPECT_EQ(FileExists(text), c.directory == 0) << c.what;
        EXPECT_EQ(FolderExists(text), c.directory == 1) << c.what;
        EXPECT_EQ(IsDirectory(text), c.directory) << c.what;
        EXPECT_EQ(IsReadOnlyFile(text), c.readOnly) << c.what;
        if (c.directory != 1) {
            EXPECT_EQ(GetFileLength(text), c.length) << c.what;
        }
        FILETIME time = {1, 2};
        EXPECT_EQ(GetFileCreationTime(text, time), exists) << c.what;
        EXPECT_EQ(GetFileLastWriteTime(text, time), exists) << c.what;
    }
    const wchar_t* null = nullptr;
    FILETIME time = {1, 2};
    EXPECT_FALSE(PathExists(null));
    EXPECT_FALSE(FileExists(null));
    EXPECT_FALSE(FolderExists(null));
    EXPECT_EQ(IsDirectory(null), -1);
    EXPECT_FALSE(IsReadOnlyFile(null));
    EXPECT_EQ(GetFileLength(null), -1);
    EXPECT_FALSE(GetFileCreationTime(null, time));
    EXPECT_FALSE(GetFileLastWriteTime(null, time));

    FILETIME written = {0x11223300, 0x01D30000};
    {
        CFile handle;
        ASSERT_TRUE(handle.Open(file, GENERIC_WRITE, 0, OPEN_EXISTING, 0));
        ASSERT_TRUE(handle.SetFileTime(nullptr, nullptr, &written));
    }
    ASSERT_TRUE(GetFileLastWriteTime(file, time));
    EXPECT_EQ(CompareFileTime(&time, &written), 0);
    FILETIME untouched = {7, 7};
    EXPECT_FALSE(GetFileLastWriteTime(folder / L"missing.jpg", untouched));
    EXPECT_EQ(untouched.dwLowDateTime, 7u);

    CString large = folder / L"large.bin";
    if (CTempFolder::MakeSparseFile(large, 0x100000005ull)) {
        EXPECT_EQ(GetFileLength(large), 0x100000005ll);
    }
}

TEST(Path, ProgramAndSystemFolders)
{
    CString exe;
    ASSERT_TRUE(GetAppFilePath(exe));
    EXPECT_TRUE(FileExists(exe));
    CString exeName;
    GetPathFileName(exe, exeName);
    EXPECT_EQ(lstrcmpiW(exeName, L"base_tests.exe"), 0) << exeName.GetText();

    CString appFolder;
    ASSERT_TRUE(GetAppFolder(appFolder));
    EXPECT_EQ(appFolder[appFolder.GetLength() - 1], L'\\');
    EXPECT_EQ(wcsncmp(exe, appFolder, appFolder.GetLength()), 0);
    EXPECT_TRUE(FolderExists(appFolder));

    CString kernel;
    ASSERT_TRUE(GetModuleFilePath(::GetModuleHandleW(L"kernel32.dll"), kernel));
    CString kernelName;
    GetPathFileName(kernel, kernelName);
    EXPECT_EQ(lstrcmpiW(kernelName, L"kernel32.dll"), 0) << kernel.GetText();
    CString unchanged(L"kept");
    EXPECT_FALSE(GetModuleFilePath(reinterpret_cast<HMODULE>(0x12340000), unchanged));
    EXPECT_STREQ(unchanged, L"kept");

    CString temp;
    ASSERT_TRUE(GetTempFolder(temp));
    wchar_t systemTemp[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, systemTemp);
    EXPECT_STREQ(temp, systemTemp);
    EXPECT_EQ(temp[temp.GetLength() - 1], L'\\');

    CString current;
    ASSERT_TRUE(GetCurrentFolder(current));
    wchar_t systemCurrent[520];
    ::GetCurrentDirectoryW(520, systemCurrent);
    EXPECT_STREQ(current, systemCurrent);

    CString system, windows;
    ASSERT_TRUE(GetSystemFolder(system));
    ASSERT_TRUE(GetWindowsFolder(windows));
    for (const CString* folder : {&system, &windows}) {
        EXPECT_TRUE(FolderExists(*folder)) << folder->GetText();
        EXPECT_NE((*folder)[folder->GetLength() - 1], L'\\') << folder->GetText();
    }
}

TEST(Path, CreateDirectoryTreeBuildsEveryMissingLevel)
{
    CTempFolder folder;
    CString tree = folder / L"a\\b\\c\\";
    ASSERT_TRUE(CreateDirectoryTree(tree));
    EXPECT_TRUE(FolderExists(folder / L"a"));
    EXPECT_TRUE(FolderExists(folder / L"a\\b"));
    EXPECT_TRUE(FolderExists(tree));
    EXPECT_TRUE(CreateDirectoryTree(tree));

    CString chinese =
        folder / L"\u56fe\u7247\\\u65b0\u5efa\u6587\u4ef6\u5939\\\u5716\u7247\u8cc7\u6599\u593e";
    EXPECT_TRUE(CreateDirectoryTree(chinese));
    EXPECT_TRUE(FolderExists(chinese));

    // Far past MAX_PATH through the "\\?\" form, and the volume root in that
    // form, which has no attributes of its own.
    CString deep = CTempFolder::LongForm(folder.Path());
    for (int level = 0; level < 6; ++level) {
        deep += CString(Repeat(L"\u6df1", 60).c_str());
        deep += L"\\";
    }
    ASSERT_GT(deep.GetLength(), 400u);
    EXPECT_TRUE(CreateDirectoryTree(deep));
    EXPECT_TRUE(FolderExists(deep));
    CString driveRoot(L"\\\\?\\");
    driveRoot.Append(folder.Path().GetText(), 3);
    EXPECT_TRUE(CreateDirectoryTree(driveRoot)) << driveRoot.GetText();

    Touch(folder / L"file.txt");
    CString missingDrive = CTempFolder::MissingDrive();
    missingDrive += L"\\a\\b";
    struct Case
    {
        const wchar_t* what;
        CString path;
    };
    const Case failures[] = {
        {L"no separator", CString(L"abc")},
        {L"separator first only", CString(L"\\pixavon-no-such-folder")},
        {L"empty", CString(L"")},
        {L"only a separator", CString(L"\\")},
        {L"invalid characters", folder / L"x\\a<b\\c"},
        {L"a level is a file", folder / L"file.txt\\sub"},
        {L"missing drive", missingDrive},
        {L"missing drive, long form", CTempFolder::LongForm(missingDrive)},
    };
    for (const Case& c : failures)
        EXPECT_FALSE(CreateDirectoryTree(c.path)) << c.what;
    EXPECT_FALSE(CreateDirectoryTree(nullptr));
    EXPECT_FALSE(PathExists(folder / L"x\\a<b"));
    // Levels made before the failure stay.
    EXPECT_TRUE(FolderExists(folder / L"x"));
}

TEST(Path, CreateDirectoryTreeStackUseDoesNotGrowWithDepth)
{
    // 4000 levels on a thread with 64 KiB of stack, which one frame per
    // level would overflow.
    struct Job
    {
        CString path;
        bool result = true;
    } job;
    job.path = L"\\\\?\\";
    job.path += CTempFolder::MissingDrive();
    job.path += CString(Repeat(L"\\a", 4000).c_str());
    auto run = [](void* parameter) -> DWORD {
        Job* job = static_cast<Job*>(parameter);
        job->result = CreateDirectoryTree(job->path);
        return 0;
    };
    HANDLE thread = ::CreateThread(nullptr, 64 * 1024, run, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(thread, nullptr);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    EXPECT_FALSE(job.result);

    // Longer than any name the system takes.
    CString tooLong = CTempFolder::LongForm(CString(L"C:"));
    tooLong += CString(Repeat(L"\\a", 20000).c_str());
    EXPECT_FALSE(CreateDirectoryTree(tooLong));
}

TEST(Path, RemoveFolderAndForceDeleteFile)
{
    CTempFolder folder;
    CString empty = folder / L"empty";
    CString full = folder / L"full";
    ASSERT_TRUE(::CreateDirectoryW(empty, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(full, nullptr));
    Touch(folder / L"full\\x.txt");
    EXPECT_TRUE(RemoveFolder(empty));
    EXPECT_FALSE(PathExists(empty));
    EXPECT_FALSE(RemoveFolder(full));
    EXPECT_FALSE(RemoveFolder(empty));
    EXPECT_FALSE(RemoveFolder(L""));
    EXPECT_FALSE(RemoveFolder(nullptr));

    CString plain = folder / L"plain.txt";
    CString readOnly = folder / L"\u53ea\u8bfb.txt";
    Touch(plain);
    Touch(readOnly);
    ASSERT_TRUE(::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(ForceDeleteFile(plain));
    EXPECT_TRUE(ForceDeleteFile(readOnly));
    EXPECT_FALSE(PathExists(plain));
    EXPECT_FALSE(PathExists(readOnly));
    EXPECT_FALSE(ForceDeleteFile(plain));
    EXPECT_FALSE(ForceDeleteFile(full));
    EXPECT_FALSE(ForceDeleteFile(L""));
    EXPECT_FALSE(ForceDeleteFile(nullptr));

    // A read-only file held open by another handle cannot go; it keeps its
    // read-only attribute rather than losing it to the failed attempt.
    CString held = folder / L"held.txt";
    Touch(held);
    ASSERT_TRUE(::SetFileAttributesW(held, FILE_ATTRIBUTE_READONLY));
    {
        CFile holder;
        ASSERT_TRUE(holder.Open(held, GENERIC_READ, 0, OPEN_EXISTING, 0));
        EXPECT_FALSE(ForceDeleteFile(held));
        EXPECT_TRUE(FileExists(held));
        EXPECT_TRUE(IsReadOnlyFile(held));
    }
    EXPECT_TRUE(ForceDeleteFile(held));
}

TEST(Path, DeleteFilesRemovesMatchingFilesOfTheFolderOnly)
{
    CTempFolder outer;
    CString data = outer / L"data";
    ASSERT_TRUE(::CreateDirectoryW(data, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(outer / L"data\\sub.tmp", nullptr));
    const wchar_t* gone[] = {L"data\\a.tmp", L"data\\\u56fe\u7247.tmp", L"data\\ro.tmp"};
    const wchar_t* kept[] = {L"data\\c.txt", L"data\\sub.tmp\\inner.tmp", L"data1.tmp", L"datadata1.tmp"};
    for (const wchar_t* name : gone)
        Touch(outer / name);
    for (const wchar_t* name : kept)
        Touch(outer / name);
    ASSERT_TRUE(::SetFileAttributesW(outer / L"data\\ro.tmp", FILE_ATTRIBUTE_READONLY));

    // Without its separator the folder would become part of the pattern
    // ("...\data*.tmp"), which finds data1.tmp beside it and deletes the
    // unrelated datadata1.tmp.
    DeleteFiles(data, L"*.tmp");
    for (const wchar_t* name : gone)
        EXPECT_FALSE(PathExists(outer / name)) << name;
    for (const wchar_t* name : kept)
        EXPECT_TRUE(FileExists(outer / name)) << name;
    EXPECT_TRUE(FolderExists(outer / L"data\\sub.tmp"));

    // A pattern reaching into a subfolder deletes there, not beside it.
    Touch(outer / L"inner.tmp");
    DeleteFiles(outer / L"data\\", L"sub.tmp\\*.tmp");
    EXPECT_FALSE(PathExists(outer / L"data\\sub.tmp\\inner.tmp"));
    EXPECT_TRUE(FileExists(outer / L"data\\c.txt"));

    DeleteFiles(outer / L"missing\\", L"*");
    DeleteFiles(outer.Path(), nullptr);
    EXPECT_TRUE(FileExists(outer / L"data1.tmp"));
}

TEST(Path, SplitNumberedTitleFindsTheLastNumber)
{
    struct Case
    {
        const wchar_t* title;
        bool ok;
        const wchar_t *prefix, *suffix;
        int number;
    };
    const Case cases[] = {
        {L"a1b2", true, L"a1b", L"", 2},
        {L"IMG_0012", true, L"IMG_", L"", 12},
        {L"photo (2)", true, L"photo (", L")", 2},
        {L"scan 7 - ", true, L"scan ", L" - ", 7},
        {L"42", true, L"", L"", 42},
        {L"2147483647", true, L"", L"", INT_MAX},
        {L"\u76f8\u7247\uFF13", true, L"\u76f8\u7247", L"", 3}, // a full-width digit
        {L"photo", false, nullptr, nullptr, 0},
        {L"2019 trip", false, nullptr, nullptr, 0},
        {L"v2 (copy)", false, nullptr, nullptr, 0},
        {L"\u56fe\u72472\u65b0", false, nullptr, nullptr, 0}, // an ideograph is a letter
        {L"photo 99999999999", false, nullptr, nullptr, 0},   // beyond an int
        {L"", false, nullptr, nullptr, 0},
        {nullptr, false, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        const wchar_t* what = c.title ? c.title : L"(null)";
        // Prefix and suffix are appended to, not replaced.
        CString prefix(L"<"), suffix(L">");
        int number = -7;
        ASSERT_EQ(SplitNumberedTitle(c.title, prefix, suffix, number), c.ok) << what;
        if (c.ok) {
            EXPECT_EQ(std::wstring(prefix), L"<" + std::wstring(c.prefix)) << what;
            EXPECT_EQ(std::wstring(suffix), L">" + std::wstring(c.suffix)) << what;
            EXPECT_EQ(number, c.number) << what;
        } else {
            EXPECT_STREQ(prefix, L"<") << what;
            EXPECT_STREQ(suffix, L">") << what;
            EXPECT_EQ(number, -7) << what;
        }
    }
}

TEST(Path, MakeUniqueFileNameCountsPastExistingNames)
{
    CTempFolder folder;
    for (const wchar_t* name :
         {L"photo.jpg", L"photo - (1).jpg", L"photo (2).jpg", L"IMG_0012.jpg", L"IMG_13.jpg"})
        Touch(folder / name);

    struct Case
    {
        const wchar_t *name, *unique;
    };
    const Case cases[] = {
        {L"photo.jpg", L"photo - (2).jpg"},
        {L"photo (2).jpg", L"photo (3).jpg"},
        {L"IMG_0012.jpg", L"IMG_14.jpg"},
        {L"2019 trip.jpg", L"2019 trip - (1).jpg"},
        {L"noext", L"noext - (1)"},
        {L"\u56fe\u7247 5.jpg", L"\u56fe\u7247 6.jpg"},
        {L"\u5716\u7247.jpg", L"\u5716\u7247 - (1).jpg"},
        {L"photo 99999999999.jpg", L"photo 99999999999 - (1).jpg"},
        {L"a2147483647.jpg", L"a2147483648.jpg"},
    };
    for (const Case& c : cases) {
        CString unique;
        ASSERT_TRUE(MakeUniqueFileName(folder / c.name, unique)) << c.name;
        EXPECT_STREQ(unique, (folder / c.unique).GetText()) << c.name;
    }

    CString kept(L"kept");
    EXPECT_FALSE(MakeUniqueFileName(L"photo.jpg", kept)); // no folder
    EXPECT_FALSE(MakeUniqueFileName(folder / L".jpg", kept));
    EXPECT_FALSE(MakeUniqueFileName(L"", kept));
    EXPECT_FALSE(MakeUniqueFileName(nullptr, kept));
    EXPECT_STREQ(kept, L"kept");

    Touch(folder / L"n4.png");
    Touch(folder / L"n5.png");
    CString found(L"kept");
    EXPECT_FALSE(FindFreeNumberedName(folder.Path(), L"n", L"", L"png", 3, 2, found));
    EXPECT_FALSE(FindFreeNumberedName(folder.Path(), L"n", L"", L"png", 3, 0, found));
    EXPECT_STREQ(found, L"kept");
    ASSERT_TRUE(FindFreeNumberedName(folder.Path(), L"n", L"", L".png", 3, 3, found));
    EXPECT_STREQ(found, (folder / L"n6.png").GetText());
}

class CopyOrMove : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Touch(source, "source");
        Touch(target, "target");
    }
    std::vector<uint8_t> Content(const wchar_t* name) { return CTempFolder::ReadBytes(folder / name); }
    std::vector<uint8_t> Bytes(const char* text) { return CTempFolder::Bytes(text); }

    CTempFolder folder;
    CString source = folder / L"\u56fe\u7247.png";
    CString target = folder / L"x.png";
};

TEST_F(CopyOrMove, WithoutOverwriteAnExistingTargetGetsAUniqueName)
{
    EXPECT_TRUE(CopyOrMoveFile(source, target, true, false));
    EXPECT_EQ(Content(L"x - (1).png"), Bytes("source"));
    EXPECT_TRUE(CopyOrMoveFile(source, target, true, false));
    EXPECT_EQ(Content(L"x - (2).png"), Bytes("source"));
    EXPECT_EQ(Content(L"x.png"), Bytes("target"));

    EXPECT_TRUE(CopyOrMoveFile(source, target, false, false));
    EXPECT_EQ(Content(L"x - (3).png"), Bytes("source"));
    EXPECT_FALSE(PathExists(source));
    EXPECT_EQ(Content(L"x.png"), Bytes("target"));
}

TEST_F(CopyOrMove, OverwriteReplacesTheTarget)
{
    EXPECT_TRUE(CopyOrMoveFile(source, target, true, true));
    EXPECT_EQ(Content(L"x.png"), Bytes("source"));
    EXPECT_TRUE(FileExists(source));

    Touch(source, "second");
    EXPECT_TRUE(CopyOrMoveFile(source, target, false, true));
    EXPECT_EQ(Content(L"x.png"), Bytes("second"));
    EXPECT_FALSE(PathExists(source));
    EXPECT_FALSE(PathExists(folder / L"x - (1).png"));

    // A free target is used as it is, in any script and past MAX_PATH.
    CString deep = CTempFolder::LongForm(folder.Path());
    deep += CString(Repeat(L"\u8cc7", 200).c_str());
    ASSERT_TRUE(CreateDirectoryTree(deep));
    deep += L"\\\u5716\u7247.png";
    EXPECT_TRUE(CopyOrMoveFile(target, deep, true, false));
    EXPECT_EQ(CTempFolder::ReadBytes(deep), Bytes("second"));
    EXPECT_TRUE(CopyOrMoveFile(deep, target, false, false));
    EXPECT_EQ(Content(L"x - (1).png"), Bytes("second"));
    EXPECT_FALSE(PathExists(deep));
}

TEST_F(CopyOrMove, TheSameNameInOtherCaseDoesNothing)
{
    CString upper = folder / L"X.PNG";
    for (bool copy : {true, false}) {
        for (bool overwrite : {true, false}) {
            EXPECT_TRUE(CopyOrMoveFile(target, upper, copy, overwrite));
            EXPECT_EQ(Content(L"x.png"), Bytes("target"));
            EXPECT_FALSE(PathExists(folder / L"X - (1).PNG"));
        }
    }
}

TEST_F(CopyOrMove, FailuresLeaveSourceAndTargetAsTheyWere)
{
    CString missingDrive = CTempFolder::MissingDrive();
    missingDrive += L"\\x.png";
    CString readOnly = folder / L"readonly.png";
    Touch(readOnly, "readonly");
    ASSERT_TRUE(::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_READONLY));
    CString locked = folder / L"locked.png";
    Touch(locked, "locked");
    CFile holder;
    ASSERT_TRUE(holder.Open(locked, GENERIC_READ, 0, OPEN_EXISTING, 0));

    struct Case
    {
        const wchar_t* what;
        CString from, to;
        bool overwrite;
    };
    const Case cases[] = {
        {L"missing source", folder / L"missing.png", folder / L"new.png", true},
        {L"locked source", locked, folder / L"new.png", true},
        {L"read-only target", source, readOnly, true},
        {L"missing drive", source, missingDrive, true},
        {L"invalid characters", source, folder / L"a<b>.png", true},
        {L"missing folder", source, folder / L"no\\such\\x.png", false},
        {L"empty target", source, CString(L""), true},
        {L"empty source", CString(L""), folder / L"new.png", true},
    };
    for (const Case& c : cases) {
        for (bool copy : {true, false}) {
            EXPECT_FALSE(CopyOrMoveFile(c.from, c.to, copy, c.overwrite)) << c.what << L" copy " << copy;
            EXPECT_FALSE(CopyOrMoveFileTo(c.from, c.to, copy)) << c.what << L" copy " << copy;
        }
    }
    EXPECT_FALSE(CopyOrMoveFile(nullptr, target, true, true));
    EXPECT_FALSE(CopyOrMoveFile(source, nullptr, true, true));
    EXPECT_FALSE(PathExists(folder / L"new.png"));
    EXPECT_EQ(Content(L"readonly.png"), Bytes("readonly"));
    EXPECT_EQ(Content(L"\u56fe\u7247.png"), Bytes("source"));
    holder.Close();
    EXPECT_EQ(Content(L"locked.png"), Bytes("locked"));
}

TEST_F(CopyOrMove, FailsWhenAThousandNumberedNamesAreTaken)
{
    for (int i = 1; i <= 1000; ++i)
        Touch(folder / (L"x - (" + std::to_wstring(i) + L").png").c_str());
    EXPECT_FALSE(CopyOrMoveFile(source, target, true, false));
    EXPECT_FALSE(PathExists(folder / L"x - (1001).png"));
    EXPECT_EQ(Content(L"x.png"), Bytes("target"));
}

} // namespace
