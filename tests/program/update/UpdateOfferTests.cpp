#include "base/core/Platform.h"

#include "program/update/UpdateOffer.h"
#include "program/update/UpdateVerifier.h"
#include "base/shell/SystemUtilities.h"
#include "base/text/Compare.h"

#include "program/update/UpdateTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

// test_version_program carries the file version 1.2.3.4.
const uint64_t kInstalled = ParseVersion(L"1.2.3.4");

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

CUpdateComponent Component(const wchar_t* id, const wchar_t* version)
{
    CUpdateComponent component;
    component.id = id;
    component.name = id;
    component.version = ParseVersion(version);
    return component;
}

class UpdateOffer : public ::testing::Test
{
protected:
    UpdateOffer()
    {
        EXPECT_TRUE(::CopyFileW(PIXAVON_TEST_VERSION_PROGRAM, m_program / L"Viewer.dll", FALSE));
        EXPECT_TRUE(::CopyFileW(PIXAVON_TEST_VERSION_PROGRAM, m_plugins / L"Plug.dll", FALSE));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_program / L"Plain.dll", Bytes("no version resource")));
    }

    CUpdateComponentList Offer(const CUpdateComponentList& components)
    {
        CUpdateComponentList offer;
        BuildUpdateOffer(&components, &offer, m_program.Path(), {m_plugins / L"Plug.dll"});
        return offer;
    }

    CTempFolder m_program;
    CTempFolder m_plugins;
};

TEST_F(UpdateOffer, MissingAndOlderComponentsAreOfferedAndSelected)
{
    const CUpdateComponentList offer =
        Offer({Component(L"Missing.dll", L"1.0"), Component(L"VIEWER.DLL", L"1.2.3.12"),
               Component(L"Plain.dll", L"1.0"), Component(L"Plug.dll", L"1.2.3.5")});
    ASSERT_EQ(offer.size(), 4u);
    EXPECT_EQ(offer[0].flags, CUpdateComponent::kNotInstalled | CUpdateComponent::kSelected);
    EXPECT_EQ(offer[1].flags, CUpdateComponent::kSelected);
    EXPECT_EQ(offer[1].localVersion, kInstalled);
    // A file without a version counts as not installed.
    EXPECT_EQ(offer[2].flags, CUpdateComponent::kNotInstalled | CUpdateComponent::kSelected);
    // A plug-in elsewhere counts by its library's file name.
    EXPECT_EQ(offer[3].localVersion, kInstalled);
}

TEST_F(UpdateOffer, CurrentAndHostileComponentsAreNotOffered)
{
    CUpdateComponentList offer =
        Offer({Component(L"Viewer.dll", L"1.2.3.4"), Component(L"Plug.dll", L"1.0")});
    EXPECT_TRUE(offer.empty());
    // Ids that would name files outside the program's folder.
    offer = Offer({Component(L"..\\Viewer.dll", L"9.0"), Component(L"sub\\x.dll", L"9.0"),
                   Component(L"C:\\Windows\\x.dll", L"9.0"), Component(L"AUX", L"9.0")});
    EXPECT_TRUE(offer.empty());
    CUpdateComponentList none;
    EXPECT_FALSE(BuildUpdateOffer(&none, &offer, m_program.Path(), {}));
    EXPECT_FALSE(BuildUpdateOffer(nullptr, &offer, m_program.Path(), {}));
    EXPECT_FALSE(BuildUpdateOffer(&none, nullptr, m_program.Path(), {}));
}

// Records the shell start instead of running anything.
struct StartRecord
{
    std::wstring file;
    std::wstring parameters;
};
std::vector<StartRecord> g_starts;

BOOL WINAPI RecordStart(SHELLEXECUTEINFOW* info)
{
    g_starts.push_back({info->lpFile != nullptr ? info->lpFile : L"",
                        info->lpParameters != nullptr ? info->lpParameters : L""});
    return TRUE;
}

class RunUpdaterTest : public ::testing::Test
{
protected:
    RunUpdaterTest() : m_previous(SetShellExecuteHandler(&RecordStart))
    {
        g_starts.clear();
        // A downloaded program that carries an updater of its own.
        const CString program = m_downloads / L"New.exe";
        EXPECT_TRUE(::CopyFileW(PIXAVON_TEST_VERSION_PROGRAM, program, FALSE));
        HANDLE update = ::BeginUpdateResourceW(program, FALSE);
        EXPECT_NE(update, nullptr);
        if (update != nullptr) {
            static const char kNewUpdater[] = "the new version's updater";
            EXPECT_TRUE(::UpdateResourceW(update, L"BINARY", MAKEINTRESOURCEW(276),
                                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                          const_cast<char*>(kNewUpdater), sizeof(kNewUpdater) - 1));
            EXPECT_TRUE(::EndUpdateResourceW(update, FALSE));
        }
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Good.dll", Bytes("good component")));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Bad.dll", Bytes("tampered component")));
        m_index.verified = 1;
        m_index.components = {Listed(L"New.exe", program), Listed(L"Good.dll", m_downloads / L"Good.dll"),
                              Component(L"Bad.dll", L"1.0")};
        // The list names another digest for Bad.dll than the file has.
        memset(m_index.components[2].sha256, 0x11, 32);
    }
    ~RunUpdaterTest() override
    {
        SetShellExecuteHandler(m_previous);
        for (const StartRecord& start : g_starts) {
            const CString updater(start.file.c_str());
            ::DeleteFileW(updater);
            ::DeleteFileW(Beside(updater, L"PixavonUpdater.lst"));
            ::RemoveDirectoryW(Beside(updater, L""));
        }
    }

    static CUpdateComponent Listed(const wchar_t* id, const CString& file)
    {
        CUpdateComponent component = Component(id, L"2.0");
        EXPECT_TRUE(CUpdateVerifier::ComputeFileSha256(file, component.sha256));
        return component;
    }

    static std::string ReadText(const CString& path)
    {
        const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    static CString Beside(const CString& path, const wchar_t* name)
    {
        const wchar_t* text = path;
        const wchar_t* slash = wcsrchr(text, L'\\');
        CString result(text, 0, static_cast<size_t>(slash - text) + 1);
        result += name;
        return result;
    }

    ShellExecuteHandler m_previous;
    CTempFolder m_downloads;
    CUpdateIndex m_index;
};

TEST_F(RunUpdaterTest, TheSignedNewProgramsUpdaterIsStartedWithTheVerifiedFilesListed)
{
    CString updater;
    ASSERT_TRUE(
        RunUpdater(nullptr, m_downloads.Path(), L"New.exe", &m_index, m_index.components, 1033, &updater));
    EXPECT_EQ(ReadText(updater), "the new version's updater");
    const std::string manifest = ReadText(Beside(updater, L"PixavonUpdater.lst"));
    EXPECT_NE(manifest.find("New.exe\t"), std::string::npos);
    EXPECT_NE(manifest.find("Good.dll\t" + test::Sha256Hex("good component") + "\r\n"), std::string::npos);
    EXPECT_EQ(manifest.find("Bad.dll"), std::string::npos);
    ASSERT_EQ(g_starts.size(), 1u);
    EXPECT_EQ(g_starts[0].file, std::wstring(updater.GetText()));
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring downloads = m_downloads.Path().GetText();
    downloads.pop_back();
    const std::wstring expected = L"\"" + std::wstring(self) + L"\" \"" + downloads +
                                  L"\" \"New.exe\" 1033 " + std::to_wstring(::GetCurrentProcessId());
    EXPECT_EQ(g_starts[0].parameters, expected);
}

TEST_F(RunUpdaterTest, WithoutAValidSignatureOnlyTheOwnUpdaterRunsAndNothingIsListed)
{
    const std::vector<uint8_t> own = CTempFolder::ReadBytes(PIXAVON_UPDATER_PROGRAM);
    ASSERT_FALSE(own.empty());
    CUpdateIndex unsigned_ = m_index;
    unsigned_.verified = 0;
    CUpdateIndex wrongDigest = m_index;
    wrongDigest.components[0].sha256[0] ^= 1;
    const struct
    {
        const char* what;
        const CUpdateIndex* index;
        const wchar_t* fileName;
        bool listed;
    } cases[] = {
        {"no index", nullptr, L"New.exe", false},
        {"unsigned list", &unsigned_, L"New.exe", false},
        {"program not as listed", &wrongDigest, L"New.exe", true},
        {"program not in the download folder", &m_index, L"Absent.exe", true},
    };
    std::vector<CString> folders;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CString updater;
        ASSERT_TRUE(
            RunUpdater(nullptr, m_downloads.Path(), c.fileName, c.index, m_index.components, 2052, &updater));
        EXPECT_TRUE(CTempFolder::ReadBytes(updater) == own);
        const std::string manifest = ReadText(Beside(updater, L"PixavonUpdater.lst"));
        EXPECT_EQ(manifest.find("Good.dll") != std::string::npos, c.listed);
        EXPECT_EQ(manifest.find("Bad.dll"), std::string::npos);
        folders.push_back(Beside(updater, L""));
    }
    // Every run writes into a folder of its own.
    for (size_t i = 1; i < folders.size(); ++i)
        EXPECT_FALSE(folders[i] == folders[i - 1]);
    EXPECT_EQ(g_starts.size(), 4u);
}

// The ids a manifest lists, in order.
std::vector<std::wstring> ManifestIds(const std::string& manifest)
{
    std::vector<std::wstring> ids;
    size_t at = 0;
    while (at < manifest.size()) {
        const size_t end = manifest.find("\r\n", at);
        const std::string line = manifest.substr(at, end - at);
        ids.emplace_back(line.begin(), line.begin() + static_cast<ptrdiff_t>(line.find('\t')));
        at = end == std::string::npos ? manifest.size() : end + 2;
    }
    return ids;
}

TEST_F(RunUpdaterTest, TheManifestListsOnlyKeptComponentsNewerThanInstalled)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Extra.dll", Bytes("extra component")));
    const CUpdateComponent& program = m_index.components[0];
    const CUpdateComponent& good = m_index.components[1];
    const CUpdateComponent& bad = m_index.components[2];
    CUpdateComponent claimsNewer = good;
    claimsNewer.version = ParseVersion(L"9.0");
    CUpdateIndex unsigned_ = m_index;
    unsigned_.verified = 0;
    const struct
    {
        const char* what;
        const CUpdateIndex* index;
        CUpdateComponentList kept;
        CUpdateComponentList installed;
        std::vector<std::wstring> listed;
    } cases[] = {
        {"all kept, none installed", &m_index, {program, good, bad}, {}, {L"New.exe", L"Good.dll"}},
        {"one kept", &m_index, {good}, {}, {L"Good.dll"}},
        {"none kept", &m_index, {}, {}, {}},
        {"program installed at the same version",
         &m_index,
         {program, good},
         {Component(L"NEW.EXE", L"2.0")},
         {L"Good.dll"}},
        {"component installed newer",
         &m_index,
         {program, good},
         {Component(L"Good.dll", L"3.0")},
         {L"New.exe"}},
        {"component installed older",
         &m_index,
         {program, good},
         {Component(L"Good.dll", L"1.9.9.9")},
         {L"New.exe", L"Good.dll"}},
        // The signed list's version counts, not the kept copy's.
        {"kept copy claiming a newer version", &m_index, {claimsNewer}, {Component(L"Good.dll", L"2.0")}, {}},
        {"kept but not in the signed list", &m_index, {Component(L"Extra.dll", L"2.0")}, {}, {}},
        {"kept twice", &m_index, {good, good}, {}, {L"Good.dll"}},
        {"list without a valid signature", &unsigned_, {program, good}, {}, {}},
        {"no index", nullptr, {program, good}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string manifest = BuildUpdateManifest(c.index, c.kept, m_downloads.Path(), c.installed);
        EXPECT_EQ(ManifestIds(manifest), c.listed);
    }
    // The updater's manifest follows the user's choice.
    CString updater;
    ASSERT_TRUE(RunUpdater(nullptr, m_downloads.Path(), L"New.exe", &m_index, {good}, 1033, &updater));
    EXPECT_EQ(ManifestIds(ReadText(Beside(updater, L"PixavonUpdater.lst"))),
              std::vector<std::wstring>{L"Good.dll"});
}

TEST_F(RunUpdaterTest, AnExecutableNameThatIsNoPlainNameStartsNothing)
{
    for (const wchar_t* name : {L"..\\New.exe", L"C:\\Windows\\notepad.exe", L"", L"CON"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RunUpdater(nullptr, m_downloads.Path(), name, &m_index, m_index.components, 1033));
    }
    EXPECT_TRUE(g_starts.empty());
}

} // namespace
