// The uninstall: its five steps in order with their texts, the silent form,
// and the program's steps against a settings store and associations of the
// test's own.
#include "base/core/Platform.h"

#include "program/application/ImplementerUninstall.h"

#include "appcore/shortcuts/Shortcuts.h"
#include "base/files/Path.h"
#include "base/shell/ShellNamespace.h"
#include "dialogs/prompts/ShellIntegrationRemoval.h"

#include "operations/associations/AssociationTestSupport.h"
#include "services/support/FakeTempFileService.h"
#include "support/FakeServiceManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace test;

namespace {

// Records each step with the status line the operation showed for it.
class CRecordedSteps : public CUninstallSteps
{
public:
    CImplementerUninstall* operation = nullptr;
    bool associationsAnswer = true;
    bool storeAnswer = true;
    std::vector<std::wstring> calls;
    std::vector<std::wstring> shown;

    bool StopWallpaperSlider() override { return Record(L"slider"), false; }
    void RemoveShellIntegration() override { Record(L"shell"); }
    void ClearServiceTempFiles() override { Record(L"temp"); }
    void ClearThumbnailCache() override { Record(L"thumbnails"); }
    bool UnregisterAssociations() override { return Record(L"associations"), associationsAnswer; }
    bool ClearStore() override { return Record(L"store"), storeAnswer; }

private:
    void Record(const wchar_t* step)
    {
        calls.emplace_back(step);
        CImplementerProgressRecord progress;
        if (operation != nullptr && operation->TakeProgress(progress) && !progress.first.IsEmpty())
            shown.emplace_back(progress.first.GetText());
    }
};

TEST(ImplementerUninstall, TheStepsRunInOrderAndOnlyTheAssociationsAndTheStoreDecide)
{
    struct Case
    {
        const char* name;
        bool associations;
        bool store;
        int result;
        std::vector<std::wstring> calls;
    };
    const std::vector<std::wstring> all = {L"slider",     L"shell",        L"temp",
                                           L"thumbnails", L"associations", L"store"};
    const std::vector<Case> cases = {
        {"everything removed", true, true, 0, all},
        // The store keeps the backups of the former associations.
        {"associations stay", false, true, -1, {all.begin(), all.end() - 1}},
        {"store stays", true, false, -1, all},
    };
    for (const Case& c : cases) {
        for (bool silent : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (silent ? ", silent" : ""));
            CRecordedSteps steps;
            steps.associationsAnswer = c.associations;
            steps.storeAnswer = c.store;
            CImplementerUninstall uninstall(steps);
            steps.operation = &uninstall;
            EXPECT_EQ(silent ? uninstall.RunSilently() : uninstall.RunDirect(), c.result);
            EXPECT_EQ(uninstall.GetResult(), c.result);
            EXPECT_EQ(steps.calls, c.calls);
            EXPECT_EQ(uninstall.GetItemCount(), 5);
            EXPECT_EQ(uninstall.GetFailedCount(), c.result == 0 ? 0 : 1);
            if (silent) {
                // Not a word of progress.
                EXPECT_TRUE(steps.shown.empty());
                continue;
            }
            std::vector<std::wstring> texts;
            for (size_t i = 1; i <= steps.shown.size(); ++i)
                texts.emplace_back(CImplementerUninstall::GetStepText(static_cast<int>(i)));
            // Each step's text is up before the step runs; the slider's and
            // the shell's share one.
            EXPECT_EQ(steps.shown, texts);
            EXPECT_EQ(steps.shown.size(), c.associations ? 5u : 4u);
        }
    }
}

TEST(ImplementerUninstall, TheStepTextsStandAsTheProgramSpellsThem)
{
    EXPECT_STREQ(CImplementerUninstall::GetStepText(1), L"Stopping Wallpaper Slider...");
    EXPECT_STREQ(CImplementerUninstall::GetStepText(3), L"Clear thumbnail cahce files...");
    EXPECT_STREQ(CImplementerUninstall::GetStepText(5), L"Clear registry data...");
    EXPECT_EQ(CImplementerUninstall::GetStepText(0), nullptr);
    EXPECT_EQ(CImplementerUninstall::GetStepText(6), nullptr);
}

// Records the shell entries instead of touching the prefix's.
class CRecordingRemover : public CShellIntegrationRemover
{
public:
    std::vector<std::wstring> removed;
    void DeleteDesktopShortcut(const wchar_t* productName) override { removed.emplace_back(L"desktop"); }
    void DeleteQuickLaunchShortcut(const wchar_t* productName) override { removed.emplace_back(L"quick"); }
    void DeleteUninstallEntry(const wchar_t* productName) override { removed.emplace_back(L"entry"); }
    void RemoveDesktopVerbs() override { removed.emplace_back(L"verbs"); }
};

// The registered services, some keeping temporary files.
class CServiceList : public CFakeServiceManager
{
public:
    int GetServiceCount() override { return static_cast<int>(services.size()); }
    IService* GetService(int index) override { return services[static_cast<size_t>(index)]; }
    std::vector<IService*> services;
};

class CTestProgramSteps : public CProgramUninstallSteps
{
public:
    using CProgramUninstallSteps::CProgramUninstallSteps;
    std::vector<bool> runAtStartup;
    int sliderStops = 0;

protected:
    void SetRunAtStartup(bool enable) override { runAtStartup.push_back(enable); }
    bool StopSlider() override { return ++sliderStops, true; }
};

class ProgramUninstall : public AssociationFixture
{
protected:
    bool Pass()
    {
        CFileTypeRegisterHelper helper(Env());
        return helper.RegisterChanged();
    }
    // The program's verb under the ProgID the engine made for the type.
    bool Registered(const std::wstring& ext) const
    {
        return KeyExists(HKEY_CURRENT_USER, Verb(ext.substr(1) + L"file"));
    }
    void SetUp() override
    {
        AssociationFixture::SetUp();
        m_services.Add(L"Basic",
                       {{m_ext1, L"First", kFileTypeDefaultMenuByDefault, 4}, {m_ext2, L"Second", 0, -1}});
        ASSERT_TRUE(Pass());
        ASSERT_TRUE(Registered(m_ext1));
        m_settings->WriteInt(nullptr, L"ZoomModeAll", 3);
        m_settings->WriteInt(nullptr, L"DesktopShortcut", 1);
        m_settings->WriteInt(nullptr, L"UninstallShortcut", 1);
    }

    CRecordingRemover m_remover;
};

TEST_F(ProgramUninstall, EverythingTheProgramSetUpGoesAndTheStoreWithIt)
{
    CFakeTempFileService holding(true, 1);
    CFakeTempFileService empty(true, 0);
    CServiceList manager;
    manager.services = {&holding, &empty};
    // A cache folder the user named, shared with another program's file of
    // a cache name.
    CTempFolder cache;
    ASSERT_TRUE(CTempFolder::WriteBytes(cache / L"thumbnail0123.tmp", CTempFolder::Bytes("foreign")));
    m_settings->WriteString(nullptr, L"CachePath", cache.Path());
    CTestProgramSteps steps(*m_settings, Env(), m_remover, &manager);
    CImplementerUninstall uninstall(steps);
    EXPECT_EQ(uninstall.RunSilently(), 0);
    // On the thread that made the steps the slider is stopped in place.
    EXPECT_EQ(steps.sliderStops, 1);
    EXPECT_EQ(steps.runAtStartup, std::vector<bool>{false});
    EXPECT_EQ(m_remover.removed, (std::vector<std::wstring>{L"desktop", L"entry", L"verbs"}));
    EXPECT_FALSE(Registered(m_ext1));
    EXPECT_FALSE(Registered(m_ext2));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Text(m_root.Path()), L"ZoomModeAll"), 0xDEADu);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"ShowContextMenu"), 0xDEADu);
    EXPECT_EQ(holding.clears, 1);
    EXPECT_EQ(empty.clears, 0);
    EXPECT_TRUE(FileExists(cache / L"thumbnail0123.tmp"));
}

// Only the slider stays out of reach; the start-up shortcut is the prefix's.
class CPrefixSteps : public CProgramUninstallSteps
{
public:
    using CProgramUninstallSteps::CProgramUninstallSteps;

protected:
    bool StopSlider() override { return true; }
};

TEST_F(ProgramUninstall, TheStartupShortcutInThePrefixGoes)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    CString startup;
    ASSERT_TRUE(GetSpecialFolderPath(kFolderStartup, startup));
    startup += L"\\";
    startup += kStartupShortcutName;
    startup += L".lnk";
    ASSERT_EQ(::SetRunAtStartup(true), 0);
    ASSERT_TRUE(FileExists(startup));
    CPrefixSteps steps(*m_settings, Env(), m_remover, nullptr);
    CImplementerUninstall uninstall(steps);
    EXPECT_EQ(uninstall.RunSilently(), 0);
    EXPECT_FALSE(FileExists(startup));
    ::DeleteFileW(startup);
    ::CoUninitialize();
}

TEST_F(ProgramUninstall, AFailingAssociationStepLeavesTheStoreInPlace)
{
    m_faults.Fail(IRegistryFaults::kDelete, m_ext2.c_str());
    m_faults.Fail(IRegistryFaults::kWrite, m_ext2.c_str());
    CTestProgramSteps steps(*m_settings, Env(), m_remover, nullptr);
    CImplementerUninstall uninstall(steps);
    EXPECT_EQ(uninstall.RunSilently(), -1);
    EXPECT_EQ(uninstall.GetFailedCount(), 1);
    EXPECT_GT(m_faults.hits, 0);
    // The steps before it ran all the same.
    EXPECT_EQ(steps.runAtStartup, std::vector<bool>{false});
    EXPECT_FALSE(m_remover.removed.empty());
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Text(m_root.Path()), L"ZoomModeAll"), 3u);
}

TEST_F(ProgramUninstall, TheSliderStoppedOnTheMainThreadIsWhatTheWorkersStepReports)
{
    CTestProgramSteps steps(*m_settings, Env(), m_remover, nullptr);
    EXPECT_TRUE(steps.StopWallpaperSliderNow());
    EXPECT_EQ(steps.sliderStops, 1);
    bool fromWorker = false;
    std::thread worker([&] {
        fromWorker = steps.StopWallpaperSlider();
        // Off the main thread nothing stops the slider itself.
        EXPECT_FALSE(steps.StopWallpaperSliderNow());
    });
    worker.join();
    EXPECT_TRUE(fromWorker);
    EXPECT_EQ(steps.sliderStops, 1);
}

} // namespace
