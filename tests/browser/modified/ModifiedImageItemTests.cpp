#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "browser/controller/ImageController.h"
#include "browser/modified/ModifiedImageItem.h"
#include "browser/modified/ModifiedImageItemContainer.h"
#include "support/FakeImageItems.h"
#include "support/MemoryData.h"

#include <gtest/gtest.h>

using test::MakeItem;
using test::MakeMemoryData;
using test::SourceSpec;

namespace {

class ModifiedRecordsTest : public ::testing::Test
{
protected:
    CImageController m_controller;

    CImageItem* Add(int flags = 0)
    {
        SourceSpec spec;
        spec.flags = flags;
        CImageItem* item = MakeItem(spec);
        m_controller.AddItem(item);
        return item;
    }
};

TEST_F(ModifiedRecordsTest, ARecordIsMadeOnceAndMarksTheItem)
{
    CImageItem* item = Add();
    EXPECT_EQ(m_controller.AddModifiedItem(nullptr), nullptr);
    EXPECT_EQ(m_controller.GetModifiedItem(item), nullptr);
    CModifiedImageItem* record = m_controller.AddModifiedItem(item);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(item->IsModified());
    EXPECT_EQ(record->GetItem(), item);
    EXPECT_EQ(m_controller.AddModifiedItem(item), record);
    EXPECT_EQ(m_controller.GetModifiedItem(item), record);
    EXPECT_EQ(m_controller.GetModifiedItems().GetCount(), 1);
    EXPECT_EQ(m_controller.GetModifiedItems().GetItemAt(0), item);
}

TEST_F(ModifiedRecordsTest, ModificationStatesAcrossEditSaveAndUndo)
{
    CImageItem* item = Add();
    EXPECT_EQ(m_controller.GetModificationState(0), 0);
    CModifiedImageItem* record = m_controller.AddModifiedItem(item);
    ASSERT_TRUE(record->AddState(MakeMemoryData("before rotate").Get()));
    EXPECT_EQ(m_controller.GetModificationState(0), 3);
    EXPECT_TRUE(m_controller.HasUnsavedItems());
    ASSERT_TRUE(m_controller.MarkItemSaved(item));
    EXPECT_EQ(m_controller.GetModificationState(0), 1);
    EXPECT_FALSE(m_controller.HasUnsavedItems());
    ASSERT_TRUE(record->AddState(MakeMemoryData("before flip").Get()));
    EXPECT_EQ(m_controller.GetModificationState(0), 3);
    ASSERT_TRUE(record->Undo(MakeMemoryData("flipped").Get()));
    EXPECT_EQ(m_controller.GetModificationState(0), 1);
    EXPECT_TRUE(record->CanRedo());
    ASSERT_TRUE(record->Redo());
    EXPECT_EQ(m_controller.GetModificationState(0), 3);

    // A reload in progress hides the state and refuses the save mark.
    item->SetTaskFlag(kTaskFullImage, true);
    EXPECT_EQ(m_controller.GetModificationState(0), 0);
    EXPECT_FALSE(m_controller.MarkItemSaved(item));
    item->SetTaskFlag(kTaskFullImage, false);
    EXPECT_EQ(m_controller.GetModificationState(0), 3);

    EXPECT_EQ(m_controller.GetModificationState(1), 0);
    EXPECT_EQ(m_controller.GetModificationState(-1), 0);
    EXPECT_FALSE(m_controller.MarkItemSaved(nullptr));
    EXPECT_FALSE(m_controller.MarkItemSaved(Add()));
}

TEST_F(ModifiedRecordsTest, RemovingARecordClearsTheMarkAndDeletesItsFile)
{
    CImageItem* item = Add();
    CModifiedImageItem* record = m_controller.AddModifiedItem(item);
    ASSERT_TRUE(record->AddState(MakeMemoryData("state").Get()));
    const CString path = record->GetHistory().GetTemporaryPath();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_TRUE(PathExists(path));

    EXPECT_FALSE(m_controller.RemoveModifiedItem(nullptr));
    EXPECT_FALSE(m_controller.RemoveModifiedItem(Add()));
    EXPECT_TRUE(m_controller.RemoveModifiedItem(item));
    EXPECT_FALSE(item->IsModified());
    EXPECT_EQ(m_controller.GetModifiedItem(item), nullptr);
    EXPECT_FALSE(PathExists(path));
    EXPECT_FALSE(m_controller.RemoveModifiedItem(item));
}

TEST_F(ModifiedRecordsTest, ClosingTheBrowseEndsEveryRecordWithoutAsking)
{
    CImageItem* first = Add();
    CImageItem* second = Add();
    CModifiedImageItem* record = m_controller.AddModifiedItem(first);
    m_controller.AddModifiedItem(second);
    ASSERT_TRUE(record->AddState(MakeMemoryData("unsaved").Get()));
    const CString path = record->GetHistory().GetTemporaryPath();
    EXPECT_TRUE(m_controller.HasUnsavedItems());
    m_controller.Close();
    EXPECT_EQ(m_controller.GetModifiedItems().GetCount(), 0);
    EXPECT_FALSE(m_controller.HasUnsavedItems());
    EXPECT_FALSE(PathExists(path));
}

TEST_F(ModifiedRecordsTest, AnEncryptedItemsStatesNeverReachTheDisk)
{
    CImageItem* secret = Add(kItemFlagEncrypted);
    CModifiedImageItem* record = m_controller.AddModifiedItem(secret);
    ASSERT_TRUE(record->AddState(MakeMemoryData("deciphered pixels").Get()));
    ASSERT_TRUE(record->Undo(MakeMemoryData("edited pixels").Get()));
    EXPECT_TRUE(record->GetHistory().IsKeptInMemory());
    EXPECT_TRUE(record->GetHistory().GetTemporaryPath().IsEmpty());
    auto out = MakeMemoryData("");
    ASSERT_TRUE(record->ReadRedoState(out.Get()));
    EXPECT_EQ(test::ReadMemoryData(out.Get()), "edited pixels");

    CImageItem* plain = Add();
    EXPECT_FALSE(m_controller.AddModifiedItem(plain)->GetHistory().IsKeptInMemory());
}

TEST(ModifiedImageItemContainer, RemoveNeedsAMarkedItemWithARecord)
{
    CModifiedImageItemContainer records;
    CImageItem item;
    CImageItem other;
    EXPECT_FALSE(records.Add(nullptr));
    ASSERT_TRUE(records.Add(new CModifiedImageItem(&item)));
    EXPECT_EQ(records.Find(&item), 0);
    EXPECT_EQ(records.Find(&other), -1);
    EXPECT_EQ(records.Find(nullptr), -1);
    EXPECT_EQ(records.GetAt(1), nullptr);
    EXPECT_FALSE(records.Remove(nullptr));
    // Not marked: the record stays.
    EXPECT_FALSE(records.Remove(&item));
    other.SetStateFlag(kItemStateModified, true);
    EXPECT_FALSE(records.Remove(&other));
    item.SetStateFlag(kItemStateModified, true);
    EXPECT_TRUE(records.Remove(&item));
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_FALSE(records.HasDirtyItems());

    // A copied record keeps the item and starts a history of its own.
    CModifiedImageItem original(&item);
    original.AddState(test::MakeMemoryData("x").Get());
    CModifiedImageItem copy(original);
    EXPECT_EQ(copy.GetItem(), &item);
    EXPECT_FALSE(copy.CanUndo());
    EXPECT_FALSE(copy.IsDirty());
}

} // namespace
