#pragma once

// A list view in a real window over a controller the test fills itself (no
// searcher, no loader), with a recording stand-in for the application core's
// item operations and the message boxes. The keys and commands tests post
// their messages to it and pump them.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/FakeImageItems.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"
#include "window/core/CmdUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Opens without a searcher, so the test decides which items there are.
class CKeysController : public CImageController
{
public:
    // False: the searcher is still placing the item it looks for.
    bool stable = true;
    bool IsPositionStable() override { return stable; }

protected:
    int StartSearch() override { return 0; }
    int StopAndResetSearch() override { return 0; }
};

// Records what the view asks of the application core, with the controller's
// lock and search-merge hold as they were at each call.
class CRecordingOperations : public IImageListOperations
{
public:
    struct Call
    {
        std::string what;
        std::vector<int> positions;
        std::wstring text;
        int value = 0;
        bool locked = false;
        bool mergeHeld = false;
    };

    explicit CRecordingOperations(CImageController& controller) : m_controller(controller) {}

    std::vector<Call> calls;
    bool confirm = true;
    bool printOptionsOk = true;
    bool canPaste = true;
    bool acceptsNew = true;
    int result = 0;
    // The folder of category key 'A' ('a' types it too).
    std::wstring categoryFolder = L"C:\\Sorted\\Animals";

    bool CopyToClipboard(CImageController*, const CPositionSet& positions, DWORD effect) override
    {
        return Record("clipboard", &positions, L"", static_cast<int>(effect)), true;
    }
    bool CanPaste() override { return canPaste; }
    bool CanAcceptNewItems(CImageController*) override { return acceptsNew; }
    int Paste(CImageController*, HWND) override { return Record("paste", nullptr, L"", 0), result; }
    bool CopyAddresses(CImageController*, HWND, const CPositionSet& positions) override
    {
        return Record("addresses", &positions, L"", 0), true;
    }
    bool Confirm(HWND, const wchar_t* valueName, const wchar_t* text, UINT icon) override
    {
        Record("confirm", nullptr, valueName, static_cast<int>(icon));
        calls.back().text += L"|";
        calls.back().text += text;
        return confirm;
    }
    int DeleteItems(CImageController*, const CPositionSet& positions, bool permanent) override
    {
        return Record("delete", &positions, L"", permanent ? 1 : 0), result;
    }
    int RenameItem(CImageController*, int index, HWND, const CString& name) override
    {
        return Record("rename", nullptr, name.GetText(), index), result;
    }
    int MoveItems(CImageController*, const CString& folder, const CPositionSet& positions, bool copy,
                  HWND) override
    {
        return Record("move", &positions, folder.GetText(), copy ? 1 : 0), result;
    }
    bool GetCategoryFolder(wchar_t typed, CString& folder) override
    {
        if (typed != L'a' && typed != L'A')
            return false;
        folder = categoryFolder.c_str();
        return true;
    }
    int ShowProperties(CImageController*, const CPositionSet& positions) override
    {
        return Record("properties", &positions, L"", 0), result;
    }
    int SetWallpaper(CImageController*, int index, int style) override
    {
        Record("wallpaper", nullptr, L"", style);
        calls.back().positions.push_back(index);
        return result;
    }
    bool RunPrintOptions(HWND, IImage*, const wchar_t* documentName) override
    {
        return Record("printoptions", nullptr, documentName, 0), printOptionsOk;
    }
    void PrintPage(HDC, IImage*) override { Record("printpage", nullptr, L"", 0); }
    int SaveItemWith(CImageController*, int index, HWND, IExplorer*) override
    {
        return Record("save", nullptr, L"", index), result;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.what);
        return names;
    }

private:
    void Record(const char* what, const CPositionSet* positions, const wchar_t* text, int value)
    {
        Call call;
        call.what = what;
        if (positions != nullptr)
            for (int i = 0; i < positions->GetSize(); ++i)
                call.positions.push_back(positions->GetAt(i));
        call.text = text != nullptr ? text : L"";
        call.value = value;
        call.locked = m_controller.IsLocked();
        call.mergeHeld = m_controller.IsSearchMergeHeld();
        calls.push_back(call);
    }

    CImageController& m_controller;
};

// Message boxes answered at once and recorded, for its lifetime.
class CRecordedBoxes
{
public:
    CRecordedBoxes()
    {
        s_texts().clear();
        MessageBoxSystem system;
        system.messageBox = &Box;
        m_previous = SetMessageBoxSystem(system);
    }
    ~CRecordedBoxes() { SetMessageBoxSystem(m_previous); }
    CRecordedBoxes(const CRecordedBoxes&) = delete;
    CRecordedBoxes& operator=(const CRecordedBoxes&) = delete;

    const std::vector<std::wstring>& Texts() const { return s_texts(); }

private:
    static std::vector<std::wstring>& s_texts()
    {
        static std::vector<std::wstring> texts;
        return texts;
    }
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_texts().push_back(text != nullptr ? text : L"");
        return IDOK;
    }
    MessageBoxSystem m_previous;
};

class CKeysListView : public CImageListView
{
public:
    using CImageListView::CImageListView;

    bool organize = false;
    std::vector<UINT> handled;
    std::vector<std::wstring> previews;

    bool IsOrganizeMode() override { return organize; }
    bool HandleCommand(UINT id) override
    {
        handled.push_back(id);
        return id == 40000;
    }
    void PrintPreview(IImage*, const wchar_t* documentName) override { previews.push_back(documentName); }
    void SetLineHeight(int height) { m_lineHeight = height; }
};

// A command-update record that keeps what the view answered.
class CRecordingCmdUI : public CCmdUI
{
public:
    int enabled = -1;
    int checked = -1;
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    void SetCheck(int state) override { checked = state; }
};

class CListViewKeysTest : public ::testing::Test
{
protected:
    CFakeSourceManager m_manager;
    CKeysController m_controller;
    CTestWindow m_parent;
    CRecordingOperations m_operations{m_controller};
    std::unique_ptr<CKeysListView> m_view;
    std::vector<std::unique_ptr<CImageData>> m_decoded;

    void SetUp() override
    {
        m_manager.provider.resolvedText = L"C:\\Pictures";
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 0, 0, 1200, 1000, nullptr, nullptr, nullptr));
    }
    void TearDown() override { m_view.reset(); }

    // Items named by the texts, with "C:\Pictures\<name>" as address and the
    // name's last extension as the item's.
    void OpenBrowse(const std::vector<std::wstring>& names)
    {
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        for (const std::wstring& name : names) {
            const std::wstring uri = L"C:\\Pictures\\" + name;
            const size_t dot = name.rfind(L'.');
            const std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
            SourceSpec spec;
            spec.uri = uri.c_str();
            spec.name = name.c_str();
            spec.extension = extension.c_str();
            spec.flags = CImageItem::kFlagImage;
            m_controller.AddItem(MakeItem(spec));
        }
    }
    void OpenNumbered(int count)
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < count; ++i)
            names.push_back(L"item" + std::to_wstring(i) + L".jpg");
        OpenBrowse(names);
    }
    // A thumbnails view 1000 x 800 (four 214-pixel cells a line) with the
    // captions shown.
    void MakeView(int width = 1000, int height = 800)
    {
        m_view = std::make_unique<CKeysListView>(&m_controller);
        m_view->GetContext().SetShowUri(1);
        m_view->SetOperations(&m_operations);
        ASSERT_TRUE(m_view->Create(m_parent));
        m_view->SetIconSizes(SIZE{32, 32}, SIZE{16, 16}, SIZE{48, 48});
        m_view->SetLineHeight(20);
        ::MoveWindow(*m_view, 0, 0, width, height, FALSE);
        m_view->Relayout();
    }
    // The decoded full image of an item, as after a load.
    void GiveImage(int index)
    {
        auto data = std::make_unique<CImageData>();
        data->SetImage(new CFakeImage(40, 30));
        CImageItem* item = m_controller.GetItem(index);
        item->SetImageData(data.get());
        item->SetImageState(kLoadStateLoaded);
        m_decoded.push_back(std::move(data));
    }
    void Select(std::initializer_list<int> indexes)
    {
        m_view->SelectSingle(*indexes.begin(), true);
        for (auto it = indexes.begin() + 1; it != indexes.end(); ++it)
            m_view->ToggleItem(*it, false);
    }
    void Post(UINT message, WPARAM wParam, LPARAM lParam)
    {
        ::PostMessageW(*m_view, message, wParam, lParam);
        Pump();
    }
    void Command(UINT id) { Post(WM_COMMAND, id, 0); }
    static void Pump()
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    int Enabled(UINT id)
    {
        CRecordingCmdUI record;
        record.m_id = id;
        m_view->OnUpdateCmdUI(&record);
        return record.enabled;
    }
    int Current() const { return m_view->GetContext().GetCurrentIndex(); }
    std::vector<int> Selection() const
    {
        std::vector<int> indexes;
        const CPositionSet& selection = m_view->GetSelection();
        for (int i = 0; i < selection.GetSize(); ++i)
            indexes.push_back(selection.GetAt(i));
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    }
};

} // namespace test
