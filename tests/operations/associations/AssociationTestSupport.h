#pragma once

#include "base/core/Platform.h"

#include "operations/associations/AssociationEnvironment.h"
#include "operations/associations/AssociationKey.h"
#include "operations/associations/FileTypeRegisterHelper.h"
#include "appcore/settings/AppContext.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceInterfaces.h"
#include "support/FakeAssociationServices.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Fails every operation of a kind on a key whose path (with the value or
// subkey name) contains the pattern, or ends with it when it ends in "$".
class CRegistryFaults final : public IRegistryFaults
{
public:
    void Fail(Operation operation, const wchar_t* pattern) { m_rules.push_back({operation, pattern}); }
    void Clear() { m_rules.clear(); }
    bool ShouldFail(Operation operation, const CString& keyPath, const wchar_t* name) override
    {
        std::wstring full(keyPath.GetText());
        if (name != nullptr) {
            full += L"\\";
            full += name;
        }
        for (const Rule& rule : m_rules) {
            if (rule.operation == operation && Matches(full, rule.pattern)) {
                ++hits;
                return true;
            }
        }
        return false;
    }
    int hits = 0;

private:
    // A pattern ending in "$" matches only the end of the path.
    static bool Matches(const std::wstring& full, const std::wstring& pattern)
    {
        if (!pattern.empty() && pattern.back() == L'$') {
            const std::wstring tail = pattern.substr(0, pattern.size() - 1);
            return full.size() >= tail.size() &&
                   full.compare(full.size() - tail.size(), tail.size(), tail) == 0;
        }
        return full.find(pattern) != std::wstring::npos;
    }

    struct Rule
    {
        Operation operation;
        std::wstring pattern;
    };
    std::vector<Rule> m_rules;
};

// Straight registry access for the checks, past the code under test.
inline bool KeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// The text of a REG_SZ value, or "<missing>".
inline std::wstring ReadText(HKEY root, const std::wstring& path, const wchar_t* name = nullptr)
{
    wchar_t buffer[1024] = {};
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegGetValueW(root, path.c_str(), name, RRF_RT_ANY, &type, buffer, &size) != ERROR_SUCCESS)
        return L"<missing>";
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return L"<not text>";
    return buffer;
}

inline DWORD ReadDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD missing = 0xDEAD)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (::RegGetValueW(root, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return missing;
    return value;
}

inline bool WriteRaw(HKEY root, const std::wstring& path, const wchar_t* name, DWORD type, const void* data,
                     DWORD size)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool ok =
        ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}

inline bool WriteText(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& text)
{
    return WriteRaw(root, path, name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

inline bool WriteDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value)
{
    return WriteRaw(root, path, name, REG_DWORD, &value, sizeof(value));
}

inline void DeleteTree(HKEY root, const std::wstring& path)
{
    ::RegDeleteTreeW(root, path.c_str());
    ::RegDeleteKeyW(root, path.c_str());
}

// The made-up names of one test process, the program's settings under a test
// root, fake services, a recording shell and the fault hook. Everything the
// engine may write under either root is removed afterwards.
class AssociationFixture : public ::testing::Test
{
protected:
    static constexpr const wchar_t* kAppPath = L"C:\\Program Files\\Pixavon\\Pixavon.exe";
    static constexpr uint64_t kVersion = 0x0001000200030004ull;

    AssociationFixture()
    {
        wchar_t name[64];
        const unsigned long pid = ::GetCurrentProcessId();
        swprintf(name, 64, L".pxa%lua", pid);
        m_ext1 = name;
        swprintf(name, 64, L".pxa%lub", pid);
        m_ext2 = name;
        swprintf(name, 64, L".pxa%luc", pid);
        m_ext3 = name;
        swprintf(name, 64, L"PxaClass%lu", pid);
        m_class = name;
        swprintf(name, 64, L"PxaProg%lu", pid);
        m_progId = name;
    }

    void SetUp() override
    {
        RemoveEverything();
        m_settings = std::make_unique<CAppContext>(nullptr, m_root.Path());
        ASSERT_EQ(m_settings->CreateStore(kSettingModeRegistry), 1);
    }

    void TearDown() override
    {
        m_settings.reset();
        RemoveEverything();
    }

    void RemoveEverything()
    {
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            const std::wstring classes = L"Software\\Classes\\";
            for (const std::wstring& ext : {m_ext1, m_ext2, m_ext3}) {
                DeleteTree(root, classes + ext);
                DeleteTree(root, classes + ext.substr(1) + L"file");
                DeleteTree(root, classes + L"SystemFileAssociations\\" + ext);
            }
            DeleteTree(root, classes + m_class);
            DeleteTree(root, classes + m_progId);
            for (int verb = 0; verb < kDesktopVerbCount; ++verb)
                DeleteTree(root, classes + Text(CFileTypeRegisterHelper::GetDesktopVerbKeyPath(verb)));
            DeleteTree(root, Text(m_root.Path()));
        }
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\PixavonTests");
    }

    CAssociationEnvironment Env(int os = 6 /* Windows 7 */)
    {
        CAssociationEnvironment environment;
        environment.settings = m_settings.get();
        environment.services = &m_services;
        environment.shell = &m_shell;
        environment.faults = &m_faults;
        environment.appPath = kAppPath;
        environment.version = kVersion;
        environment.osVersion = os;
        environment.ddeRunning = m_dde;
        return environment;
    }

    // What a completed earlier start left behind: the program at kAppPath,
    // the same version and language, the same open command.
    void StampUpToDate()
    {
        CFileTypeRegisterHelper helper(Env());
        m_settings->WriteString(nullptr, L"AppPath", kAppPath);
        m_settings->WriteString(nullptr, L"AppVersionStr", L"1.2.3.4");
        m_settings->WriteInt(nullptr, L"LanguageId", 0);
        m_settings->WriteString(nullptr, L"AppCommand", helper.GetOpenCommand());
        m_settings->WriteInt(nullptr, L"AssociatesFailure", 0);
    }

    std::wstring Classes(const std::wstring& path) const { return L"Software\\Classes\\" + path; }
    std::wstring Backup(const std::wstring& ext) const
    {
        return Text(m_root.Path()) + L"\\FileAssociations\\" + ext;
    }
    std::wstring Saved(const std::wstring& ext) const
    {
        return Text(m_root.Path()) + L"\\FileTypeRegs\\" + ext;
    }
    std::wstring Verb(const std::wstring& typeKey) const
    {
        return Classes(typeKey) + L"\\shell\\Pixavon.ContextMenu";
    }

    CTestRegistryRoot m_root{L"assoc"};
    std::unique_ptr<CAppContext> m_settings;
    CFakeServices m_services;
    CRecordingShell m_shell;
    CRegistryFaults m_faults;
    bool m_dde = false;
    std::wstring m_ext1;
    std::wstring m_ext2;
    std::wstring m_ext3;
    std::wstring m_class;
    std::wstring m_progId;
};

} // namespace test
