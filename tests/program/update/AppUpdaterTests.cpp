#include "base/core/Platform.h"

#include "appcore/resources/ResourcePictures.h"
#include "appcore/settings/AppContext.h"
#include "program/update/AppUpdater.h"
#include "program/update/UpdateDocument.h"
#include "program/update/UpdateVerifier.h"
#include "base/files/Path.h"
#include "image/interface/ImageInterfaces.h"
#include "base/streams/MemoryStream.h"
#include "base/text/Compare.h"
#include "base/xml/XMLDocument.h"

#include "program/update/UpdateTestSupport.h"
#include "program/update/UpdateTrust.h"
#include "program/update/WebPictures.h"
#include "support/GifFiles.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using test::CHttpExchange;
using test::ComponentXml;
using test::CTestHttpServer;
using test::Document;
using test::Element;
using test::HttpResponse;
using test::IndexXml;
using test::ListXml;

const std::string kDigest(64, 'b');

// One requested wait: how many handles and for how long.
struct WaitRecord
{
    DWORD count;
    DWORD milliseconds;
};

// The updater's surroundings: the test's settings, and waits that are
// recorded and answered from a script (at once) or, for live runs, waited.
class CRecordingSeams : public CAppUpdaterSeams
{
public:
    explicit CRecordingSeams(CAppContext* settings) : m_settings(settings) {}

    DWORD Wait(DWORD count, const HANDLE* handles, DWORD milliseconds) override
    {
        size_t index = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            index = waits.size();
            waits.push_back({count, milliseconds});
        }
        if (live) {
            // The first two waits of a live run are skipped, so its check
            // starts at once.
            return ::WaitForMultipleObjects(count, handles, FALSE, index < 2 ? 0 : milliseconds);
        }
        return index < answers.size() ? answers[index] : WAIT_OBJECT_0;
    }
    int GetRunMode() override { return runMode; }
    LANGID GetLanguageId() override { return language; }
    CAppContext* GetSettings() override { return m_settings; }
    CString GetWireAddress(const wchar_t* address) override { return test::PlainWire(address); }

    std::vector<WaitRecord> Waits()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return waits;
    }

    // Answers of the waits in order; past the end every wait is "stopped".
    std::vector<DWORD> answers;
    std::vector<WaitRecord> waits;
    bool live = false;
    int runMode = 0;
    LANGID language = 1033;

private:
    CAppContext* m_settings;
    std::mutex m_mutex;
};

struct PostRecord
{
    int kind;
    LPARAM payload;
};

// Records what the worker posts instead of handing it to a message service;
// the test then dispatches each on its own thread.
class CTestUpdater : public CAppUpdater
{
public:
    CTestUpdater(CAppUpdaterSeams* seams, const test::CTestSigningKey& key)
        : CAppUpdater(seams, key.PublicKey().c_str())
    {}
    ~CTestUpdater() override { DispatchAll(); }

    bool Post(int kind, LPARAM data) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (refusePosts)
            return false;
        m_posts.push_back({kind, data});
        return true;
    }

    std::vector<int> Kinds()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> kinds;
        for (const PostRecord& post : m_posts)
            kinds.push_back(post.kind);
        return kinds;
    }
    // Hands every recorded post to the dispatcher, which frees it.
    void DispatchAll()
    {
        std::vector<PostRecord> posts;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            posts.swap(m_posts);
        }
        for (const PostRecord& post : posts)
            OnMessage(post.kind, post.payload);
    }

    bool refusePosts = false;

private:
    std::mutex m_mutex;
    std::vector<PostRecord> m_posts;
};

// The main frame's side, recording what arrives.
class CRecordingObserver : public CAppUpdaterObserver
{
public:
    int OnBackground(CBackgroundData* data) override
    {
        backgrounds.push_back(data->image.IsEngaged());
        return 0;
    }
    int OnUpdateAvailable(CUpdateIndex* index) override
    {
        updates.push_back(*index);
        return updateResult;
    }
    int OnMessages(CUpdateMessageList* list) override
    {
        messages.push_back(*list);
        return 0;
    }

    std::vector<bool> backgrounds;
    std::vector<CUpdateIndex> updates;
    std::vector<CUpdateMessageList> messages;
    int updateResult = 0;
};

CString Cat(CString text, const wchar_t* more)
{
    text += more;
    return text;
}

using Routes = std::map<std::string, std::pair<int, std::string>>;

class AppUpdaterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::ClearProxyEnvironment(); }

    AppUpdaterTest()
        : m_server([this](CHttpExchange& exchange) { Answer(exchange); }), m_seams(&m_settings),
          m_updater(&m_seams, m_key)
    {
        EXPECT_EQ(m_settings.CreateStore(kSettingModeLocal), 1);
        EXPECT_TRUE(m_server.Start());
        // The documents name https addresses; the seams send them to the
        // local plain server.
        m_base = "https://127.0.0.1:" + std::to_string(m_server.Port());
        SetString(kUpdateAddressSetting, m_base + "/index");
        m_updater.AddObserver(&m_observer);
    }

    void SetString(const wchar_t* name, const std::string& value)
    {
        m_settings.WriteString(nullptr, name, CString(std::wstring(value.begin(), value.end()).c_str()));
    }

    void Route(const std::string& path, const std::string& body, int status = 200)
    {
        std::lock_guard<std::mutex> lock(m_routeMutex);
        m_routes[path] = {status, body};
    }

    // The index (with extra children), the signed component list and the
    // message list.
    void PublishUpdate(const std::string& listXml, bool sign = true, const std::string& extra = std::string())
    {
        Route("/index.1033.xml",
              EncodeUpdateDocument(IndexXml(Element("updates", m_base + "/u/list.xml") +
                                            Element("messages", m_base + "/m.xml") + extra)));
        Route("/u/x64/list.xml", EncodeUpdateDocument(listXml));
        if (sign)
            Route("/u/x64/list.xml.sig", m_key.SignList(listXml));
        Route("/m.xml",
              EncodeUpdateDocument(
                  Document("<message>" + Element("text", "hello") + Element("link", "http://127.0.0.1/") +
                           Element("expire", "2999-01-01T00:00:00Z") + "</message><message>" +
                           Element("text", "typed") + Element("link", "http://127.0.0.1/") +
                           Element("expire", "2999-01-01T00:00:00Z") + Element("type", "1") + "</message>")));
    }

    // The server's address of path.
    CString Address(const std::string& path) const
    {
        const std::string text = m_base + path;
        return CString(std::wstring(text.begin(), text.end()).c_str());
    }

    std::vector<std::string> Paths()
    {
        std::lock_guard<std::mutex> lock(m_routeMutex);
        return m_paths;
    }

    void Answer(CHttpExchange& exchange)
    {
        if (!exchange.ReadRequest())
            return;
        std::pair<int, std::string> answer = {404, "missing"};
        {
            std::lock_guard<std::mutex> lock(m_routeMutex);
            m_paths.push_back(exchange.Path());
            auto found = m_routes.find(exchange.Path());
            if (found != m_routes.end())
                answer = found->second;
        }
        if (answer.first == -1) {
            // Holds the request open until the client goes or the server stops.
            char byte = 0;
            const DWORD start = GetTickCount();
            while (!exchange.Stopping() && GetTickCount() - start < 20000) {
                const int got = exchange.Receive(&byte, 1);
                if (got == 0 || (got < 0 && WSAGetLastError() != WSAETIMEDOUT))
                    return;
            }
            return;
        }
        if (answer.first == -2) {
            // A body without end.
            if (!exchange.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"))
                return;
            const std::string piece(65536, 'Q');
            for (int i = 0; i < 1024 && exchange.Send(piece); ++i) {
            }
            return;
        }
        exchange.Send(HttpResponse(answer.first, answer.first == 200 ? "OK" : "Not Found", answer.second));
    }

    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"Pixavon.xml"};
    test::CTestSigningKey m_key;
    test::CTestSigningKey m_nextKey;
    std::mutex m_routeMutex;
    Routes m_routes;
    std::vector<std::string> m_paths;
    CTestHttpServer m_server;
    std::string m_base;
    CRecordingSeams m_seams;
    CRecordingObserver m_observer;
    CTestUpdater m_updater;
};

TEST_F(AppUpdaterTest, TheCycleWaitsASecondThenTenThenTheServiceInterval)
{
    PublishUpdate(ListXml(ComponentXml("A.dll", "1.0", kDigest)));
    // First wait, second wait, the wait after a check ended by check-now,
    // then stop.
    m_seams.answers = {WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_OBJECT_0 + 1};
    EXPECT_EQ(m_updater.RunCycle(), -3);
    const std::vector<WaitRecord> waits = m_seams.Waits();
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_EQ(waits[0].count, 1u);
    EXPECT_EQ(waits[0].milliseconds, 1000u);
    EXPECT_EQ(waits[1].count, 1u);
    EXPECT_EQ(waits[1].milliseconds, 10000u);
    // The index asks for 15 minutes.
    EXPECT_EQ(waits[2].count, 2u);
    EXPECT_EQ(waits[2].milliseconds, 15u * 60u * 1000u);
    EXPECT_EQ(waits[3].milliseconds, 15u * 60u * 1000u);
    const std::vector<std::string> paths = Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/index.1033.xml"), 2);
}

TEST_F(AppUpdaterTest, AFailedIndexWaitsHalfAnHourAndOtherRunModesNeverAsk)
{
    // Nothing published: the index answers 404.
    m_seams.answers = {WAIT_TIMEOUT, WAIT_TIMEOUT};
    EXPECT_EQ(m_updater.RunCycle(), -3);
    ASSERT_EQ(m_seams.Waits().size(), 3u);
    EXPECT_EQ(m_seams.Waits()[2].milliseconds, 1800u * 1000u);
    EXPECT_EQ(Paths().size(), 1u);

    for (int runMode : {1, 2}) {
        CRecordingSeams seams(&m_settings);
        seams.runMode = runMode;
        seams.answers = {WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_TIMEOUT};
        CTestUpdater updater(&seams, m_key);
        EXPECT_EQ(updater.RunCycle(), -3);
        ASSERT_EQ(seams.Waits().size(), 4u);
        EXPECT_EQ(seams.Waits()[2].milliseconds, 1800u * 1000u);
    }
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(AppUpdaterTest, ASignedListIsAnnouncedWithItsComponentsAndTheTypedMessageIsDropped)
{
    PublishUpdate(
        ListXml(ComponentXml("A.dll", "1.2", kDigest) + ComponentXml("B.dll", "3.0", kDigest, "A.dll")));
    CUpdateIndex index;
    EXPECT_EQ(m_updater.RunCheck(index), 0);
    m_updater.DispatchAll();
    ASSERT_EQ(m_observer.updates.size(), 1u);
    const CUpdateIndex& announced = m_observer.updates[0];
    EXPECT_EQ(announced.verified, 1);
    ASSERT_EQ(announced.components.size(), 2u);
    EXPECT_EQ(announced.components[1].dependency, CString(L"A.dll"));
    EXPECT_EQ(announced.components[0].sha256[0], 0xBB);
    ASSERT_EQ(m_observer.messages.size(), 1u);
    ASSERT_EQ(m_observer.messages[0].messages.size(), 1u);
    EXPECT_EQ(m_observer.messages[0].messages[0].text, CString(L"hello"));
}

TEST_F(AppUpdaterTest, AListWithoutAValidSignatureIsNeverAnnounced)
{
    const std::string list = ListXml(ComponentXml("A.dll", "1.2", kDigest));
    test::CTestSigningKey otherKey;
    ASSERT_TRUE(otherKey.IsReady());
    const struct
    {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no signature", [&] { PublishUpdate(list, false); }},
        {"signature of another list",
         [&] {
             PublishUpdate(list, false);
             Route("/u/x64/list.xml.sig", m_key.SignList(list + " "));
         }},
        {"signature by another key",
         [&] {
             PublishUpdate(list, false);
             Route("/u/x64/list.xml.sig", otherKey.SignList(list));
         }},
        {"signed over the bare bytes, as before",
         [&] {
             PublishUpdate(list, false);
             Route("/u/x64/list.xml.sig", m_key.Sign(list));
         }},
        {"another key in the setting that once held the key",
         [&] {
             PublishUpdate(list, false);
             Route("/u/x64/list.xml.sig", otherKey.SignList(list));
             m_settings.WriteString(nullptr, L"UpdatePublicKey", otherKey.PublicKey().c_str());
         }},
        {"signature of padding",
         [&] {
             PublishUpdate(list, false);
             Route("/u/x64/list.xml.sig", "========");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        CUpdateIndex index;
        EXPECT_EQ(m_updater.FetchComponents(index = CUpdateIndex(), nullptr), -1);
        index.updates = Address("/u/list.xml");
        // -8 when the signature is missing (404), -1 when it does not verify.
        EXPECT_LT(m_updater.FetchComponents(index, nullptr), 0);
        EXPECT_EQ(index.verified, 0);
        EXPECT_TRUE(index.components.empty());
        CUpdateIndex checked;
        m_updater.RunCheck(checked);
        m_updater.DispatchAll();
        EXPECT_TRUE(m_observer.updates.empty());
    }
    ASSERT_TRUE(m_key.IsReady());
}

TEST_F(AppUpdaterTest, TheSettingsDecideWhetherAnUpdateIsAnnounced)
{
    PublishUpdate(ListXml(ComponentXml("A.dll", "1.2", kDigest)));
    CString now;
    FormatCurrentUtcTime(now);
    const struct
    {
        const char* what;
        const wchar_t* name;
        CString value;
        int checkUpdate;
        bool announced;
    } cases[] = {
        {"handled already", L"Updated", L"stamp-1", 1, false},
        {"another stamp", L"Updated", L"stamp-0", 1, true},
        {"shown just now", L"UpdateShown", now, 1, false},
        {"shown long ago", L"UpdateShown", L"2001-01-01T00:00:00Z", 1, true},
        {"unreadable shown time", L"UpdateShown", L"yesterday", 1, true},
        {"checks turned off", L"Updated", L"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_settings.WriteString(nullptr, L"Updated", L"");
        m_settings.WriteString(nullptr, L"UpdateShown", L"");
        m_settings.WriteString(nullptr, c.name, c.value);
        m_settings.WriteInt(nullptr, L"CheckUpdate", c.checkUpdate);
        m_observer.updates.clear();
        CUpdateIndex index;
        EXPECT_EQ(m_updater.RunCheck(index), 0);
        m_updater.DispatchAll();
        EXPECT_EQ(m_observer.updates.size(), c.announced ? 1u : 0u);
    }
}

TEST_F(AppUpdaterTest, DownloadsFailCleanly)
{
    CMemoryStream stream;
    const uint16_t closed = test::UnusedLoopbackPort();
    const std::wstring closedAddress = L"https://127.0.0.1:" + std::to_wstring(closed) + L"/index.1033.xml";
    Route("/plain", EncodeUpdateDocument(IndexXml()));
    Route("/endless", "", -2);
    const std::wstring base(m_base.begin(), m_base.end());
    const struct
    {
        const wchar_t* what;
        std::wstring address;
        int result;
    } cases[] = {
        {L"not found", base + L"/missing", -8},
        {L"closed port", closedAddress, -8},
        {L"not a web address", L"file:///C:/Windows/win.ini", -1},
        // The document is there, but only over plain http: never asked.
        {L"plain http", L"http" + base.substr(5) + L"/plain", -1},
        {L"no address", L"", -1},
        // Stops at the document bound instead of filling memory.
        {L"endless body", base + L"/endless", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CXMLDocument document;
        EXPECT_EQ(m_updater.FetchDocument(c.address.c_str(), document, nullptr), c.result);
    }
    const std::vector<std::string> asked = Paths();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/plain"), 0);
    // An oversized document is refused whole, nothing of it read.
    Route("/index.1033.xml",
          EncodeUpdateDocument(IndexXml(Element("releasenotes", std::string(9u << 20, 'n')))));
    CUpdateIndex index;
    EXPECT_EQ(m_updater.FetchIndex(index, nullptr), -2);
    EXPECT_TRUE(index.updated.IsEmpty());
}

TEST_F(AppUpdaterTest, TheIndexAddressIsTheSettingWithTheLanguage)
{
    EXPECT_EQ(m_updater.GetIndexAddress(), Address("/index.1033.xml"));
    // A setting written for an http server is asked over https; other
    // schemes are kept as they are and fetch nothing.
    const struct
    {
        const wchar_t* setting;
        const wchar_t* address;
    } settings[] = {
        {L"http://mirror.invalid/index", L"https://mirror.invalid/index.1033.xml"},
        {L"HTTP://mirror.invalid:8080/index", L"https://mirror.invalid:8080/index.1033.xml"},
        {L"https://mirror.invalid/index", L"https://mirror.invalid/index.1033.xml"},
        {L"ftp://mirror.invalid/index", L"ftp://mirror.invalid/index.1033.xml"},
    };
    for (const auto& c : settings) {
        SCOPED_TRACE(c.setting);
        m_settings.WriteString(nullptr, kUpdateAddressSetting, c.setting);
        EXPECT_EQ(m_updater.GetIndexAddress(), CString(c.address));
    }
    CUpdateIndex refused;
    EXPECT_EQ(m_updater.FetchIndex(refused, nullptr), -1);
    SetString(kUpdateAddressSetting, m_base + "/index");
    m_seams.language = 0;
    EXPECT_EQ(m_updater.GetIndexAddress(), Address("/index.1033.xml"));
    m_seams.language = 2052;
    m_settings.DeleteValue(nullptr, kUpdateAddressSetting);
    // Without the setting, the service's own address.
    EXPECT_EQ(m_updater.GetIndexAddress(), Cat(CAppUpdater::GetDefaultAddress(), L".2052.xml"));
    EXPECT_TRUE(IsWebLink(CAppUpdater::GetDefaultAddress()));
    CString restored;
    EXPECT_EQ(CAppUpdater::RestoreAddress(L"cba", 3, restored), 3);
    EXPECT_EQ(restored, CString(L"abc"));
}

TEST_F(AppUpdaterTest, TheOnDemandCheckFetchesTheListWithoutLookingAtTheSettings)
{
    PublishUpdate(ListXml(ComponentXml("A.dll", "1.2", kDigest)));
    m_settings.WriteInt(nullptr, L"CheckUpdate", 0);
    m_settings.WriteString(nullptr, L"Updated", L"stamp-1");
    CUpdateIndex index;
    EXPECT_EQ(m_updater.FetchUpdate(index), 0);
    EXPECT_EQ(index.components.size(), 1u);
    Route("/index.1033.xml", EncodeUpdateDocument(IndexXml()));
    CUpdateIndex withoutList;
    EXPECT_EQ(m_updater.FetchUpdate(withoutList), -4);
}

TEST_F(AppUpdaterTest, BackgroundsFollowTheUsersChoice)
{
    m_settings.WriteInt(nullptr, L"ShowBkgndImage", 0);
    EXPECT_EQ(m_updater.ApplyLocalBackground(), 0);
    CUpdateBackground background;
    background.image = Address("/b.jpg");
    background.expire = {2999, 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(m_updater.ApplyServerBackground(background), -4);
    m_settings.WriteInt(nullptr, L"ShowBkgndImage", 1);
    background.expire = {2001, 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(m_updater.ApplyServerBackground(background), -4);
    m_updater.DispatchAll();
    // One notification without a picture; no picture was asked for.
    EXPECT_EQ(m_observer.backgrounds, std::vector<bool>{false});
    EXPECT_TRUE(Paths().empty());
    // Without a picture of the user's the program's own is posted.
    EXPECT_EQ(m_updater.ApplyLocalBackground(), 0);
    m_updater.DispatchAll();
    EXPECT_EQ(m_observer.backgrounds, (std::vector<bool>{false, true}));
    // Without the default picture nothing is posted.
    const HMODULE pictures = SetPictureModule(GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(m_updater.ApplyLocalBackground(), -1);
    SetPictureModule(pictures);
    // A payload that cannot be posted is freed by the worker.
    m_updater.refusePosts = true;
    m_settings.WriteInt(nullptr, L"ShowBkgndImage", 0);
    EXPECT_EQ(m_updater.ApplyLocalBackground(), -1);
}

TEST(AppUpdaterSeams, TheProgramsOwnSeamsAnswerItsFolderAndDefaultPicture)
{
    CString folder;
    ASSERT_TRUE(GetAppFolder(folder));
    CAppUpdaterSeams seams;
    EXPECT_EQ(seams.GetAppFolder(), folder);
    CKnownPtr<IImage> picture(seams.LoadDefaultBackground());
    ASSERT_TRUE(picture);
    int size[2] = {};
    ASSERT_EQ(picture->GetSize(size), 1);
    EXPECT_GT(size[0], 0);
    EXPECT_GT(size[1], 0);
}

TEST_F(AppUpdaterTest, TheDispatcherHandsEachKindToTheObserver)
{
    EXPECT_EQ(m_updater.OnMessage(CAppUpdater::UpdaterKindMessages(), 0), -1);
    int dummy = 0;
    EXPECT_EQ(m_updater.OnMessage(12345, reinterpret_cast<LPARAM>(&dummy)), -4);
    m_observer.updateResult = -3;
    EXPECT_EQ(m_updater.OnMessage(CAppUpdater::UpdaterKindUpdateAvailable(),
                                  reinterpret_cast<LPARAM>(new CUpdateIndex)),
              -3);
    m_updater.RemoveObserver(&m_observer);
    EXPECT_EQ(m_updater.OnMessage(CAppUpdater::UpdaterKindUpdateAvailable(),
                                  reinterpret_cast<LPARAM>(new CUpdateIndex)),
              0);
    EXPECT_EQ(m_observer.updates.size(), 1u);
}

TEST_F(AppUpdaterTest, StartAndStopAnswerOnlyOnce)
{
    EXPECT_EQ(m_updater.Stop(), -1);
    m_seams.live = true;
    // A long service interval: the thread rests in its wait after the check.
    Route("/index.1033.xml", EncodeUpdateDocument(IndexXml()));
    ASSERT_EQ(m_updater.Start(), 0);
    EXPECT_EQ(m_updater.IsStarted(), 1);
    EXPECT_EQ(m_updater.Start(), -1);
    EXPECT_EQ(m_updater.Stop(), 0);
    EXPECT_EQ(m_updater.IsStarted(), 0);
    EXPECT_EQ(m_updater.Stop(), -1);
}

TEST_F(AppUpdaterTest, StopEndsARequestTheServerHoldsOpen)
{
    Route("/index.1033.xml", "", -1);
    m_seams.live = true;
    ASSERT_EQ(m_updater.Start(), 0);
    // The check is under way and the server keeps it waiting.
    ASSERT_TRUE(m_server.WaitForRequest(20000));
    EXPECT_EQ(m_updater.Stop(), 0);
    EXPECT_EQ(m_updater.IsStarted(), 0);
    // No further check: the wait after the cancelled one saw the stop.
    EXPECT_EQ(m_seams.Waits().size(), 3u);
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(AppUpdaterTest, StopEndsABodyThatNeverEnds)
{
    Route("/index.1033.xml", "", -2);
    m_seams.live = true;
    ASSERT_EQ(m_updater.Start(), 0);
    ASSERT_TRUE(m_server.WaitForRequest(20000));
    EXPECT_EQ(m_updater.Stop(), 0);
    EXPECT_EQ(m_seams.Waits().size(), 3u);
    EXPECT_EQ(Paths().size(), 1u);
}

std::string UpdaterBody(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(AppUpdaterTest, ListsThatAreReplayedExpiredOrUnstampedAreRefusedWithAReason)
{
    const std::string components = ComponentXml("A.dll", "1.2", kDigest);
    // A list of sequence 20 was taken before.
    PublishUpdate(ListXml(components, "20"));
    CUpdateIndex taken;
    ASSERT_EQ(m_updater.FetchUpdate(taken), 0);
    EXPECT_EQ(taken.listSequence, 20u);
    EXPECT_TRUE(taken.refusal.IsEmpty());
    const struct
    {
        const char* what;
        std::string list;
        const wchar_t* refusal;
    } cases[] = {
        {"an older list replayed", ListXml(components, "19"), CUpdateTrust::kRefusedReplayed},
        {"expired", ListXml(components, "21", "2020-01-01T00:00:00Z"), CUpdateTrust::kRefusedExpired},
        {"without a sequence", Document(Element("expires", "2999-01-01T00:00:00Z") + components),
         CUpdateTrust::kRefusedNoStamp},
        {"without an expiry", Document(Element("sequence", "21") + components),
         CUpdateTrust::kRefusedNoStamp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PublishUpdate(c.list);
        CUpdateIndex index;
        EXPECT_EQ(m_updater.FetchUpdate(index), -1);
        EXPECT_EQ(index.verified, 0);
        EXPECT_TRUE(index.components.empty());
        EXPECT_EQ(index.refusal, CString(c.refusal));
        // The worker's check announces nothing either.
        CUpdateIndex checked;
        m_updater.RunCheck(checked);
        m_updater.DispatchAll();
        EXPECT_TRUE(m_observer.updates.empty());
    }
    // The list taken before is still taken.
    PublishUpdate(ListXml(components, "20"));
    CUpdateIndex again;
    EXPECT_EQ(m_updater.FetchUpdate(again), 0);
}

TEST_F(AppUpdaterTest, AKeyChangeInTheIndexHandsOverToTheNewKey)
{
    ASSERT_TRUE(m_nextKey.IsReady());
    const std::string list = ListXml(ComponentXml("A.dll", "1.2", kDigest));
    // The change signed by the key in force; the list by the new key alone.
    PublishUpdate(list, false, m_key.KeyChangeXml(1, m_nextKey));
    Route("/u/x64/list.xml.sig", m_nextKey.SignList(list));
    CUpdateIndex rotated;
    ASSERT_EQ(m_updater.FetchUpdate(rotated), 0);
    EXPECT_EQ(rotated.verified, 1);
    EXPECT_EQ(rotated.components.size(), 1u);
    // The change was kept: later indexes need not carry it.
    PublishUpdate(list, false);
    Route("/u/x64/list.xml.sig", m_nextKey.SignList(list));
    CUpdateIndex later;
    EXPECT_EQ(m_updater.FetchUpdate(later), 0);
    // The key handed over from signs no more lists.
    Route("/u/x64/list.xml.sig", m_key.SignList(list));
    CUpdateIndex old;
    EXPECT_EQ(m_updater.FetchUpdate(old), -1);
    EXPECT_EQ(old.refusal, CString(CUpdateTrust::kRefusedSignature));
}

TEST_F(AppUpdaterTest, AKeyChangeSignedByTheWrongKeyChangesNothing)
{
    test::CTestSigningKey intruder;
    ASSERT_TRUE(intruder.IsReady());
    const std::string list = ListXml(ComponentXml("A.dll", "1.2", kDigest));
    PublishUpdate(list, false, intruder.KeyChangeXml(1, intruder) + m_nextKey.KeyChangeXml(1, intruder));
    Route("/u/x64/list.xml.sig", intruder.SignList(list));
    CUpdateIndex index;
    EXPECT_EQ(m_updater.FetchUpdate(index), -1);
    EXPECT_EQ(index.verified, 0);
    CString stored;
    m_settings.ReadString(nullptr, CUpdateTrust::kKeyChangesSetting, stored);
    EXPECT_TRUE(stored.IsEmpty());
    // The key in force still signs.
    Route("/u/x64/list.xml.sig", m_key.SignList(list));
    CUpdateIndex signedByKey;
    EXPECT_EQ(m_updater.FetchUpdate(signedByKey), 0);
}

TEST_F(AppUpdaterTest, NothingIsFetchedOverPlainHttp)
{
    // The plain addresses lead to this same server, where everything is
    // published: only the scheme keeps it from being fetched.
    const std::string plain = "http" + m_base.substr(5);
    const std::string list = ListXml(ComponentXml("A.dll", "1.2", kDigest));
    Route("/u/x64/list.xml", EncodeUpdateDocument(list));
    Route("/u/x64/list.xml.sig", m_key.SignList(list));
    Route("/m.xml", EncodeUpdateDocument(Document("")));
    Route("/b.png", UpdaterBody(test::WebPicturePng()));
    const std::string background = "<background>" + Element("image", plain + "/b.png") +
                                   Element("link", "http://127.0.0.1/") +
                                   Element("expire", "2999-01-01T00:00:00Z") + "</background>";
    const struct
    {
        const char* what;
        std::string indexExtra;
        const char* neverAsked;
    } cases[] = {
        {"component list", Element("updates", plain + "/u/list.xml"), "/u/x64/list.xml"},
        {"message list", Element("messages", plain + "/m.xml"), "/m.xml"},
        {"background picture", background, "/b.png"},
    };
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Route("/index.1033.xml", EncodeUpdateDocument(IndexXml(c.indexExtra, "s" + std::to_string(++stamp))));
        CUpdateIndex index;
        EXPECT_EQ(m_updater.RunCheck(index), 0);
        EXPECT_EQ(index.fetched, 1);
        m_updater.DispatchAll();
        EXPECT_TRUE(m_observer.updates.empty());
        const std::vector<std::string> asked = Paths();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), c.neverAsked), 0);
    }
    // A component whose package is only on plain http is not taken from the
    // signed list.
    const std::string plainPackage =
        ListXml("<component>" + Element("id", "P.dll") + Element("name", "P") + Element("version", "2.0") +
                Element("primary", plain + "/P.zip") + Element("sha256", kDigest) + "</component>" +
                ComponentXml("A.dll", "1.2", kDigest));
    PublishUpdate(plainPackage);
    CUpdateIndex packages;
    ASSERT_EQ(m_updater.FetchUpdate(packages), 0);
    ASSERT_EQ(packages.components.size(), 1u);
    EXPECT_EQ(packages.components[0].id, CString(L"A.dll"));
    // An http setting is asked over https (here through the test's wire to
    // the same server).
    SetString(kUpdateAddressSetting, plain + "/index");
    CUpdateIndex upgraded;
    EXPECT_EQ(m_updater.FetchIndex(upgraded, nullptr), 0);
}

TEST_F(AppUpdaterTest, TheServerPictureIsReadByItsSignatureAsPngOrJpegOnly)
{
    const std::vector<uint8_t> png = test::WebPicturePng();
    const struct
    {
        const char* what;
        const char* path;
        std::string body;
        int result;
    } cases[] = {
        {"PNG under a GIF name", "/p.gif", UpdaterBody(png), 0},
        {"JPEG under a PNG name", "/j.png", UpdaterBody(test::WebPictureJpeg()), 0},
        {"GIF under a PNG name", "/g.png", UpdaterBody(test::MakeGif(4, 4, {{1, 0}})), -1},
        {"BMP under a JPEG name", "/b.jpg", UpdaterBody(test::WebPictureBmp()), -1},
        {"PNG cut short", "/cut.png", UpdaterBody(png).substr(0, 20), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Route(c.path, c.body);
        CUpdateBackground background;
        background.image = Address(c.path);
        background.expire = {2999, 1, 0, 1, 0, 0, 0, 0};
        m_observer.backgrounds.clear();
        EXPECT_EQ(m_updater.ApplyServerBackground(background), c.result);
        m_updater.DispatchAll();
        EXPECT_EQ(m_observer.backgrounds, c.result == 0 ? std::vector<bool>{true} : std::vector<bool>{});
    }
    // Over plain http the picture is never asked for.
    CUpdateBackground plain;
    plain.image = test::PlainWire(Address("/p.gif"));
    plain.expire = {2999, 1, 0, 1, 0, 0, 0, 0};
    const size_t asked = Paths().size();
    EXPECT_EQ(m_updater.ApplyServerBackground(plain), -1);
    EXPECT_EQ(Paths().size(), asked);
}

} // namespace
