// The Basic monitor provider and its worker on real folders under Wine: which
// addresses it serves, starting and stopping, and the item events that new,
// removed and renamed files and folders give. Events come from the watcher's
// thread; every wait for one is bounded.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/basic/BasicTestSupport.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/MonitorProviderBasic.h"
#include "services/basic/ServiceBasic.h"
#include "services/model/ItemInterfaces.h"
#include "support/EventLog.h"
#include "support/RecordingControllers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

void Touch(const wchar_t* path)
{
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, {1, 2, 3}));
}

std::wstring Text(const CString& text)
{
    return text.GetText();
}

class MonitorBasic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_service.Attach(new CServiceBasic());
        m_service->Initialize(&m_manager);
        IEnumProviders* providers = nullptr;
        ASSERT_EQ(m_service->EnumProviders(&providers), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_ISourceProvider, &provider), 1);
        m_manager.claimant = static_cast<ISourceProvider*>(provider);
        ASSERT_EQ(m_service->FindProvider(&IID_IMonitorProvider, &provider), 1);
        m_provider = static_cast<IMonitorProvider*>(provider);
    }
    void TearDown() override
    {
        m_worker.Reset();
        m_service.Reset();
    }

    // A started worker on uri (the folder itself when null).
    void Start(const wchar_t* uri = nullptr)
    {
        IMonitorService* worker = nullptr;
        ASSERT_EQ(m_provider->CreateService(&worker), 1);
        m_worker.Attach(worker);
        worker->SetController(&m_controller);
        ASSERT_EQ(worker->Start(uri != nullptr ? uri : m_folder.Path().GetText()), 0);
    }
    std::wstring Path(const wchar_t* name) { return Text(m_folder / name); }

    test::CTempFolder m_folder;
    test::CSearchManager m_manager;
    CKnownPtr<CServiceBasic> m_service;
    IMonitorProvider* m_provider = nullptr;
    test::CEventLog m_log;
    test::CRecordingMonitorController m_controller{m_log};
    CKnownPtr<IMonitorService> m_worker;
};

TEST_F(MonitorBasic, ServesAddressesOfExistingFoldersAfterTheSearch)
{
    Touch(m_folder / L"a.jpg");
    CString files;
    MakeFilesUri(m_folder.Path(), files);
    CString folders;
    MakeFoldersUri(m_folder.Path(), folders);
    const CString file = m_folder / L"a.jpg";
    const CString missing = m_folder / L"missing";
    struct
    {
        const wchar_t* uri;
        int expected;
    } cases[] = {{m_folder.Path(), 1}, {files, 1}, {folders, 1}, {file, 0}, {missing, 0}, {L"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m_provider->CanMonitor(c.uri), c.expected) << c.uri;
    EXPECT_EQ(m_provider->GetStartMode(), kMonitorStartAfterSearch);
}

TEST_F(MonitorBasic, StartRefusesWhatItCannotWatchAndASecondStart)
{
    Touch(m_folder / L"a.jpg");
    const CString file = m_folder / L"a.jpg";
    IMonitorService* raw = nullptr;
    ASSERT_EQ(m_provider->CreateService(&raw), 1);
    CKnownPtr<IMonitorService> worker(raw);
    EXPECT_EQ(worker->GetProvider(), m_provider);
    EXPECT_EQ(worker->Stop(), -1) << "not started";
    EXPECT_EQ(worker->Start(m_folder.Path()), -1) << "no controller";
    worker->SetController(&m_controller);
    for (const wchar_t* uri : {static_cast<const wchar_t*>(nullptr), L"", file.GetText()})
        EXPECT_EQ(worker->Start(uri), -1);
    EXPECT_EQ(worker->Start(m_folder.Path()), 0);
    EXPECT_EQ(worker->Start(m_folder.Path()), -1) << "second start";
    EXPECT_EQ(worker->Stop(), 0);
}

TEST_F(MonitorBasic, NewImagesAndSubfoldersOfAPlainFolderAreAdded)
{
    Start();
    // Neither a decoder nor a container provider: no event. The image made
    // after it shows the text file's event has been handled.
    Touch(m_folder / L"notes.txt");
    Touch(m_folder / L"a.jpg");
    EXPECT_TRUE(m_log.WaitFor(L"added " + Path(L"a.jpg") + L" name=a.jpg ext=jpg flags=0"));
    Touch(m_folder / L"pack.zip");
    EXPECT_TRUE(m_log.WaitFor(L"added " + Path(L"pack.zip") + L" name=pack.zip ext=zip flags=12"));
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"sub", nullptr));
    EXPECT_TRUE(m_log.WaitFor(L"added " + Path(L"sub") + L" name=sub ext= flags=4"));
    for (const std::wstring& line : m_log.Lines())
        EXPECT_EQ(line.find(L"notes.txt"), std::wstring::npos) << line;
}

TEST_F(MonitorBasic, AFoldersAddressListsNoNewSubfolder)
{
    CString folders;
    MakeFoldersUri(m_folder.Path(), folders);
    Start(folders);
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"sub", nullptr));
    Touch(m_folder / L"after.jpg");
    EXPECT_TRUE(m_log.WaitFor(L"added " + Path(L"after.jpg") + L" name=after.jpg ext=jpg flags=0"));
    for (const std::wstring& line : m_log.Lines())
        EXPECT_EQ(line.find(L"sub"), std::wstring::npos) << line;
}

TEST_F(MonitorBasic, RemovalsAndRenamesBecomeRemovedAndChangedItems)
{
    for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg", L"gone.jpg"})
        Touch(m_folder / name);
    Start();
    ASSERT_TRUE(DeleteFileW(m_folder / L"gone.jpg"));
    EXPECT_TRUE(m_log.WaitFor(L"removed " + Path(L"gone.jpg")));

    struct
    {
        const wchar_t* from;
        const wchar_t* to;
        std::wstring expected;
    } cases[] = {
        {L"a.jpg", L"a2.jpg",
         L"changed " + Path(L"a.jpg") + L" > " + Path(L"a2.jpg") + L" name=a2.jpg mask=0x201"},
        {L"b.jpg", L"b.png",
         L"changed " + Path(L"b.jpg") + L" > " + Path(L"b.png") +
             L" name=b.png mask=0x605 ext=png format=png"},
        {L"c.jpg", L"c.txt", L"removed " + Path(L"c.jpg")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MoveFileW(m_folder / c.from, m_folder / c.to));
        EXPECT_TRUE(m_log.WaitFor(c.expected)) << c.expected;
    }
}

TEST_F(MonitorBasic, AFileStillBeingWrittenIsAddedWhenItsWriterClosesIt)
{
    Start();
    const CString path = m_folder / L"busy.jpg";
    CKernelHandle writer;
    writer.Attach(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    // The probe has failed several times while the writer holds the file.
    EXPECT_TRUE(
        m_log.WaitUntil([&](const std::vector<std::wstring>&) { return m_controller.probes.load() >= 3; }));
    EXPECT_TRUE(m_log.Lines().empty());
    writer.Close();
    EXPECT_TRUE(m_log.WaitFor(L"added " + Text(path) + L" name=busy.jpg ext=jpg flags=0"));
    EXPECT_GE(m_controller.probesAtAdd.load(), 3);
}

// The item only needs reading: a read-only file (never writable; Wine run as
// root opens it all the same) and a file a reader holds open (no exclusive
// open succeeds while it does) are ready at once, where a probe for writing
// would spend all its attempts, ten seconds. A retry or two can fall in the
// moment the rename still holds the file for deleting.
TEST_F(MonitorBasic, AFileThatCanBeReadIsAddedAtOnce)
{
    struct
    {
        const wchar_t* name;
        bool readOnly;
        bool heldByReader;
    } cases[] = {{L"locked.jpg", true, false}, {L"shown.jpg", false, true}};
    test::CTempFolder elsewhere;
    Start();
    for (const auto& c : cases) {
        const CString source = elsewhere / c.name;
        Touch(source);
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesW(source, FILE_ATTRIBUTE_READONLY));
        }
        CKernelHandle reader;
        if (c.heldByReader) {
            reader.Attach(CreateFileW(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(reader);
        }
        const int before = m_controller.probes.load();
        ASSERT_TRUE(MoveFileW(source, m_folder / c.name));
        EXPECT_TRUE(m_log.WaitFor(L"added " + Path(c.name) + L" name=" + c.name + L" ext=jpg flags=0"))
            << c.name;
        EXPECT_GE(m_controller.probesAtAdd.load() - before, 1) << c.name;
        EXPECT_LT(m_controller.probesAtAdd.load() - before, 10) << c.name;
        reader.Close();
        SetFileAttributesW(m_folder / c.name, FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(MonitorBasic, ACancelledControllerDropsTheNewFile)
{
    Start();
    m_controller.cancelled = 1;
    Touch(m_folder / L"dropped.jpg");
    EXPECT_TRUE(
        m_log.WaitUntil([&](const std::vector<std::wstring>&) { return m_controller.probes.load() >= 1; }));
    // The stop waits for the watcher's thread, which has left the handler.
    EXPECT_EQ(m_worker->Stop(), 0);
    EXPECT_TRUE(m_log.Lines().empty());
}

} // namespace
