#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataMemory.h"
#include "operations/options/MoveOption.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeStorageServices.h"
#include "support/ScriptedDataProvider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Journal
{
    std::vector<std::wstring> calls;
    std::vector<uint8_t> created;
    int deletePermanent = -1;
};

// One case of the transfer: what the storage answers for the direct move,
// the create and the delete, and what must have happened.
struct TransferCase
{
    const char* name;
    bool copy;
    int moveResult;
    int readResult;
    int createResult;
    int result;
    std::vector<std::wstring> calls;
};

class TransferFileTest : public ::testing::Test
{
protected:
    void SetUp() override { manager.dataProvider = &source; }

    void Script(const TransferCase& c)
    {
        journal = Journal();
        readResult = c.readResult;
        manager.storage.script = [this, c](const GUID& kind, void* request) {
            if (SameGuid(kind, IID_IMoveStorageService)) {
                journal.calls.push_back(L"move");
                return c.moveResult;
            }
            if (SameGuid(kind, IID_ICreateStorageService)) {
                journal.calls.push_back(L"create");
                auto* param = static_cast<CCreateStorageParam*>(request);
                uint8_t buffer[64];
                const uint32_t got = param->data->Read(buffer, sizeof buffer);
                journal.created.assign(buffer, buffer + got);
                return c.createResult;
            }
            if (SameGuid(kind, IID_IDeleteStorageService)) {
                journal.calls.push_back(L"delete");
                journal.deletePermanent = static_cast<CDeleteStorageParam*>(request)->permanent;
                return kResultOk;
            }
            journal.calls.push_back(L"other");
            return kResultFail;
        };
    }

    int Transfer(bool copy, IImageUpdate* update = nullptr)
    {
        return TransferFile(&manager, nullptr, L"C:\\pictures\\a.jpg", nullptr, L"C:\\target", L"a.jpg",
                            L"jpg", nullptr, copy, kConflictActionReplace, update, nullptr);
    }

    CImageController controller;
    test::CFakeStorageManager manager;
    std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    int readResult = kResultOk;
    // Hands over the source's bytes, or the scripted failure.
    test::CScriptedDataProvider source{[this](const wchar_t*, IImageData** data) {
        if (readResult < 0)
            return readResult;
        auto* memory = new CImageDataMemory();
        memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Left at the end on purpose: the fallback must rewind.
        *data = memory;
        return kResultOk;
    }};
    Journal journal;
};

TEST_F(TransferFileTest, TheSourceIsDeletedOnlyAfterAWholeCopyAndACancelStopsEverything)
{
    const TransferCase cases[] = {
        {"a direct move needs nothing more", false, kResultOk, kResultOk, kResultOk, kResultOk, {L"move"}},
        {"a cancelled move is not worked around",
         false,
         kResultCancelled,
         kResultOk,
         kResultOk,
         kResultCancelled,
         {L"move"}},
        {"a skip is passed on", false, kResultSkipped, kResultOk, kResultOk, kResultSkipped, {L"move"}},
        {"a taken name is passed on",
         false,
         kResultUnknownValue,
         kResultOk,
         kResultOk,
         kResultUnknownValue,
         {L"move"}},
        {"a move the provider cannot make is copied then deleted",
         false,
         kResultNotSupported,
         kResultOk,
         kResultOk,
         kResultOk,
         {L"move", L"create", L"delete"}},
        {"a copy that fails part-way keeps the source",
         false,
         kResultFileSystem,
         kResultOk,
         kResultFileSystem,
         kResultFileSystem,
         {L"move", L"create"}},
        {"a copy cancelled while it writes keeps the source",
         false,
         kResultFileSystem,
         kResultOk,
         kResultCancelled,
         kResultCancelled,
         {L"move", L"create"}},
        {"an unreadable source is neither copied nor deleted",
         false,
         kResultFileSystem,
         kResultUnreadable,
         kResultOk,
         kResultUnreadable,
         {L"move"}},
        {"a copy never deletes",
         true,
         kResultNotSupported,
         kResultOk,
         kResultOk,
         kResultOk,
         {L"move", L"create"}},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        Script(c);
        EXPECT_EQ(Transfer(c.copy), c.result);
        EXPECT_EQ(journal.calls, c.calls);
        if (journal.calls.size() > 1) {
            // The fallback wrote the source's bytes from their start.
            EXPECT_EQ(journal.created, bytes);
        }
        if (journal.deletePermanent >= 0) {
            EXPECT_EQ(journal.deletePermanent, 1);
        }
    }
}

TEST_F(TransferFileTest, TheFallbackNeedsEveryServiceBeforeItTouchesAnything)
{
    TransferCase failing{"", false, kResultNotSupported, kResultOk, kResultOk, kResultOk, {}};
    Script(failing);
    manager.dataProvider = nullptr;
    EXPECT_EQ(Transfer(false), kResultNoDataProvider);
    EXPECT_EQ(journal.calls, std::vector<std::wstring>{L"move"});
    EXPECT_EQ(source.reads, 0);

    manager.hasStorage = false;
    manager.dataProvider = &source;
    Script(failing);
    EXPECT_EQ(Transfer(false), kResultNoStorageProvider);
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(source.reads, 0);
}

TEST_F(TransferFileTest, AFallbackMoveRecordsTheRemovalOfTheItem)
{
    test::AddTestItem(controller, L"C:\\pictures\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\pictures\\b.jpg", L"b.jpg");
    SetOperationServiceManager(&manager);
    Script({"", false, kResultNotSupported, kResultOk, kResultOk, kResultOk, {}});
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    EXPECT_EQ(TransferItemAt(&controller, 1, nullptr, L"C:\\target", false, kConflictActionReplace,
                             update.Get(), nullptr),
              kResultOk);
    EXPECT_EQ(update->GetIndex(), 1);
    EXPECT_NE(update->GetMask() & kUpdateRemoved, 0u);
    EXPECT_STREQ(update->GetSourceUri(), L"C:\\pictures\\b.jpg");

    // Positions without an item, and no service manager at all.
    const int bad[] = {-1, 2, 100};
    for (int index : bad)
        EXPECT_EQ(TransferItemAt(&controller, index, nullptr, L"C:\\target", false, kConflictActionReplace,
                                 nullptr, nullptr),
                  kResultFail)
            << index;
    EXPECT_EQ(TransferItemAt(nullptr, 0, nullptr, L"C:\\target", true, 1, nullptr, nullptr), kResultFail);
    SetOperationServiceManager(nullptr);
    EXPECT_EQ(TransferItemAt(&controller, 0, nullptr, L"C:\\target", true, 1, nullptr, nullptr),
              kResultNoStorageProvider);
    EXPECT_EQ(TransferFile(&manager, nullptr, nullptr, nullptr, L"C:\\target", L"a.jpg", L"jpg", nullptr,
                           true, 1, nullptr, nullptr),
              kResultFail);
}

} // namespace
