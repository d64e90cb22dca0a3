// The image window's Copy and Cut end to end: the window, lent the
// program's own item operations by its host, puts the shown photo on the
// real clipboard as a file data object, and a plain clipboard reader finds
// the file and the drop effect there.
#include "base/core/Platform.h"

#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "program/operations/ProgramListViewOperations.h"
#include "services/model/ImageSourceLocalFile.h"
#include "support/QuietController.h"
#include "support/QuietImageWindowHost.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/ImageWindowHost.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CAnnouncingController : public test::CQuietController
{
public:
    using CImageController::OnItemAdded;
};

// The frame as far as the clipboard commands go: the program's item
// operations, every command permitted.
class CClipboardHost final : public test::CQuietImageWindowHost
{
public:
    IImageListOperations* operations = nullptr;

    IImageListOperations* GetItemOperations() override { return operations; }
};

// What another program reads off the clipboard.
struct ClipboardFiles
{
    std::vector<std::wstring> files;
    DWORD effect = 0;
    bool opened = false;
};

ClipboardFiles ReadClipboard()
{
    ClipboardFiles seen;
    if (!::OpenClipboard(nullptr))
        return seen;
    seen.opened = true;
    if (HANDLE drop = ::GetClipboardData(CF_HDROP)) {
        const UINT count = ::DragQueryFileW(static_cast<HDROP>(drop), 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t name[MAX_PATH] = {};
            ::DragQueryFileW(static_cast<HDROP>(drop), i, name, MAX_PATH);
            seen.files.push_back(name);
        }
    }
    const UINT effectFormat = ::RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    if (HANDLE effect = ::GetClipboardData(effectFormat)) {
        if (const auto* value = static_cast<const DWORD*>(::GlobalLock(effect))) {
            seen.effect = *value;
            ::GlobalUnlock(effect);
        }
    }
    ::CloseClipboard();
    return seen;
}

void EmptyTheClipboard()
{
    ::OleSetClipboard(nullptr);
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

class ImageWindowClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        EmptyTheClipboard();
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr));
        m_host.mainWindow = m_parent.GetHandle();
        m_host.operations = &m_operations;
        m_window = std::make_unique<CImageWindow>(&m_controller, &m_host);
        ASSERT_TRUE(m_window->Create(&m_parent));
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:photos"), nullptr), 0);
        for (const wchar_t* name : {L"first.jpg", L"second.jpg"}) {
            const CString path = m_folder / name;
            ASSERT_TRUE(test::CTempFolder::WriteBytes(path, test::CTempFolder::Bytes("photo bytes")));
            m_paths.push_back(path.GetText());
            auto* source = new CImageSourceLocalFile(nullptr);
            source->SetUri(path);
            source->SetName(name);
            source->SetExtension(L"jpg");
            source->SetItemFlags(CImageItem::kFlagImage);
            m_controller.AddItem(new CImageItem(source));
            m_controller.OnItemAdded(m_controller.GetItemCount() - 1);
        }
        m_window->SetCurrentIndex(1, true);
    }
    void TearDown() override
    {
        m_window.reset();
        EmptyTheClipboard();
        ::OleUninitialize();
    }

    int Run(UINT id) { return m_window->OnCommand(id, MAKEWPARAM(id, 0), 0); }

    test::CTempFolder m_folder;
    test::CFakeSourceManager m_manager;
    CAnnouncingController m_controller;
    CProgramListViewOperations m_operations;
    CTestWindow m_parent;
    CClipboardHost m_host;
    std::unique_ptr<CImageWindow> m_window;
    std::vector<std::wstring> m_paths;
};

TEST_F(ImageWindowClipboard, CopyAndCutPutTheShownFileOnTheClipboardWithTheirEffect)
{
    const struct
    {
        UINT id;
        DWORD effect;
    } cases[] = {
        {CImageWindow::kCmdCopy, DROPEFFECT_COPY},
        {CImageWindow::kCmdCut, DROPEFFECT_MOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EmptyTheClipboard();
        EXPECT_EQ(Run(c.id), 0);
        const ClipboardFiles seen = ReadClipboard();
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.files, (std::vector<std::wstring>{m_paths[1]}));
        EXPECT_EQ(seen.effect, c.effect);
    }
}

TEST_F(ImageWindowClipboard, WithoutAShownItemTheClipboardIsLeftAlone)
{
    m_window->SetCurrentIndex(-1, true);
    EXPECT_EQ(Run(CImageWindow::kCmdCopy), 0);
    const ClipboardFiles seen = ReadClipboard();
    EXPECT_TRUE(seen.files.empty());
    EXPECT_EQ(seen.effect, 0u);
}

} // namespace
