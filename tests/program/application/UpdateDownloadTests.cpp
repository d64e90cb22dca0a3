// An announced update from the local server to the updater's start: the
// updater reads the index and the component list signed with the test's own
// key, the offer downloads the kept components, and the frame's last step
// starts the updater only when every file checks out.
#include "base/core/Platform.h"

#include "program/application/ProgramFrameUpdates.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "mainwindow/frame/SoftwareUpdateGuard.h"
#include "program/update/AppUpdater.h"
#include "program/update/ImplementerUpdate.h"
#include "program/update/UpdateDocument.h"

#include "mainwindow/frame/LaunchRecorder.h"
#include "program/application/SelectAllUpdateOffer.h"
#include "program/update/UpdateServer.h"
#include "program/update/UpdateTestSupport.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using test::Bytes;
using test::CTempFolder;
using test::CUpdateServer;
using test::Document;
using test::Element;

namespace {

std::vector<std::wstring> g_messages;

int WINAPI RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_messages.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class CTestSeams : public CAppUpdaterSeams
{
public:
    explicit CTestSeams(CAppContext* settings) : m_settings(settings) {}
    CAppContext* GetSettings() override { return m_settings; }
    CString GetWireAddress(const wchar_t* address) override { return test::PlainWire(address); }

private:
    CAppContext* m_settings;
};

using CDirectOffer = test::CSelectAllUpdateOffer;

class UpdateDownload : public ::testing::Test
{
protected:
    UpdateDownload()
        : m_settings(m_store / L"Pixavon.xml"), m_seams(&m_settings),
          m_updater(&m_seams, m_key.PublicKey().c_str())
    {
        EXPECT_EQ(m_settings.CreateStore(kSettingModeLocal), 1);
        EXPECT_TRUE(m_key.IsReady());
        const std::string address = m_server.Base() + "/index";
        m_settings.WriteString(nullptr, kUpdateAddressSetting,
                               CString(std::wstring(address.begin(), address.end()).c_str()));
        g_messages.clear();
        MessageBoxSystem boxes;
        boxes.messageBox = &RecordMessage;
        boxes.activeWindow = nullptr;
        m_previousBoxes = SetMessageBoxSystem(boxes);
    }
    ~UpdateDownload() override
    {
        SetMessageBoxSystem(m_previousBoxes);
        m_recorder.RemoveStartedUpdaters();
    }

    // The new program and a component, each in an archive of its own; the
    // signed list names the digests of the files as published.
    void Publish(const std::string& programBytes, const std::string& componentBytes,
                 const std::string& servedComponent)
    {
        const auto entry = [](const std::string& id, const std::string& bytes, const std::string& primary,
                              const std::string& secondary) {
            return "<component>" + Element("id", id) + Element("name", id) + Element("version", "9.0") +
                   Element("primary", primary) + Element("secondary", secondary) +
                   Element("sha256", test::Sha256Hex(bytes)) + Element("filesize", "100") + "</component>";
        };
        const std::string list =
            test::ListXml(entry("Pixavon.exe", programBytes, m_server.Base() + "/p/program.zip", "") +
                          entry("Viewer.dll", componentBytes, m_server.Base() + "/p/viewer.zip",
                                m_server.Base() + "/mirror/viewer.zip"));
        m_server.Route("/index.1033.xml", EncodeUpdateDocument(test::IndexXml(
                                              Element("updates", m_server.Base() + "/u/list.xml"))));
        m_server.Route("/u/x64/list.xml", EncodeUpdateDocument(list));
        m_server.Route("/u/x64/list.xml.sig", m_key.SignList(list));
        m_server.Route("/p/program.zip",
                       AsText(test::MakeStoredZip(
                           {{"bin/Pixavon.exe", Bytes(programBytes.begin(), programBytes.end())}})));
        m_server.Route("/p/viewer.zip",
                       AsText(test::MakeStoredZip(
                           {{"Viewer.dll", Bytes(servedComponent.begin(), servedComponent.end())}})));
    }

    // The updater's check, the offer's download and the frame's last step:
    // the download's answer and the start's.
    void RunUpdate(int& downloaded, int& started, bool signedList = true)
    {
        CUpdateIndex index;
        ASSERT_EQ(m_updater.FetchUpdate(index), 0);
        ASSERT_EQ(index.verified, 1);
        ASSERT_EQ(index.components.size(), 2u);
        if (!signedList)
            index.verified = 0;
        CDirectOffer offer(index, &m_settings, nullptr, 1033);
        ASSERT_TRUE(offer.CollectComponents());
        ASSERT_EQ(offer.RunDialog(nullptr), 1);
        IDownloadedUpdate* update = nullptr;
        downloaded = offer.Download(nullptr, &update);
        m_folder = offer.usedFolder;
        started = StartVerifiedUpdater(nullptr, update);
    }

    CTempFolder m_store;
    CAppContext m_settings;
    test::CTestSigningKey m_key;
    CUpdateServer m_server;
    CTestSeams m_seams;
    CAppUpdater m_updater;
    test::CLaunchRecorder m_recorder;
    MessageBoxSystem m_previousBoxes;
    CString m_folder;
};

const wchar_t kDownloadFailed[] =
    L"Update failed. Reason: error happened while downloading or unziping the software package.";

TEST_F(UpdateDownload, AVerifiedDownloadStartsTheUpdaterOnItsFolder)
{
    Publish("MZ new program", "viewer 9", "viewer 9");
    int downloaded = -99;
    int started = -99;
    RunUpdate(downloaded, started);
    EXPECT_EQ(downloaded, 0);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(g_messages.empty());
    ASSERT_EQ(m_recorder.launches.size(), 1u);
    // The updater is told the download folder, without its last backslash.
    std::wstring folder(m_folder.GetText());
    folder.pop_back();
    EXPECT_NE(m_recorder.launches[0].parameters.find(L"\"" + folder + L"\""), std::wstring::npos);
    // The mirror was asked first; the updater's folder stays for it.
    const std::vector<std::string> paths = m_server.Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/mirror/viewer.zip"), paths.end());
    CString program = m_folder;
    program += L"Pixavon.exe";
    EXPECT_TRUE(FileExists(program));
    EXPECT_TRUE(FolderExists(m_folder));
    DeleteFiles(m_folder, L"*");
    RemoveFolder(m_folder);
}

TEST_F(UpdateDownload, APackageThatDoesNotCheckOutStartsNothingAndIsRemoved)
{
    struct Case
    {
        const char* name;
        const char* served;
        bool signedList;
    };
    const std::vector<Case> cases = {
        {"component changed after signing", "viewer 9 with a payload", true},
        {"list without a valid signature", "viewer 9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_messages.clear();
        Publish("MZ new program", "viewer 9", c.served);
        int downloaded = -99;
        int started = -99;
        RunUpdate(downloaded, started, c.signedList);
        EXPECT_EQ(downloaded, 0);
        EXPECT_EQ(started, -1);
        EXPECT_TRUE(m_recorder.launches.empty());
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0], kDownloadFailed);
        EXPECT_FALSE(m_folder.IsEmpty());
        EXPECT_FALSE(FolderExists(m_folder));
    }
}

TEST_F(UpdateDownload, AFailedDownloadLeavesNoFolderAndShowsTheFailure)
{
    Publish("MZ new program", "viewer 9", "viewer 9");
    m_server.Route("/p/viewer.zip", "gone", 404);
    int downloaded = -99;
    int started = -99;
    RunUpdate(downloaded, started);
    EXPECT_EQ(downloaded, -8);
    EXPECT_EQ(started, -1);
    EXPECT_TRUE(m_recorder.launches.empty());
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], kDownloadFailed);
    EXPECT_FALSE(m_folder.IsEmpty());
    EXPECT_FALSE(FolderExists(m_folder));
}

} // namespace
