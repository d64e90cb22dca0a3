#include "base/core/Platform.h"

#include "program/application/AppController.h"
#include "program/application/Application.h"
#include "program/folders/AppFolders.h"
#include "program/operations/ItemFileOperations.h"
#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "operations/async/AsyncOperationDropTask.h"
#include "operations/async/AsyncOperationMgr.h"
#include "operations/storage/StorageRoutines.h"
#include "support/FakeStorageServices.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

using test::CTempFolder;

TEST(AppController, TheCacheFolderIsKeptOnlyWhenItExists)
{
    CTempFolder folder;
    CString existing = folder.Path();
    existing.Delete(existing.GetLength() - 1, 1);
    struct Case
    {
        const char* name;
        CString stored;
        CString expected;
    };
    const Case cases[] = {
        {"nothing stored", L"", L""},
        {"a missing folder is dropped", folder / L"missing", L""},
        {"an existing folder gets its backslash", existing, folder.Path()},
        {"a backslash is not doubled", folder.Path(), folder.Path()},
        {"a file is no folder", folder / L"file.txt", L""},
    };
    EXPECT_TRUE(CTempFolder::WriteBytes(folder / L"file.txt", CTempFolder::Bytes("x")));
    for (const Case& c : cases) {
        CTempFolder store;
        CAppContext settings(store / L"Pixavon.xml");
        ASSERT_EQ(settings.CreateStore(kSettingModeLocal), 1);
        settings.WriteString(nullptr, L"CachePath", c.stored);
        settings.WriteInt(nullptr, L"OptimizedMode", 1);
        CAppController controller(settings);
        CString path;
        EXPECT_EQ(controller.GetCachePath(path), !c.expected.IsEmpty()) << c.name;
        EXPECT_EQ(path, c.expected) << c.name;
        EXPECT_EQ(controller.GetOptimizedMode(), 1) << c.name;
    }
}

TEST(AppController, AnswersItsInterfaceAndTheMainWindow)
{
    CTempFolder store;
    CAppContext settings(store / L"Pixavon.xml");
    CAppController controller(settings);
    void* part = nullptr;
    EXPECT_EQ(controller.QueryInterface(IID_IImageController, &part), 1);
    EXPECT_EQ(part, static_cast<IImageController*>(&controller));
    EXPECT_EQ(controller.QueryInterface(IID_IService, &part), 0);

    IImageController* slots = &controller;
    EXPECT_EQ(slots->Initialize(), 0);
    EXPECT_EQ(slots->GetOwnerWindow(), nullptr);
    controller.SetOwnerWindow(reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(slots->GetOwnerWindow(), reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(slots->GetCount(), 0);
    EXPECT_EQ(slots->GetItem(0), nullptr);
    EXPECT_EQ(slots->Uninitialize(), 0);
    EXPECT_FALSE(controller.IsInitialized());
}

TEST(AppController, ObserversAndLocksAreCounted)
{
    CTempFolder store;
    CAppContext settings(store / L"Pixavon.xml");
    CAppController controller(settings);
    auto* first = reinterpret_cast<CImageControllerObserver*>(0x10);
    auto* second = reinterpret_cast<CImageControllerObserver*>(0x20);
    EXPECT_EQ(controller.Subscribe(first), 0);
    EXPECT_EQ(controller.Subscribe(first), -1);
    EXPECT_EQ(controller.Subscribe(nullptr), -1);
    EXPECT_EQ(controller.Subscribe(second), 0);
    EXPECT_EQ(controller.Unsubscribe(first), 0);
    EXPECT_EQ(controller.Unsubscribe(first), -1);
    EXPECT_EQ(controller.GetObserverCount(), 1);

    EXPECT_FALSE(controller.IsLocked());
    controller.Lock();
    controller.Lock();
    EXPECT_EQ(controller.Unlock(), 1);
    EXPECT_TRUE(controller.IsLocked());
    EXPECT_EQ(controller.Unlock(), 1);
    EXPECT_EQ(controller.Unlock(), 0);
    EXPECT_FALSE(controller.IsLocked());

    EXPECT_EQ(controller.AddDataObject(), 1);
    EXPECT_EQ(controller.ReleaseDataObject(), 0);
    EXPECT_FALSE(controller.IsClipboardOwner());
}

TEST(ApplicationVersion, FourPartsPackedMostSignificantFirst)
{
    struct Case
    {
        const wchar_t* text;
        uint64_t expected;
    };
    const Case cases[] = {
        {L"1.2.3.4", 0x0001000200030004ull},   {L"20.28", 0x0014001C00000000ull},
        {L"20.28.0.0", 0x0014001C00000000ull}, {L"65535.0.0.1", 0xFFFF000000000001ull},
        {L"65536.1", 0x0000000100000000ull},   {L"-1.2", 0x0000000200000000ull},
        {L"a.2.b.4", 0x0000000200000004ull},   {L"", 0},
        {L"1..3", 0x0001000000030000ull},      {L"1.2.3.4.5", 0x0001000200030004ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CApplication::ParseVersion(c.text), c.expected) << "case " << (&c - cases);
    EXPECT_EQ(CApplication::ParseVersion(nullptr), 0u);
    EXPECT_EQ(CApplication::FormatVersion(0x0014001C00000001ull), CString(L"20.28.0.1"));
}

TEST(AppController, WhileInitializedItRunsTheProgramsCopiesAndThumbnailCache)
{
    CTempFolder cache;
    CTempFolder store;
    CAppContext settings(store / L"Pixavon.xml");
    ASSERT_EQ(settings.CreateStore(kSettingModeLocal), 1);
    settings.WriteString(nullptr, L"CachePath", cache.Path());
    CAppController controller(settings);
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
    test::CFakeStorageManager manager;
    SetOperationServiceManager(&manager);
    CKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(release);
    manager.storage.script = [&](const GUID&, void*) {
        WaitForSingleObject(release.Get(), 10000);
        return kResultOk;
    };
    CPositionSet positions;
    positions.Add(0);
    positions.Add(1);

    ASSERT_EQ(controller.Initialize(), 0);
    EXPECT_EQ(GetAsyncOperationMgr(), &controller.GetAsyncOperations());
    // Drops and pastes go to the background through the controller too.
    EXPECT_EQ(GetDropTaskMgr(), &controller.GetDropTasks());
    // Background drops run under their progress dialogs.
    EXPECT_EQ(GetDropTaskStarter(), &StartDropTaskWithProgress);
    CString folder;
    ASSERT_TRUE(GetThumbnailCacheFolder(folder));
    EXPECT_EQ(folder, cache.Path());

    // The copy returns at once and keeps running on the controller's manager.
    EXPECT_EQ(CopyOrMoveItems(&controller, L"C:\\target", positions, 0, true, false), kResultOk);
    EXPECT_TRUE(controller.GetAsyncOperations().IsRunning());

    // Ending the controller releases the copy's worker and unregisters it.
    SetEvent(release.Get());
    EXPECT_EQ(controller.Uninitialize(), 0);
    EXPECT_FALSE(controller.GetAsyncOperations().IsRunning());
    EXPECT_EQ(controller.GetAsyncOperations().GetTaskCount(), 0);
    EXPECT_EQ(GetAsyncOperationMgr(), nullptr);
    EXPECT_EQ(GetDropTaskMgr(), nullptr);
    EXPECT_EQ(GetDropTaskStarter(), nullptr);
    EXPECT_EQ(CopyOrMoveItems(&controller, L"C:\\target", positions, 0, true, false), kResultFail);
    SetOperationServiceManager(nullptr);
}

TEST(AppController, TheMemoryBudgetComesFromItsSettingsAndNoOtherManagerIsWatched)
{
    CTempFolder store;
    CAppContext settings(store / L"Pixavon.xml");
    ASSERT_EQ(settings.CreateStore(kSettingModeLocal), 1);
    settings.WriteInt(nullptr, L"MaxMemoryPercent", 2);
    settings.WriteInt(nullptr, L"NormalMemoryPercent", 20);
    CAppController controller(settings);
    controller.SetMemoryTotalsFunction([](uint64_t* totalVirtual) -> uint64_t {
        if (totalVirtual != nullptr)
            *totalVirtual = 128ull << 40;
        return 8ull << 30;
    });
    test::CFakeStorageManager manager;
    SetOperationServiceManager(&manager);
    ASSERT_EQ(controller.Initialize(), 0);
    EXPECT_EQ(controller.GetMemoryLevel(0), (8ull << 30) * 5 / 100);
    EXPECT_EQ(controller.GetMemoryLevel(3), (8ull << 30) * 8 / 100);
    // A manager that is not the program's has no monitor lookup.
    EXPECT_EQ(controller.FindMonitorProvider(L"C:\\"), nullptr);
    EXPECT_EQ(controller.Uninitialize(), 0);
    SetOperationServiceManager(nullptr);
}
