// Drops and pastes taken to a drop task: in the background on the drop task
// manager when the source transfers asynchronously (or the helper is told to
// always do so), at once otherwise; the source told when the transfer
// starts and ends, every file that did not arrive reported, nothing written
// over an existing file. Waits are bounded and pump messages: the worker's
// calls into the data object are served on this thread.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataMemory.h"
#include "mainwindow/transfer/DataObject.h"
#include "mainwindow/transfer/DataObjectHelper.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "mainwindow/transfer/DropTask.h"
#include "mainwindow/transfer/DropTaskMgr.h"
#include "support/FakeDropSource.h"
#include "support/TempFolder.h"
#include "window/dnd/DropTarget.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWait = 20000;

// The application's side: data by path, and the reports of ended drops.
class CRecordingServices : public CDataObjectServices
{
public:
    struct Report
    {
        int result;
        std::vector<std::wstring> written;
        std::map<std::wstring, int> failed;
        DWORD mainThread;
    };

    int OpenItemData(const wchar_t* path, ILocation*, IImageData** data) override
    {
        ++opens;
        const auto found = contents.find(path);
        if (found == contents.end())
            return -1;
        auto* memory = new CImageDataMemory;
        memory->Write(found->second.data(), static_cast<uint32_t>(found->second.size()));
        memory->Seek(0, 0, nullptr);
        *data = memory;
        return 0;
    }
    int DeleteItem(const CItemDescriptor&) override { return 0; }
    void OnItemsDeleted(const std::vector<const CItemDescriptor*>&) override {}
    void AddDataObject() override { ++live; }
    void ReleaseDataObject() override { --live; }
    void OnDropFinished(const CDropTask& task) override
    {
        Report report{task.GetResult(), {}, {}, ::GetCurrentThreadId()};
        for (const CString& path : task.GetWritten())
            report.written.push_back(path.GetText());
        for (const CDropTask::SFailure& failure : task.GetFailures())
            report.failed[failure.name.GetText()] = failure.result;
        reports.push_back(std::move(report));
    }
    int GetConflictAction() override { return conflictAction; }

    std::map<std::wstring, std::string> contents;
    std::vector<Report> reports;
    int conflictAction = kDropConflictFreeName;
    int opens = 0;
    int live = 0;
};

std::string ReadText(const CString& path)
{
    const std::vector<uint8_t> bytes = test::CTempFolder::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

CString Join(const CString& folder, const wchar_t* name)
{
    CString path(folder);
    path += L"\\";
    path += name;
    return path;
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

WINBOOL InOperation(CDataObject* object)
{
    WINBOOL running = FALSE;
    EXPECT_EQ(object->InOperation(&running), S_OK);
    return running;
}

class DropTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        SetDataObjectServices(&m_services);
        m_target = m_folder / L"target";
        ASSERT_TRUE(::CreateDirectoryW(m_target, nullptr));
    }
    void TearDown() override
    {
        m_manager.Shutdown();
        SetDropTaskMgr(nullptr);
        SetDataObjectServices(nullptr);
        ::OleUninitialize();
    }

    void UseManager()
    {
        ASSERT_TRUE(m_manager.Initialize());
        SetDropTaskMgr(&m_manager);
    }
    // Virtual files "archive://<name>" offered under their names, with the
    // contents given (a null content: data that cannot be opened).
    CComPtr<CDataObject> VirtualFiles(const std::vector<std::pair<const wchar_t*, const char*>>& files,
                                      bool async)
    {
        CDataObject* raw = nullptr;
        EXPECT_TRUE(CDataObject::Create(&raw));
        CComPtr<CDataObject> object;
        object.Attach(raw);
        for (const auto& [name, content] : files) {
            auto descriptor = std::make_unique<CItemDescriptor>();
            descriptor->uri = L"archive://";
            descriptor->uri += name;
            descriptor->name = name;
            descriptor->extension = L"jpg";
            EXPECT_TRUE(object->GetItemList()->Add(std::move(descriptor)));
            if (content != nullptr)
                m_services.contents[std::wstring(L"archive://") + name] = content;
        }
        object->SetupFormats(false);
        object->SetAsyncMode(async ? TRUE : FALSE);
        return object;
    }
    CComPtr<CDataObject> LocalFiles(const std::vector<CString>& paths, bool async)
    {
        CDataObject* raw = nullptr;
        EXPECT_TRUE(CDataObject::Create(&raw));
        CComPtr<CDataObject> object;
        object.Attach(raw);
        for (const CString& path : paths) {
            auto descriptor = std::make_unique<CItemDescriptor>();
            descriptor->uri = path;
            descriptor->name = L"x";
            EXPECT_TRUE(object->GetItemList()->Add(std::move(descriptor)));
        }
        object->SetupFormats(false);
        object->SetAsyncMode(async ? TRUE : FALSE);
        return object;
    }
    CString Target(const wchar_t* name) const { return Join(m_target, name); }

    test::CTempFolder m_folder;
    CString m_target;
    CRecordingServices m_services;
    CDropTaskMgr m_manager;
};

TEST_F(DropTaskTest, AnAsynchronousSourceIsReadInTheBackgroundAndToldWhenItEnds)
{
    UseManager();
    CComPtr<CDataObject> object = VirtualFiles({{L"one.jpg", "first"}, {L"two.jpg", "second"}}, true);
    CDataObjectHelper helper;
    ASSERT_TRUE(helper.OnDrop(m_target, object.Get(), DROPEFFECT_COPY));

    // Handed on: the worker's reads wait for this thread, so nothing has
    // been read yet, and the source knows a transfer is under way.
    EXPECT_EQ(m_services.opens, 0);
    EXPECT_EQ(m_manager.GetTaskCount(), 1);
    EXPECT_TRUE(InOperation(object.Get()));
    EXPECT_EQ(m_services.live, 1);
    EXPECT_TRUE(m_services.reports.empty());

    ASSERT_TRUE(m_manager.WaitForTasks(kWait));
    EXPECT_EQ(ReadText(Target(L"one.jpg")), "first");
    EXPECT_EQ(ReadText(Target(L"two.jpg")), "second");
    EXPECT_FALSE(InOperation(object.Get()));
    EXPECT_EQ(m_services.live, 0);
    ASSERT_EQ(m_services.reports.size(), 1u);
    EXPECT_EQ(m_services.reports[0].result, kResultOk);
    EXPECT_EQ(m_services.reports[0].written.size(), 2u);
    EXPECT_EQ(m_services.reports[0].mainThread, ::GetCurrentThreadId()) << "reported on the main thread";
}

TEST_F(DropTaskTest, TheTaskKeepsTheSourceAliveAfterTheCallerLetItGo)
{
    UseManager();
    CComPtr<CDataObject> object = VirtualFiles({{L"kept.jpg", "kept bytes"}}, true);
    CDataObjectHelper helper;
    ASSERT_TRUE(helper.OnDrop(m_target, object.Get(), DROPEFFECT_COPY));
    object.Reset();
    ASSERT_TRUE(m_manager.WaitForTasks(kWait));
    EXPECT_EQ(ReadText(Target(L"kept.jpg")), "kept bytes");
    EXPECT_EQ(m_services.live, 0);
}

TEST_F(DropTaskTest, SourcesWithoutAsynchronousModeGoToTheBackgroundOnlyWhenAlwaysAsked)
{
    struct Case
    {
        const char* what;
        bool always;
        bool manager;
        int tasksRightAfter;
    };
    const Case cases[] = {
        {"plain drop", false, true, 0},
        {"paste, always in the background", true, true, 1},
        {"paste without a manager", true, false, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        if (c.manager)
            UseManager();
        else
            SetDropTaskMgr(nullptr);
        const std::wstring name = L"file" + std::to_wstring(round++) + L".jpg";
        CComPtr<CDataObject> object = VirtualFiles({{name.c_str(), "bytes"}}, false);
        m_services.reports.clear();
        CDataObjectHelper helper;
        helper.SetAlwaysInBackground(c.always);
        EXPECT_TRUE(helper.OnDrop(m_target, object.Get(), DROPEFFECT_COPY)) << c.what;
        EXPECT_EQ(m_manager.GetTaskCount(), c.tasksRightAfter) << c.what;
        // At once means done on return.
        EXPECT_EQ(m_services.reports.size(), c.tasksRightAfter == 0 ? 1u : 0u) << c.what;
        ASSERT_TRUE(m_manager.WaitForTasks(kWait)) << c.what;
        EXPECT_EQ(ReadText(Target(name.c_str())), "bytes") << c.what;
        EXPECT_FALSE(InOperation(object.Get())) << c.what;
    }
}

TEST_F(DropTaskTest, WithoutAManagerAnAsynchronousSourceIsTakenAtOnceAndStillToldOfTheEnd)
{
    CComPtr<CDataObject> object = VirtualFiles({{L"now.jpg", "now"}}, true);
    CDataObjectHelper helper;
    EXPECT_TRUE(helper.OnDrop(m_target, object.Get(), DROPEFFECT_COPY));
    EXPECT_EQ(ReadText(Target(L"now.jpg")), "now");
    EXPECT_FALSE(InOperation(object.Get()));
    EXPECT_EQ(m_services.live, 0);
    EXPECT_EQ(m_services.reports.size(), 1u);
}

TEST_F(DropTaskTest, FilesThatDoNotArriveAreReportedWhileTheOthersArrive)
{
    struct Case
    {
        const char* what;
        bool background;
        int conflictAction;
        int takenResult;
        const wchar_t* takenCopy;
    };
    const Case cases[] = {
        {"at once, skip", false, kDropConflictSkip, kResultSkipped, nullptr},
        {"at once, free name", false, kDropConflictFreeName, 0, L"taken (2).jpg"},
        {"background, skip", true, kDropConflictSkip, kResultSkipped, nullptr},
        {"background, replace", true, kDropConflictReplace, 0, L"taken (2).jpg"},
    };
    for (const Case& c : cases) {
        test::CTempFolder folder;
        const CString target = folder / L"in";
        ASSERT_TRUE(::CreateDirectoryW(target, nullptr));
        ASSERT_TRUE(
            test::CTempFolder::WriteBytes(Join(target, L"taken.jpg"), test::CTempFolder::Bytes("mine")));
        if (c.background)
            UseManager();
        else
            SetDropTaskMgr(nullptr);
        m_services.conflictAction = c.conflictAction;
        m_services.reports.clear();
        CComPtr<CDataObject> object = VirtualFiles(
            {{L"ok.jpg", "ok"}, {L"missing.jpg", nullptr}, {L"taken.jpg", "theirs"}}, c.background);
        CDataObjectHelper helper;
        const bool handed = helper.OnDrop(target, object.Get(), DROPEFFECT_COPY);
        // At once the answer says not everything arrived; in the background
        // it says the task started.
        EXPECT_EQ(handed, c.background) << c.what;
        ASSERT_TRUE(m_manager.WaitForTasks(kWait)) << c.what;

        EXPECT_EQ(ReadText(Join(target, L"ok.jpg")), "ok") << c.what;
        EXPECT_FALSE(Exists(Join(target, L"missing.jpg")))
            << c.what << ": no empty file for data that never came";
        EXPECT_EQ(ReadText(Join(target, L"taken.jpg")), "mine") << c.what << ": never overwritten";
        if (c.takenCopy != nullptr)
            EXPECT_EQ(ReadText(Join(target, c.takenCopy)), "theirs") << c.what;
        else
            EXPECT_FALSE(Exists(Join(target, L"taken (2).jpg"))) << c.what;

        ASSERT_EQ(m_services.reports.size(), 1u) << c.what;
        const CRecordingServices::Report& report = m_services.reports[0];
        EXPECT_EQ(report.failed.at(L"missing.jpg"), kResultCannotOpen) << c.what;
        if (c.takenResult != 0)
            EXPECT_EQ(report.failed.at(L"taken.jpg"), c.takenResult) << c.what;
        else
            EXPECT_EQ(report.failed.count(L"taken.jpg"), 0u) << c.what;
        EXPECT_NE(report.result, kResultOk) << c.what;
        EXPECT_FALSE(InOperation(object.Get())) << c.what;
    }
}

TEST_F(DropTaskTest, LocalFilesMovedInTheBackgroundLeaveTheirSourceAndArrive)
{
    UseManager();
    const CString source = m_folder / L"moved.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(source, test::CTempFolder::Bytes("moving")));
    CComPtr<CDataObject> object = LocalFiles({source}, true);
    CDataObjectHelper helper;
    ASSERT_TRUE(helper.OnDrop(m_target, object.Get(), DROPEFFECT_MOVE));
    ASSERT_TRUE(m_manager.WaitForTasks(kWait));
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadText(Target(L"moved.jpg")), "moving");
    ASSERT_EQ(m_services.reports.size(), 1u);
    EXPECT_EQ(m_services.reports[0].result, kResultOk);
}

TEST_F(DropTaskTest, ShutdownEndsWhatRunsWithoutHalfWrittenFiles)
{
    UseManager();
    CComPtr<CDataObject> object =
        VirtualFiles({{L"a.jpg", "aaaa"}, {L"b.jpg", "bbbb"}, {L"c.jpg", "cccc"}}, true);
    CDataObjectHelper helper;
    ASSERT_TRUE(helper.OnDrop(m_target, object.Get(), DROPEFFECT_COPY));
    m_manager.Shutdown();

    EXPECT_EQ(m_manager.GetTaskCount(), 0);
    EXPECT_FALSE(InOperation(object.Get()));
    EXPECT_EQ(m_services.live, 0);
    ASSERT_EQ(m_services.reports.size(), 1u);
    const CRecordingServices::Report& report = m_services.reports[0];
    // Each file either arrived whole or is listed as not arrived.
    EXPECT_EQ(report.written.size() + report.failed.size(), 3u);
    for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg"}) {
        if (report.failed.count(name) != 0) {
            EXPECT_EQ(report.failed.at(name), kResultCancelled);
            EXPECT_FALSE(Exists(Target(name)));
        } else {
            EXPECT_EQ(ReadText(Target(name)).size(), 4u);
        }
    }
}

struct SBoxes
{
    static inline std::vector<std::wstring> texts;
    static inline std::vector<HWND> owners;
    static int WINAPI Record(HWND owner, LPCWSTR text, LPCWSTR, UINT)
    {
        owners.push_back(owner);
        texts.push_back(text);
        return IDOK;
    }
};

TEST_F(DropTaskTest, TheUserIsToldWhichFilesDidNotArriveButNotOfACancel)
{
    MessageBoxSystem recording;
    recording.messageBox = &SBoxes::Record;
    const MessageBoxSystem previous = SetMessageBoxSystem(recording);
    std::vector<std::wstring> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(L"lost" + std::to_wstring(i) + L".jpg");
    struct Case
    {
        const char* what;
        bool present;
        bool cancel;
        bool box;
    };
    const Case cases[] = {
        {"every file arrived", true, false, false},
        {"cancelled", false, true, false},
        {"twelve lost", false, false, true},
    };
    for (const Case& c : cases) {
        SBoxes::texts.clear();
        SBoxes::owners.clear();
        m_services.contents.clear();
        std::vector<std::pair<const wchar_t*, const char*>> files;
        for (const std::wstring& name : names)
            files.emplace_back(name.c_str(), c.present ? "x" : nullptr);
        CComPtr<CDataObject> object = VirtualFiles(files, false);
        test::CTempFolder folder;
        HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
        CDropTask task(owner, folder.Path(), false, kDropConflictFreeName);
        SFileDropFormats formats;
        RegisterFileDropFormats(formats);
        ASSERT_TRUE(task.Prepare(object.Get(), formats.contents, nullptr)) << c.what;
        if (c.cancel)
            task.Cancel();
        task.Run(object.Get());
        EXPECT_EQ(ReportDropFailures(task), c.box) << c.what;
        ASSERT_EQ(SBoxes::texts.size(), c.box ? 1u : 0u) << c.what;
        if (!c.box)
            continue;
        EXPECT_EQ(SBoxes::owners[0], owner);
        const std::wstring& text = SBoxes::texts[0];
        EXPECT_EQ(text.rfind(L"Error happened while dropping the data. Reason: ", 0), 0u) << c.what;
        EXPECT_NE(text.find(L"lost0.jpg"), std::wstring::npos);
        EXPECT_NE(text.find(L"lost9.jpg"), std::wstring::npos);
        EXPECT_EQ(text.find(L"lost10.jpg"), std::wstring::npos) << "the list is cut";
        EXPECT_NE(text.find(L"2 more"), std::wstring::npos);
    }
    SetMessageBoxSystem(previous);
}

using test::CFakeDropSource;

FILETIME MakeFileTime(WORD year, WORD month, WORD day)
{
    SYSTEMTIME system = {};
    system.wYear = year;
    system.wMonth = month;
    system.wDay = day;
    system.wHour = 12;
    FILETIME time = {};
    EXPECT_TRUE(::SystemTimeToFileTime(&system, &time));
    return time;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The file's creation and last-write times.
void ReadTimes(const CString& path, FILETIME& created, FILETIME& written)
{
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    ASSERT_TRUE(::GetFileTime(file.Get(), &created, nullptr, &written));
}

// A virtual-file drop taken at once through a task of its own: the failures
// by name.
std::map<std::wstring, int> DropAtOnce(CFakeDropSource* source, const CString& folder, bool move = false,
                                       int conflictAction = kDropConflictFreeName)
{
    SFileDropFormats formats;
    RegisterFileDropFormats(formats);
    CDropTask task(nullptr, folder, move, conflictAction);
    std::map<std::wstring, int> failed;
    EXPECT_TRUE(task.Prepare(source, formats.contents, nullptr));
    task.Run(source);
    task.Finish();
    for (const CDropTask::SFailure& failure : task.GetFailures())
        failed[failure.name.GetText()] = failure.result;
    return failed;
}

TEST_F(DropTaskTest, VirtualFilesOfEitherDescriptorFormArriveWithTheTimeTheSourceGives)
{
    const FILETIME created = MakeFileTime(2001, 2, 3);
    const FILETIME written = MakeFileTime(2002, 3, 4);
    for (const bool wide : {true, false}) {
        test::CTempFolder folder;
        CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
        source->SetVirtualFiles(
            {{L"made.txt", "one", CFakeDropSource::Contents::kWhole, FD_CREATETIME, created, {}},
             {L"written.txt", "two", CFakeDropSource::Contents::kWhole, FD_WRITESTIME, {}, written},
             {L"sub\\plain.txt", "three"}},
            wide);
        CDataObjectHelper helper;
        EXPECT_TRUE(helper.OnDrop(folder.Path(), source.Get(), DROPEFFECT_COPY)) << wide;
        EXPECT_EQ(ReadText(folder / L"made.txt"), "one") << wide;
        EXPECT_EQ(ReadText(folder / L"written.txt"), "two") << wide;
        EXPECT_EQ(ReadText(folder / L"sub\\plain.txt"), "three") << wide;

        FILETIME fileCreated = {};
        FILETIME fileWritten = {};
        ReadTimes(folder / L"written.txt", fileCreated, fileWritten);
        EXPECT_TRUE(SameTime(fileWritten, written))
            << wide << ": the last-write time without a creation time";
        ReadTimes(folder / L"made.txt", fileCreated, fileWritten);
        EXPECT_FALSE(SameTime(fileWritten, written)) << wide;
        ReadTimes(folder / L"sub\\plain.txt", fileCreated, fileWritten);
        EXPECT_FALSE(SameTime(fileWritten, written)) << wide << ": no time given, none set";
    }
}

TEST_F(DropTaskTest, AStreamThatFailsLeavesNoPartOfAFileAndTheOthersArrive)
{
    const std::string big(200000, 'x');
    for (const bool background : {false, true}) {
        test::CTempFolder folder;
        ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"taken.txt", test::CTempFolder::Bytes("mine")));
        CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
        source->SetVirtualFiles({{L"ok.txt", "fine"},
                                 {L"half.txt", big, CFakeDropSource::Contents::kFailsHalfWay},
                                 {L"pending.txt", "later", CFakeDropSource::Contents::kPending},
                                 {L"gone.txt", "never", CFakeDropSource::Contents::kMissing},
                                 {L"taken.txt", big, CFakeDropSource::Contents::kFailsHalfWay},
                                 {L"last.txt", "end"}},
                                true);
        source->OfferAsync(background);
        if (background)
            UseManager();
        else
            SetDropTaskMgr(nullptr);
        m_services.reports.clear();
        CDataObjectHelper helper;
        helper.SetConflictAction(kDropConflictFreeName);
        EXPECT_EQ(helper.OnDrop(folder.Path(), source.Get(), DROPEFFECT_COPY), background) << background;
        ASSERT_TRUE(m_manager.WaitForTasks(kWait));

        EXPECT_EQ(ReadText(folder / L"ok.txt"), "fine") << background;
        EXPECT_EQ(ReadText(folder / L"last.txt"), "end") << background << ": the import goes on";
        for (const wchar_t* name : {L"half.txt", L"pending.txt", L"gone.txt", L"taken (2).txt"})
            EXPECT_FALSE(Exists(folder / name)) << background << " " << std::wstring(name).c_str();
        EXPECT_EQ(ReadText(folder / L"taken.txt"), "mine") << background;

        ASSERT_EQ(m_services.reports.size(), 1u) << background;
        const CRecordingServices::Report& report = m_services.reports[0];
        EXPECT_EQ(report.failed.size(), 4u) << background;
        for (const wchar_t* name : {L"half.txt", L"pending.txt", L"gone.txt", L"taken.txt"})
            EXPECT_EQ(report.failed.count(name), 1u) << background << " " << std::wstring(name).c_str();
        // A drop that lost files claims no effect, and an asynchronous source
        // hears it ended without success.
        EXPECT_TRUE(source->writeBack.empty()) << background;
        EXPECT_EQ(source->ended, background ? 1 : 0);
        if (background) {
            EXPECT_EQ(source->endResult, S_FALSE);
        }
    }
}

TEST_F(DropTaskTest, AWholeDropWritesItsEffectBackAndEndsTheSourcesOperation)
{
    struct Case
    {
        const char* what;
        bool async;
        DWORD effect;
        bool manager;
    };
    const Case cases[] = {
        {"copy without the asynchronous side", false, DROPEFFECT_COPY, true},
        {"move in the background", true, DROPEFFECT_MOVE, true},
        {"asynchronous copy at once", true, DROPEFFECT_COPY, false},
    };
    for (const Case& c : cases) {
        test::CTempFolder folder;
        CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
        source->SetVirtualFiles({{L"a.txt", "a"}, {L"b.txt", "b"}}, true);
        source->OfferAsync(c.async);
        if (c.manager)
            UseManager();
        else
            SetDropTaskMgr(nullptr);
        CDataObjectHelper helper;
        EXPECT_TRUE(helper.OnDrop(folder.Path(), source.Get(), c.effect)) << c.what;
        ASSERT_TRUE(m_manager.WaitForTasks(kWait)) << c.what;
        EXPECT_EQ(ReadText(folder / L"b.txt"), "b") << c.what;

        ASSERT_EQ(source->writeBack.size(), 2u) << c.what;
        EXPECT_EQ(source->writeBack[0].format, L"Logical Performed DropEffect") << c.what;
        EXPECT_EQ(source->writeBack[1].format, L"Performed DropEffect") << c.what;
        for (const CFakeDropSource::SWriteBack& entry : source->writeBack) {
            EXPECT_EQ(entry.effect, c.effect) << c.what;
            EXPECT_EQ(entry.size, sizeof(DWORD)) << c.what;
        }
        EXPECT_EQ(source->started, c.async ? 1 : 0) << c.what;
        EXPECT_EQ(source->ended, c.async ? 1 : 0) << c.what;
        if (c.async) {
            EXPECT_EQ(source->endResult, S_OK) << c.what;
            EXPECT_EQ(source->endEffect, c.effect) << c.what;
        }
        EXPECT_EQ(source->References(), 1u) << c.what << ": the drop keeps no reference";
    }
}

TEST_F(DropTaskTest, HostileDescriptorNamesLandInsideTheTargetOrAreRefused)
{
    struct Case
    {
        const wchar_t* name;
        // Where it lands below the target; null: refused.
        const wchar_t* landed;
    };
    const Case cases[] = {
        {L"..\\up.txt", nullptr},
        {L"in/../../out.txt", nullptr},
        {L"C:\\absolute.txt", nullptr},
        {L"C:relative.txt", nullptr},
        {L"file.txt:stream", nullptr},
        {L"CON", nullptr},
        {L"nul.txt", nullptr},
        {L"COM1", nullptr},
        {L"aux .jpg", nullptr},
        {L"sub\\LPT1.jpg", nullptr},
        {L"con.d\\inner.txt", nullptr},
        {L"\\\\server\\share\\unc.txt", L"server\\share\\unc.txt"},
        {L"/rooted/slash.txt", L"rooted\\slash.txt"},
        {L"console.txt", L"console.txt"},
        {L"COM10.txt", L"COM10.txt"},
        {L"a*b.txt", L"a_b.txt"},
    };
    std::vector<CFakeDropSource::SFile> files;
    for (const Case& c : cases)
        files.push_back({c.name, "hostile"});
    CComPtr<CFakeDropSource> source = CFakeDropSource::Create();
    source->SetVirtualFiles(files, true);
    const std::map<std::wstring, int> failed = DropAtOnce(source.Get(), m_target);

    for (const Case& c : cases) {
        const std::wstring name(c.name);
        if (c.landed == nullptr) {
            ASSERT_EQ(failed.count(name), 1u) << name.c_str();
            EXPECT_EQ(failed.at(name), kResultUnsafeName) << name.c_str();
        } else {
            EXPECT_EQ(failed.count(name), 0u) << name.c_str();
            EXPECT_EQ(ReadText(Target(c.landed)), "hostile") << name.c_str();
        }
    }
    // Nothing beside the target folder.
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW(m_folder / L"*", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> beside;
    do {
        const std::wstring entry(found.cFileName);
        if (entry != L"." && entry != L"..")
            beside.push_back(entry);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    EXPECT_EQ(beside, std::vector<std::wstring>{L"target"});
}

TEST_F(DropTaskTest, AFileListTakesLongPathsWholeAndRefusesDeviceNames)
{
    // A source path far beyond MAX_PATH (and beyond 1,040 characters),
    // reached in its "\\?\" form.
    CString deep = test::CTempFolder::LongForm(m_folder.Path());
    for (int i = 0; i < 12; ++i) {
        deep += CString(std::wstring(100, static_cast<wchar_t>(L'a' + i)).c_str());
        ASSERT_TRUE(::CreateDirectoryW(deep, nullptr));
        deep += L"\\";
    }
    CString source = deep;
    source += L"long.txt";
    ASSERT_GT(source.GetLength(), 1200u);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(source, test::CTempFolder::Bytes("far away")));

    CComPtr<CFakeDropSource> object = CFakeDropSource::Create();
    object->SetFileList({source.GetText(), L"C:\\nowhere\\CON", L"C:\\nowhere\\nul.txt"});
    CDropTask task(nullptr, m_target, false, kDropConflictFreeName);
    ASSERT_TRUE(task.Prepare(object.Get(), CF_HDROP, nullptr));
    task.Run(object.Get());
    task.Finish();

    EXPECT_EQ(ReadText(Target(L"long.txt")), "far away");
    std::map<std::wstring, int> failed;
    for (const CDropTask::SFailure& failure : task.GetFailures())
        failed[failure.name.GetText()] = failure.result;
    EXPECT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[L"C:\\nowhere\\CON"], kResultUnsafeName);
    EXPECT_EQ(failed[L"C:\\nowhere\\nul.txt"], kResultUnsafeName);
}

TEST(DropTaskNames, AFreeNameCountsUpBesideTheTakenOne)
{
    test::CTempFolder folder;
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"a.jpg", test::CTempFolder::Bytes("1")));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"a (2).jpg", test::CTempFolder::Bytes("2")));
    EXPECT_STREQ(CDropTask::MakeFreeName(folder / L"a.jpg"), folder / L"a (3).jpg");
    EXPECT_STREQ(CDropTask::MakeFreeName(folder / L"noext"), folder / L"noext (2)");
    EXPECT_STREQ(CDropTask::MakeFreeName(folder / L".hidden"), folder / L".hidden (2)");
}

} // namespace
