// The update download against the local server: components fetched from
// their secondary or primary address, unpacked flat into a fresh folder,
// and nothing left behind by a download that fails or is cancelled.
#include "base/core/Platform.h"

#include "program/update/ImplementerUpdate.h"

#include "base/files/Path.h"

#include "program/update/UpdateServer.h"
#include "program/update/UpdateTestSupport.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::Bytes;
using test::CStoredZipEntry;
using test::CTempFolder;
using test::CUpdateRoute;
using test::CUpdateServer;
using test::MakeStoredZip;

namespace {

CString In(const CString& folder, const wchar_t* name)
{
    CString path = folder;
    path += name;
    return path;
}

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes Data(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

CUpdateComponent Component(const wchar_t* name, const CString& primary, const CString& secondary = CString(),
                           int fileSize = 0)
{
    CUpdateComponent component;
    component.id = name;
    component.name = name;
    component.primary = primary;
    component.secondary = secondary;
    component.fileSize = fileSize;
    return component;
}

// Records every file it opens and can make one of them a stream that fails.
class CWatchedUpdate : public CImplementerUpdate
{
public:
    CWatchedUpdate()
    {
        SetWireRoute([](const CString& address) { return test::PlainWire(address); });
    }

    std::vector<CString> opened;
    // The opening (0-based) that gets failing instead of a file; -1: none.
    int failAt = -1;
    uint64_t failingBudget = 0;

protected:
    std::unique_ptr<CStream> CreateOutputFile(const CString& path) override
    {
        opened.push_back(path);
        if (static_cast<int>(opened.size()) - 1 == failAt) {
            auto failing = std::make_unique<test::CFailingStream>();
            failing->writeBudget = failingBudget;
            return failing;
        }
        return CImplementerUpdate::CreateOutputFile(path);
    }
};

class ImplementerUpdateTest : public ::testing::Test
{
protected:
    ~ImplementerUpdateTest() override { m_update.RemoveDownloadFolder(); }

    // Runs the download on this thread; the folder it used, for the checks
    // after a failure.
    int Run(const CUpdateComponentList& components)
    {
        m_update.SetComponents(components);
        EXPECT_TRUE(m_update.CreateDownloadFolder());
        m_folder = m_update.GetExtractFolder();
        return m_update.RunDirect();
    }

    // Nothing of the run is left: no download folder and none of the files
    // it opened (the "pvx" temporaries included).
    void ExpectNothingLeft()
    {
        EXPECT_TRUE(m_update.GetExtractFolder().IsEmpty());
        EXPECT_FALSE(FolderExists(m_folder)) << m_folder.GetText();
        for (const CString& path : m_update.opened)
            EXPECT_FALSE(FileExists(path)) << path.GetText();
    }

    CUpdateServer m_server;
    CWatchedUpdate m_update;
    CString m_folder;
};

TEST_F(ImplementerUpdateTest, ComponentsAreUnpackedFlatIntoTheFreshFolderAndTheTemporariesGo)
{
    const Bytes first = MakeStoredZip(
        {{"Viewer.dll", Data("viewer")}, {"docs/", {}}, {"docs/deep/Readme.txt", Data("readme")}});
    const Bytes second = MakeStoredZip({{"bin\\x64\\Codec.dll", Data("codec bytes")}});
    m_server.Route("/a.zip", AsText(first));
    m_server.Route("/b.zip", AsText(second));
    ASSERT_EQ(Run({Component(L"Viewer", m_server.Address("/a.zip"), CString(), 10),
                   Component(L"Codec", m_server.Address("/b.zip"), CString(), 10)}),
              0);
    EXPECT_EQ(m_update.GetFailedCount(), 0);
    EXPECT_EQ(m_update.GetCurrentIndex(), 2);
    const CString folder = m_update.GetExtractFolder();
    // A folder of its own under the temporary folder.
    CString temp;
    ASSERT_TRUE(GetTempFolder(temp));
    EXPECT_EQ(_wcsnicmp(folder, temp, temp.GetLength()), 0);
    EXPECT_NE(wcsstr(folder, L"PixavonUpdate-"), nullptr);
    EXPECT_EQ(AsText(CTempFolder::ReadBytes(In(folder, L"Viewer.dll"))), "viewer");
    EXPECT_EQ(AsText(CTempFolder::ReadBytes(In(folder, L"Readme.txt"))), "readme");
    EXPECT_EQ(AsText(CTempFolder::ReadBytes(In(folder, L"Codec.dll"))), "codec bytes");
    EXPECT_FALSE(FolderExists(In(folder, L"docs")));
    EXPECT_FALSE(FolderExists(In(folder, L"bin")));
    // The entries keep their time.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(In(folder, L"Codec.dll"), GetFileExInfoStandard, &data));
    SYSTEMTIME time{};
    FileTimeToSystemTime(&data.ftLastWriteTime, &time);
    EXPECT_EQ(time.wYear, 2021);
    EXPECT_EQ(time.wMonth, 3);
    EXPECT_EQ(time.wDay, 4);
    // The two "pvx" downloads are gone, the unpacked files stay.
    int temporaries = 0;
    for (const CString& path : m_update.opened) {
        if (_wcsnicmp(path, folder, folder.GetLength()) == 0)
            continue;
        ++temporaries;
        EXPECT_NE(wcsstr(path, L"pvx"), nullptr) << path.GetText();
        EXPECT_FALSE(FileExists(path)) << path.GetText();
    }
    EXPECT_EQ(temporaries, 2);
    // The server's sizes replaced the index's.
    EXPECT_EQ(m_update.GetTotalBytes(), static_cast<int64_t>(first.size() + second.size()));
    EXPECT_EQ(m_update.GetDoneBytes(), m_update.GetTotalBytes());
}

TEST_F(ImplementerUpdateTest, TheSecondaryAddressIsTriedFirstAndThePrimaryAfterItFails)
{
    const std::string zip = AsText(MakeStoredZip({{"A.dll", Data("a")}}));
    struct Case
    {
        const char* name;
        int secondaryStatus; // 0: no secondary address
        int primaryStatus;
        int result;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"secondary answers", 200, 200, 0, {"/s.zip"}},
        {"secondary missing", 404, 200, 0, {"/s.zip", "/p.zip"}},
        {"secondary broken", 500, 200, 0, {"/s.zip", "/p.zip"}},
        {"no secondary", 0, 200, 0, {"/p.zip"}},
        {"both fail", 404, 503, -8, {"/s.zip", "/p.zip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateServer server;
        server.Route("/s.zip", zip, c.secondaryStatus);
        server.Route("/p.zip", zip, c.primaryStatus);
        CWatchedUpdate update;
        update.SetComponents({Component(L"A", server.Address("/p.zip"),
                                        c.secondaryStatus != 0 ? server.Address("/s.zip") : CString())});
        ASSERT_TRUE(update.CreateDownloadFolder());
        const CString folder = update.GetExtractFolder();
        EXPECT_EQ(update.RunDirect(), c.result);
        EXPECT_EQ(server.Paths(), c.asked);
        if (c.result == 0) {
            EXPECT_EQ(AsText(CTempFolder::ReadBytes(In(folder, L"A.dll"))), "a");
            update.RemoveDownloadFolder();
        } else {
            EXPECT_EQ(update.GetFailedCount(), 1);
            EXPECT_FALSE(FolderExists(folder));
        }
    }
}

TEST_F(ImplementerUpdateTest, TheTotalFollowsTheSizesTheServerAnnounces)
{
    const Bytes big = MakeStoredZip({{"Big.dll", Bytes(20000, 7)}});
    const Bytes small = MakeStoredZip({{"Small.dll", Bytes(10, 1)}});
    m_server.Route("/big.zip", AsText(big));
    m_server.Route("/small.zip", AsText(small));
    // The index says 1000 bytes for each: one is larger, one smaller.
    ASSERT_EQ(Run({Component(L"Big", m_server.Address("/big.zip"), CString(), 1000),
                   Component(L"Small", m_server.Address("/small.zip"), CString(), 1000)}),
              0);
    EXPECT_EQ(m_update.GetTotalBytes(), static_cast<int64_t>(big.size() + small.size()));
    EXPECT_EQ(m_update.GetDoneBytes(), m_update.GetTotalBytes());
    // The bar ends full.
    CImplementerProgressRecord progress;
    ASSERT_TRUE(m_update.TakeProgress(progress));
    EXPECT_EQ(progress.done, 100);
}

TEST_F(ImplementerUpdateTest, AnArchiveWithAnEntryThatCouldLeaveTheFolderIsRefusedWhole)
{
    const std::vector<const char*> hostile = {
        "../Escape.dll",
        "sub/../../Escape.dll",
        "..\\Escape.dll",
        "C:Escape.dll",
        "C:\\Escape.dll",
        "Good.dll:stream",
        "/Escape.dll",
        "\\\\server\\share\\Escape.dll",
        ".",
        "..",
        "./",
    };
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        CUpdateServer server;
        server.Route("/h.zip", AsText(MakeStoredZip({{"Good.dll", Data("good")}, {name, Data("escaped")}})));
        CWatchedUpdate update;
        update.SetComponents({Component(L"H", server.Address("/h.zip"))});
        ASSERT_TRUE(update.CreateDownloadFolder());
        const CString folder = update.GetExtractFolder();
        EXPECT_EQ(update.RunDirect(), -1);
        EXPECT_FALSE(FolderExists(folder));
        // Nothing was written, in the folder or beside it.
        for (const CString& path : update.opened) {
            EXPECT_NE(wcsstr(path, L"pvx"), nullptr) << path.GetText();
            EXPECT_FALSE(FileExists(path));
        }
        CString parent;
        ASSERT_TRUE(GetTempFolder(parent));
        EXPECT_FALSE(FileExists(In(parent, L"Escape.dll")));
    }
}

TEST_F(ImplementerUpdateTest, EachFinalPathMustLieDirectlyInTheFolder)
{
    const CString folder = L"C:\\temp\\PixavonUpdate-1-2\\";
    EXPECT_TRUE(CImplementerUpdate::IsInsideFolder(folder, In(folder, L"A.dll")));
    EXPECT_FALSE(CImplementerUpdate::IsInsideFolder(folder, In(folder, L"..\\A.dll")));
    EXPECT_FALSE(CImplementerUpdate::IsInsideFolder(folder, In(folder, L"sub\\A.dll")));
    // The system would drop the trailing dot and blank and write another
    // name than the one checked.
    EXPECT_FALSE(CImplementerUpdate::IsInsideFolder(folder, In(folder, L"A.dll.")));
    EXPECT_FALSE(CImplementerUpdate::IsInsideFolder(folder, In(folder, L"A.dll ")));
    EXPECT_FALSE(CImplementerUpdate::IsInsideFolder(L"C:\\other\\", In(folder, L"A.dll")));
}

TEST_F(ImplementerUpdateTest, HttpsAsksForTheSecureFlag)
{
    const DWORD base = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION;
    EXPECT_EQ(CImplementerUpdate::GetRequestFlags(L"https://127.0.0.1/a.zip"), base | INTERNET_FLAG_SECURE);
    EXPECT_EQ(CImplementerUpdate::GetRequestFlags(L"HTTPS://127.0.0.1:8443/a.zip"),
              base | INTERNET_FLAG_SECURE);
    EXPECT_EQ(CImplementerUpdate::GetRequestFlags(L"http://127.0.0.1/a.zip"), base);
}

TEST_F(ImplementerUpdateTest, AnAddressThatIsNoHttpsLinkIsNeverAsked)
{
    CTempFolder local;
    const CString archive = local / L"a.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(archive, MakeStoredZip({{"A.dll", Data("a")}})));
    m_server.Route("/a.zip", AsText(MakeStoredZip({{"A.dll", Data("a")}})));
    CString file = L"file:///";
    file += archive;
    // The server's own plain address: the package would be there.
    const std::string plain = m_server.PlainBase() + "/a.zip";
    const CString http(std::wstring(plain.begin(), plain.end()).c_str());
    const struct
    {
        const char* what;
        CString primary;
        CString secondary;
    } cases[] = {
        {"file primary", file, CString()},
        {"http primary", http, CString()},
        {"http primary and secondary", http, http},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWatchedUpdate update;
        update.SetComponents({Component(L"A", c.primary, c.secondary)});
        ASSERT_TRUE(update.CreateDownloadFolder());
        const CString folder = update.GetExtractFolder();
        EXPECT_EQ(update.RunDirect(), -1);
        EXPECT_FALSE(FolderExists(folder));
    }
    EXPECT_TRUE(m_server.Paths().empty());
    // An http mirror is passed over for the https primary.
    EXPECT_EQ(Run({Component(L"A", m_server.Address("/a.zip"), http)}), 0);
    EXPECT_EQ(m_server.Paths(), std::vector<std::string>{"/a.zip"});
}

TEST_F(ImplementerUpdateTest, ADownloadThatFailsPartWayLeavesNothingBehind)
{
    const std::string zip = AsText(MakeStoredZip({{"A.dll", Bytes(30000, 3)}, {"B.dll", Bytes(3000, 4)}}));
    struct Case
    {
        const char* name;
        CUpdateRoute route;
        int failAt;
        uint64_t budget;
    };
    CUpdateRoute whole;
    whole.body = zip;
    CUpdateRoute cut = whole;
    // The connection closes before the announced length.
    cut.announced = static_cast<long long>(zip.size()) + 5000;
    CUpdateRoute damaged = whole;
    damaged.body[40] ^= 0x5A; // inside A.dll's data: its CRC no longer matches
    const std::vector<Case> cases = {
        {"body cut short", cut, -1, 0},         {"download file full", whole, 0, 10000},
        {"unpacked file full", whole, 1, 1000}, {"second unpacked file full", whole, 2, 10},
        {"damaged entry", damaged, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateServer server;
        server.Route("/a.zip", c.route);
        CWatchedUpdate update;
        update.failAt = c.failAt;
        update.failingBudget = c.budget;
        update.SetComponents({Component(L"A", server.Address("/a.zip"))});
        ASSERT_TRUE(update.CreateDownloadFolder());
        const CString folder = update.GetExtractFolder();
        EXPECT_LT(update.RunDirect(), 0);
        EXPECT_EQ(update.GetFailedCount(), 1);
        EXPECT_FALSE(FolderExists(folder));
        for (const CString& path : update.opened)
            EXPECT_FALSE(FileExists(path)) << path.GetText();
    }
}

TEST_F(ImplementerUpdateTest, ACancelDuringTheBodyEndsTheRunAndRemovesTheDownload)
{
    const Bytes done = MakeStoredZip({{"Done.dll", Data("first")}});
    CUpdateRoute slow;
    slow.body = AsText(MakeStoredZip({{"Slow.dll", Bytes(200000, 9)}}));
    slow.trickle = 8192;
    slow.hookAfter = 8192;
    slow.hook = [this] { m_update.Cancel(); };
    m_server.Route("/done.zip", AsText(done));
    m_server.Route("/slow.zip", slow);
    EXPECT_EQ(Run({Component(L"Done", m_server.Address("/done.zip")),
                   Component(L"Slow", m_server.Address("/slow.zip"))}),
              -3);
    EXPECT_EQ(m_update.GetCurrentIndex(), 1);
    // The finished component goes with the rest: a part of an update is no
    // update.
    ExpectNothingLeft();
}

} // namespace
