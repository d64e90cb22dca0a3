#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/text/StringArray.h"
#include "services/manager/ServiceMgr.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

// The plug-in folder of these tests and the program that is taken to live
// there; see plugins/CMakeLists.txt for what each library does.
namespace {

std::vector<std::wstring>* g_events = nullptr;

void RecordEvent(const wchar_t* key, const wchar_t* event)
{
    if (g_events != nullptr)
        g_events->push_back(std::wstring(key) + L" " + event);
}

// The full path with its drive, as the loader records a module's path.
CString HostPath(const char* folder, const wchar_t* name)
{
    CString path(folder);
    path.Replace(L"/", L"\\");
    AddTrailingSlash(path);
    path += name;
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? CString(full) : path;
}

CString PluginPath(const wchar_t* name)
{
    return HostPath(PIXAVON_TEST_PLUGIN_FOLDER, name);
}

bool IsLoaded(const wchar_t* path)
{
    return GetModuleHandleW(path) != nullptr;
}

std::vector<std::wstring> Keys(const CServiceMgr& manager)
{
    std::vector<std::wstring> keys;
    for (int i = 0; i < manager.GetServiceRegCount(); ++i)
        keys.emplace_back(manager.GetServiceReg(i)->GetService()->GetKey());
    return keys;
}

// Every library of the folder that would register were it loaded alone.
const wchar_t* const kEveryLibrary[] = {
    L"PluginGood.dll",      L"PluginCapitals.DLL", L"PluginTwinA.dll",     L"PluginTwinB.dll",
    L"PluginNoExport.dll",  L"PluginNegative.dll", L"PluginNoService.dll", L"PluginRefusing.dll",
    L"PluginBasic.dll",     L"msvcPlugin.dll",     L"MSVCR90.dll",         L"PluginBackup.dll.bak",
    L"Pixavon.English.dll",
};

class PluginLoading : public ::testing::Test
{
protected:
    PluginLoading()
    {
        g_events = &m_events;
        wchar_t address[32];
        swprintf(address, 32, L"%llx",
                 static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&RecordEvent)));
        SetEnvironmentVariableW(L"PIXAVON_TEST_PLUGIN_SINK", address);
    }
    ~PluginLoading() override
    {
        SetEnvironmentVariableW(L"PIXAVON_TEST_PLUGIN_SINK", nullptr);
        g_events = nullptr;
    }

    static CServiceMgrOptions Options(int runMode)
    {
        CServiceMgrOptions options;
        options.runMode = runMode;
        options.programPath = PluginPath(L"Pixavon.exe");
        options.scannerProbe = [] { return false; };
        return options;
    }

    bool Happened(const std::wstring& event) const
    {
        return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
    }

    std::vector<std::wstring> m_events;
};

struct LoadCase
{
    const char* what;
    const wchar_t* name;
    int result;
    // What the library reported, in order.
    std::vector<std::wstring> events;
};

TEST_F(PluginLoading, EachBindingFailureFreesTheLibraryAgain)
{
    const LoadCase cases[] = {
        {"a missing file", L"PluginMissing.dll", -5, {}},
        {"a file that is no library", L"PluginBroken.dll", -2, {}},
        {"a folder", L"PluginFolder.dll", -2, {}},
        // Read as data first: a library without the export never runs.
        {"no export", L"PluginNoExport.dll", -2, {}},
        {"a negative export", L"PluginNegative.dll", -2, {L"ProbeNegative attached"}},
        {"a factory without a service",
         L"PluginNoService.dll",
         -2,
         {L"ProbeNoService attached", L"ProbeNoService factory released"}},
        {"a service that refuses to start",
         L"PluginRefusing.dll",
         -2,
         {L"ProbeRefusing attached", L"ProbeRefusing factory released", L"ProbeRefusing initialize",
          L"ProbeRefusing service released"}},
    };
    CServiceMgr manager(Options(kServiceRunModePackage));
    for (const LoadCase& c : cases) {
        m_events.clear();
        const CString path = PluginPath(c.name);
        CServiceRegExternal registration;
        registration.SetPath(path);
        EXPECT_EQ(registration.Load(&manager), c.result) << c.what;
        EXPECT_EQ(registration.GetService(), nullptr) << c.what;
        EXPECT_EQ(registration.GetModule(), nullptr) << c.what;
        EXPECT_FALSE(IsLoaded(path)) << c.what;
        EXPECT_EQ(m_events, c.events) << c.what;
        EXPECT_EQ(manager.RegisterPlugin(path), -1) << c.what;
        EXPECT_FALSE(IsLoaded(path)) << c.what;
    }
    CServiceRegExternal empty;
    EXPECT_EQ(empty.Load(&manager), -1);
    EXPECT_EQ(manager.RegisterPlugin(L""), -1);
    EXPECT_EQ(manager.RegisterPlugin(nullptr), -1);
}

TEST_F(PluginLoading, AWorkingLibraryStaysLoadedExactlyAsLongAsItsService)
{
    CServiceMgr manager(Options(kServiceRunModePackage));
    const CString path = PluginPath(L"PluginGood.dll");
    {
        CServiceRegExternal registration;
        registration.SetPath(path);
        ASSERT_EQ(registration.Load(&manager), 0);
        EXPECT_EQ(registration.GetModule(), GetModuleHandleW(path));
        EXPECT_STREQ(registration.GetService()->GetKey(), L"ProbeGood");
        EXPECT_EQ(registration.GetService()->GetServiceManager(), &manager);
        EXPECT_EQ(m_events, std::vector<std::wstring>({L"ProbeGood attached", L"ProbeGood factory released",
                                                       L"ProbeGood initialize"}));
        EXPECT_EQ(registration.Unload(), 0);
        EXPECT_FALSE(IsLoaded(path));
        EXPECT_TRUE(registration.GetPath().IsEmpty());
        EXPECT_TRUE(Happened(L"ProbeGood service released"));
    }
    m_events.clear();
    {
        CServiceRegExternal registration;
        registration.SetPath(path);
        ASSERT_EQ(registration.Load(&manager), 0);
    }
    // The destructor unloads too.
    EXPECT_FALSE(IsLoaded(path));
    EXPECT_TRUE(Happened(L"ProbeGood service released"));
}

TEST_F(PluginLoading, APluginCannotTakeTheKeyOfABuiltInServiceInAnyCase)
{
    CServiceMgr manager(Options(kServiceRunModePackage));
    manager.Start();
    m_events.clear();
    const CString path = PluginPath(L"PluginBasic.dll");
    EXPECT_EQ(manager.RegisterPlugin(path), -1);
    EXPECT_FALSE(IsLoaded(path));
    EXPECT_TRUE(Happened(L"basic service released"));
    EXPECT_EQ(Keys(manager), std::vector<std::wstring>({L"Basic", L"List", L"Self"}));
}

TEST_F(PluginLoading, FindsTheLibrariesOfTheFolderButNotRuntimeBackupOrLanguageLibraries)
{
    CStringArray paths;
    paths.Add(L"stale");
    ASSERT_EQ(CServiceMgr::FindPluginFiles(PluginPath(L""), L"Pixavon", paths), 1);
    std::vector<std::wstring> found;
    for (int i = 0; i < paths.GetSize(); ++i)
        found.emplace_back(paths[i].GetText());
    std::sort(found.begin(), found.end());
    std::vector<std::wstring> expected;
    for (const wchar_t* name :
         {L"PluginBasic.dll", L"PluginBroken.dll", L"PluginCapitals.DLL", L"PluginGood.dll",
          L"PluginNegative.dll", L"PluginNoExport.dll", L"PluginNoService.dll", L"PluginRefusing.dll",
          L"PluginTwinA.dll", L"PluginTwinB.dll"})
        expected.emplace_back(HostPath(PIXAVON_TEST_PLUGIN_FOLDER, name).GetText());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // A language pack is no candidate whichever program looks, the program's
    // own or a plug-in's, even one that exports a factory.
    ASSERT_EQ(CServiceMgr::FindPluginFiles(PluginPath(L""), L"Other", paths), 1);
    EXPECT_EQ(paths.GetSize(), static_cast<int>(expected.size()));
    EXPECT_LT(paths.Find(PluginPath(L"Pixavon.English.dll")), 0);
    EXPECT_LT(paths.Find(PluginPath(L"Paint.Deutsch.dll")), 0);

    EXPECT_EQ(CServiceMgr::FindPluginFiles(L"", L"Pixavon", paths), 0);
    EXPECT_EQ(CServiceMgr::FindPluginFiles(L"C:\\no such folder\\", L"Pixavon", paths), 0);
}

TEST_F(PluginLoading, StartLeavesExactlyTheRegistrationsAndLoadedLibrariesOfItsTable)
{
    // The listing order decides which twin wins and which plug-in's
    // provider a lookup finds.
    CStringArray listed;
    ASSERT_EQ(CServiceMgr::FindPluginFiles(PluginPath(L""), L"Pixavon", listed), 1);
    std::vector<std::wstring> pluginKeys;
    std::vector<std::wstring> loadedPaths;
    bool twinTaken = false;
    for (int i = 0; i < listed.GetSize(); ++i) {
        CString name;
        GetPathFileName(listed[i], name);
        std::wstring key;
        if (name == L"PluginGood.dll")
            key = L"ProbeGood";
        else if (name == L"PluginCapitals.DLL")
            key = L"ProbeCapitals";
        else if ((name == L"PluginTwinA.dll" || name == L"PluginTwinB.dll") && !twinTaken) {
            key = L"ProbeTwin";
            twinTaken = true;
        }
        if (!key.empty()) {
            pluginKeys.push_back(key);
            loadedPaths.emplace_back(listed[i].GetText());
        }
    }

    CServiceMgr manager(Options(kServiceRunModeNormal));
    EXPECT_EQ(manager.Start(), 0);
    // Without the program's source factory every built-in source, the
    // scanner's too, is a placeholder under its key.
    std::vector<std::wstring> expected = {L"Basic", L"List",    L"Clipboard",      L"Resource", L"Window",
                                          L"Icon",  L"Acquire", L"ShellExtension", L"ShellLink"};
    const int builtIn = static_cast<int>(expected.size());
    expected.insert(expected.end(), pluginKeys.begin(), pluginKeys.end());
    ASSERT_EQ(Keys(manager), expected);
    for (int i = builtIn; i < manager.GetServiceRegCount(); ++i)
        EXPECT_EQ(std::wstring(manager.GetServiceReg(i)->GetPath().GetText()), loadedPaths[i - builtIn]);

    for (const wchar_t* name : kEveryLibrary) {
        const CString path = PluginPath(name);
        const bool expectLoaded = std::find(loadedPaths.begin(), loadedPaths.end(),
                                            std::wstring(path.GetText())) != loadedPaths.end();
        EXPECT_EQ(IsLoaded(path), expectLoaded) << path.GetText();
    }
    // Neither runtime, backup nor language libraries ran any code.
    for (const wchar_t* key : {L"ProbeMsvc", L"ProbeMsvcRuntime", L"ProbeBackup", L"ProbeLanguage"})
        EXPECT_FALSE(Happened(std::wstring(key) + L" attached")) << key;

    // The last plug-in in listing order wins the lookup.
    manager.BroadcastLanguage(0x0409);
    IDecodeProvider* decoder = manager.FindDecodeProvider(L"tst");
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(std::wstring(decoder->GetName()), pluginKeys.back());

    m_events.clear();
    EXPECT_EQ(manager.UnloadServices(), 0);
    for (const std::wstring& path : loadedPaths)
        EXPECT_FALSE(IsLoaded(path.c_str())) << path;
    std::vector<std::wstring> released;
    for (const std::wstring& key : pluginKeys)
        released.push_back(key + L" service released");
    EXPECT_EQ(m_events, released);
}

TEST_F(PluginLoading, AnImagePackageLoadsNoPlugin)
{
    CServiceMgr manager(Options(kServiceRunModePackage));
    manager.Start();
    EXPECT_EQ(Keys(manager), std::vector<std::wstring>({L"Basic", L"List", L"Self"}));
    EXPECT_TRUE(m_events.empty());
    for (const wchar_t* name : kEveryLibrary)
        EXPECT_FALSE(IsLoaded(PluginPath(name))) << name;
}

// A copy of a working plug-in with one header field changed, placed in a
// folder of its own: the change alone decides whether it loads.
struct PluginPatchCase
{
    const char* what;
    size_t offsetFromPeHeader;
    uint16_t value;
};

std::vector<uint8_t> ReadPluginFileBytes(const CString& path)
{
    std::vector<uint8_t> bytes;
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file, &size))
        return bytes;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size())
        bytes.clear();
    return bytes;
}

bool WritePluginFileBytes(const CString& path, const std::vector<uint8_t>& bytes)
{
    CKernelHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    return file && WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

TEST_F(PluginLoading, ALibraryForAnotherMachineOrNoDllNeverRunsItsStartUpCode)
{
    const std::vector<uint8_t> good = ReadPluginFileBytes(PluginPath(L"PluginGood.dll"));
    ASSERT_GT(good.size(), 0x40u);
    uint32_t peAt = 0;
    std::memcpy(&peAt, &good[0x3C], 4);
    ASSERT_LT(peAt + 24u, good.size());
    const PluginPatchCase cases[] = {
        {"an x86 machine field", 4, IMAGE_FILE_MACHINE_I386},
        {"an ARM64 machine field", 4, 0xAA64},
        {"a program, not a DLL", 22, IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_LARGE_ADDRESS_AWARE},
        {"no PE signature", 0, 0x4550 ^ 0x0101},
    };
    test::CTempFolder folder;
    CServiceMgr manager(Options(kServiceRunModePackage));
    for (const PluginPatchCase& c : cases) {
        std::vector<uint8_t> bytes(good);
        bytes[peAt + c.offsetFromPeHeader] = static_cast<uint8_t>(c.value);
        bytes[peAt + c.offsetFromPeHeader + 1] = static_cast<uint8_t>(c.value >> 8);
        const CString path = folder / L"PluginPatched.dll";
        ASSERT_TRUE(WritePluginFileBytes(path, bytes)) << c.what;
        m_events.clear();
        CServiceRegExternal registration;
        registration.SetPath(path);
        EXPECT_EQ(registration.Load(&manager), -2) << c.what;
        EXPECT_FALSE(IsLoaded(path)) << c.what;
        EXPECT_TRUE(m_events.empty()) << c.what;
        EXPECT_EQ(manager.RegisterPlugin(path), -1) << c.what;
        EXPECT_TRUE(m_events.empty()) << c.what;
    }
    // The unchanged copy loads from the same place.
    const CString path = folder / L"PluginCopy.dll";
    ASSERT_TRUE(WritePluginFileBytes(path, good));
    m_events.clear();
    {
        CServiceRegExternal registration;
        registration.SetPath(path);
        EXPECT_EQ(registration.Load(&manager), 0);
        EXPECT_TRUE(Happened(L"ProbeGood attached"));
    }
    EXPECT_FALSE(IsLoaded(path));
}

// Restores the process's current folder when it goes.
class CPluginLoadingCurrentFolder
{
public:
    explicit CPluginLoadingCurrentFolder(const wchar_t* folder)
    {
        wchar_t current[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, current);
        m_previous = current;
        SetCurrentDirectoryW(folder);
    }
    ~CPluginLoadingCurrentFolder() { SetCurrentDirectoryW(m_previous); }
    CPluginLoadingCurrentFolder(const CPluginLoadingCurrentFolder&) = delete;
    CPluginLoadingCurrentFolder& operator=(const CPluginLoadingCurrentFolder&) = delete;

private:
    CString m_previous;
};

TEST_F(PluginLoading, NothingIsLoadedThroughThePathOfTheCurrentFolder)
{
    // The plug-in folder is current: a relative name finds the file there,
    // and that is exactly what must not be loaded.
    CPluginLoadingCurrentFolder current(PluginPath(L""));
    CServiceMgr manager(Options(kServiceRunModePackage));
    for (const wchar_t* path : {L"PluginGood.dll", L".\\PluginGood.dll"}) {
        m_events.clear();
        CServiceRegExternal registration;
        registration.SetPath(path);
        EXPECT_EQ(registration.Load(&manager), -2) << path;
        EXPECT_TRUE(m_events.empty()) << path;
    }

    CServiceMgrOptions options = Options(kServiceRunModeNormal);
    options.programPath = L"Pixavon.exe";
    CServiceMgr relative(options);
    m_events.clear();
    EXPECT_EQ(relative.LoadPlugins(), -1);
    EXPECT_EQ(relative.GetServiceRegCount(), 0);
    EXPECT_TRUE(m_events.empty());
    EXPECT_FALSE(IsLoaded(PluginPath(L"PluginGood.dll")));
}

TEST_F(PluginLoading, APluginFindsTheLibrariesItImportsInItsOwnFolder)
{
    // Neither the test program's folder nor the current folder holds the
    // library the plug-in imports; only a load with the plug-in's folder in
    // the search finds it.
    CServiceMgr manager(Options(kServiceRunModePackage));
    manager.Start();
    const CString path = HostPath(PIXAVON_TEST_DEPENDENCY_FOLDER, L"PluginImporting.dll");
    EXPECT_EQ(manager.RegisterPlugin(path), 0);
    EXPECT_TRUE(IsLoaded(path));
    EXPECT_NE(manager.FindServiceRegByKey(L"ProbeImporting"), nullptr);
    manager.UnloadServices();
    EXPECT_FALSE(IsLoaded(path));
}

} // namespace
