// The list view's drag and drop road through the program's data object: the
// drag data of local items is their file list with no preferred effect, what
// cannot be dragged gives no object, and the storage question goes to the
// frame's function only.
#include "base/core/Platform.h"

#include "operations/transfer/ImageListTransfer.h"
#include "base/core/ComPtr.h"
#include "browser/controller/ImageController.h"
#include "support/FakeStorageServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

class ImageListTransferTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};

std::vector<std::wstring> DroppedFiles(IDataObject* data)
{
    std::vector<std::wstring> files;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return files;
    HDROP drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t path[MAX_PATH] = {};
        DragQueryFileW(drop, i, path, MAX_PATH);
        files.push_back(path);
    }
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return files;
}

TEST_F(ImageListTransferTest, TheDragDataOfLocalItemsIsTheirFileListWithoutAPreferredEffect)
{
    test::CTempFolder folder;
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"a.jpg", {'a'}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"b.jpg", {'b'}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"c.jpg", {'c'}));
    CImageController controller;
    test::AddTestItem(controller, folder / L"a.jpg", L"a.jpg");
    test::AddTestItem(controller, folder / L"b.jpg", L"b.jpg");
    test::AddTestItem(controller, folder / L"c.jpg", L"c.jpg");
    CPositionSet positions;
    positions.Add(2);
    positions.Add(0);

    CImageListTransfer transfer;
    CComPtr<IDataObject> data;
    ASSERT_TRUE(transfer.CreateDragData(&controller, positions, data));
    ASSERT_NE(data.Get(), nullptr);
    const std::vector<std::wstring> expected = {(folder / L"c.jpg").GetText(), (folder / L"a.jpg").GetText()};
    EXPECT_EQ(DroppedFiles(data.Get()), expected);
    FORMATETC preferred{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT)), nullptr,
                        DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_NE(data->QueryGetData(&preferred), S_OK);
    transfer.OnDragEnded(data.Get(), DROPEFFECT_COPY);
}

TEST_F(ImageListTransferTest, NothingToDragGivesNoObject)
{
    CImageController controller;
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    CPositionSet none;
    CPositionSet missing;
    missing.Add(0);
    missing.Add(5);
    CImageListTransfer transfer;
    CComPtr<IDataObject> data;
    EXPECT_FALSE(transfer.CreateDragData(&controller, none, data));
    EXPECT_EQ(data.Get(), nullptr);
    EXPECT_FALSE(transfer.CreateDragData(nullptr, missing, data));
    EXPECT_FALSE(transfer.CreateDragData(&controller, missing, data));
    EXPECT_EQ(data.Get(), nullptr);
}

TEST_F(ImageListTransferTest, TheStorageQuestionGoesToTheFramesFunctionOnly)
{
    DWORD effect = DROPEFFECT_NONE;
    CImageListTransfer refusing;
    EXPECT_EQ(refusing.GetCreateStorageFlags(L"C:\\p", &effect), 0);

    std::vector<std::wstring> asked;
    CImageListTransfer transfer([&](const wchar_t* address, DWORD* preferred) {
        asked.push_back(address);
        *preferred = DROPEFFECT_MOVE;
        return 3;
    });
    EXPECT_EQ(transfer.GetCreateStorageFlags(L"C:\\p", &effect), 3);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(transfer.GetCreateStorageFlags(L"", &effect), 0);
    EXPECT_EQ(transfer.GetCreateStorageFlags(nullptr, &effect), 0);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"C:\\p"}));
    EXPECT_FALSE(transfer.DropInto(L"C:\\p", nullptr, DROPEFFECT_COPY));
}

} // namespace
