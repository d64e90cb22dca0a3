#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "controls/dnd/DropSource.h"
#include "controls/dnd/FileDataObject.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace {

class DragDropWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        CFileDataObject* raw = nullptr;
        ASSERT_TRUE(CFileDataObject::CreateFileDataObject(&raw));
        data.Attach(raw);
        ASSERT_TRUE(data->SetFormats(true));
        data->GetFiles().Add(L"C:\\pictures\\one.png");
        data->GetFiles().Add(L"C:\\pictures\\two.jpg");
    }
    void TearDown() override
    {
        data.Reset();
        OleUninitialize();
    }

    CComPtr<CFileDataObject> data;
};

TEST_F(DragDropWindowTest, ADragWithNoButtonDownDropsAtOnce)
{
    CDropSource* raw = nullptr;
    ASSERT_EQ(S_OK, CDropSource::CreateDropSource(&raw));
    CComPtr<CDropSource> source(raw);
    DWORD effect = 0xFF;
    // No left button is down, so the first QueryContinueDrag drops; over no
    // registered target the effect is none.
    EXPECT_EQ(DRAGDROP_S_DROP,
              DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
}

TEST_F(DragDropWindowTest, AFileListOnTheClipboardReadsBack)
{
    ASSERT_EQ(S_OK, OleSetClipboard(data.Get()));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    ASSERT_NE(nullptr, drop);
    ASSERT_EQ(2u, DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
    wchar_t path[MAX_PATH];
    DragQueryFileW(drop, 0, path, MAX_PATH);
    EXPECT_STREQ(L"C:\\pictures\\one.png", path);
    DragQueryFileW(drop, 1, path, MAX_PATH);
    EXPECT_STREQ(L"C:\\pictures\\two.jpg", path);
    CloseClipboard();
    EXPECT_EQ(S_OK, OleSetClipboard(nullptr));
}

} // namespace
