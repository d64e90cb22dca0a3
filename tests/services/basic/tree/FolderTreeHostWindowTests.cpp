#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/tree/FolderTreeWindow.h"
#include "services/basic/tree/MenuNamespace.h"
#include "services/model/PasswordInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "support/FakeServiceManager.h"
#include "support/PumpMessages.h"
#include "support/ScriptedPasswords.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/tools/ContrastColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::CMenuNamespace;

// Pumps the thread's queue until done answers true or about five seconds of
// waiting for messages passed.
template <class TDone> bool PumpUntil(TDone done)
{
    return test::PumpMessagesUntil(done, 100);
}

void PumpPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class CRecordingObserver : public CFolderTreeObserver
{
public:
    bool ready = true;
    bool takeAccelerators = false;
    std::vector<std::wstring> opened;
    int activations = 0;
    std::vector<UINT> accelerators;
    struct SDrop
    {
        std::wstring path;
        IDataObject* data;
        DWORD effect;
    };
    std::vector<SDrop> drops;

    bool IsSiteReady() override { return ready; }
    void OnOpenLocation(const wchar_t* path) override { opened.push_back(path); }
    void OnActivateView() override { ++activations; }
    bool OnTranslateAccelerator(MSG* message) override
    {
        accelerators.push_back(message->message);
        return takeAccelerators;
    }
    bool OnDropData(const wchar_t* path, IDataObject* data, DWORD effect) override
    {
        drops.push_back({path, data, effect});
        return true;
    }
};

// Creates items under folders whose path does not name "Locked".
class CStorageProvider : public IStorageProvider
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"Fake storage"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    int CanStore(const wchar_t*, const wchar_t*, const GUID*) override { return 1; }
    int SupportsOperation(const GUID*) override { return 1; }
    int GetStorageLevel() override { return DROPEFFECT_MOVE; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID*, void**) override { return 0; }
    ~CStorageProvider() override = default;
};

class CStorageManager : public test::CFakeServiceManager
{
public:
    // Remembers one key's password and types another when asked.
    CStorageManager()
    {
        passwords.sharePassword = 0;
        passwords.Know(L"Z:\\Fake\\Trips", L"remembered");
        passwords.Script(L"typed");
        SetPasswordProvider(&passwords);
    }

    CStorageProvider storage;
    test::CScriptedPasswords passwords;
    std::vector<std::wstring> asked;
    IStorageProvider* FindStorageProvider(const wchar_t* uri, const wchar_t*, const GUID* operation) override
    {
        asked.push_back(uri);
        if (operation == nullptr || !SameGuid(*operation, IID_ICreateStorageService) ||
            std::wstring(uri).find(L"Locked") != std::wstring::npos)
            return nullptr;
        return &storage;
    }
};

class CHostWindow : public CFolderTreeWindow
{
public:
    CHostWindow(CFolderTreeCtrl* tree, IServiceManager* manager) : CFolderTreeWindow(tree), m_manager(manager)
    {}

protected:
    IServiceManager* GetServiceManager() const override { return m_manager; }

private:
    IServiceManager* m_manager;
};

// A data object that offers a file list, as the shell's drags do.
class CFileListData : public IDataObject
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }
    STDMETHODIMP GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    ULONG m_references = 1;
};

// Desktop: My Computer (C:), Trips (Rome), Locked, Read only; the tree
// over it in a host window inside a parent window.
class FolderTreeHost : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        m_space = std::make_shared<CMenuNamespace>();
        m_drives = m_space->Add(CMenuNamespace::kRoot, L"My Computer");
        m_space->Add(m_drives, L"C");
        m_trips = m_space->Add(CMenuNamespace::kRoot, L"Trips");
        m_rome = m_space->Add(m_trips, L"Rome");
        m_locked = m_space->Add(CMenuNamespace::kRoot, L"Locked");
        m_readOnly = m_space->Add(CMenuNamespace::kRoot, L"Read only",
                                  SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_CANCOPY);
        m_tree = std::make_unique<test::CMenuTreeCtrl>(m_space, m_drives, 0);
        m_host = std::make_unique<CHostWindow>(m_tree.get(), &m_manager);
        m_host->SetObserver(&m_observer);
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, nullptr, nullptr));
        ShowWindow(m_parent, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(m_host->Create(m_parent, 7, RECT{0, 0, 280, 360}));
        ASSERT_TRUE(PumpUntil([&] { return !m_tree->HasPendingEnumerations(); }));
        // Population selects My Computer by program: nothing reported.
        EXPECT_TRUE(m_observer.opened.empty());
    }
    void TearDown() override
    {
        m_host.reset();
        m_parent.DestroyWindow();
        m_tree.reset();
        OleUninitialize();
    }

    HTREEITEM Find(UINT32 node)
    {
        const std::wstring path = m_space->Path(node);
        std::vector<HTREEITEM> pending = {m_tree->GetRootTreeItem()};
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            CString itemPath;
            if (m_tree->GetItemPath(item, itemPath) && path == static_cast<const wchar_t*>(itemPath))
                return item;
            for (HTREEITEM child = m_tree->GetChildItem(item); child != nullptr;
                 child = m_tree->GetNextSiblingItem(child))
                pending.push_back(child);
        }
        return nullptr;
    }
    POINT ScreenPointOf(HTREEITEM item)
    {
        RECT rect = {};
        m_tree->GetItemRect(item, rect, true);
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(*m_tree, &point);
        return point;
    }
    LRESULT SendLabelEdit(UINT code, HTREEITEM item, const wchar_t* text)
    {
        NMTVDISPINFOW info = {};
        info.hdr.hwndFrom = *m_tree;
        info.hdr.idFrom = CFolderTreeCtrl::kControlId;
        info.hdr.code = code;
        info.item.mask = TVIF_TEXT;
        info.item.hItem = item;
        info.item.pszText = const_cast<wchar_t*>(text);
        return SendMessageW(*m_host, WM_NOTIFY, CFolderTreeCtrl::kControlId, reinterpret_cast<LPARAM>(&info));
    }

    std::shared_ptr<CMenuNamespace> m_space;
    UINT32 m_drives = 0;
    UINT32 m_trips = 0;
    UINT32 m_rome = 0;
    UINT32 m_locked = 0;
    UINT32 m_readOnly = 0;
    CStorageManager m_manager;
    CRecordingObserver m_observer;
    CTestWindow m_parent;
    std::unique_ptr<test::CMenuTreeCtrl> m_tree;
    std::unique_ptr<CHostWindow> m_host;
};

TEST_F(FolderTreeHost, UserSelectionOpensTheFolderOnceAndMyComputerNothing)
{
    HTREEITEM trips = Find(m_trips);
    ASSERT_NE(nullptr, trips);
    EXPECT_TRUE(m_tree->SelectItem(trips));
    ASSERT_EQ(1u, m_observer.opened.size());
    EXPECT_EQ(m_space->Path(m_trips), m_observer.opened[0]);

    EXPECT_TRUE(m_tree->SelectItem(m_tree->GetMyComputerItem()));
    EXPECT_EQ(1u, m_observer.opened.size());
    CString path;
    EXPECT_FALSE(m_host->GetSelectedPath(path));
    EXPECT_TRUE(m_host->HasSelection());
}

TEST_F(FolderTreeHost, SiteThatIsNotReadyKeepsTheSelection)
{
    m_observer.ready = false;
    HTREEITEM trips = Find(m_trips);
    m_tree->SelectItem(trips);
    EXPECT_EQ(m_tree->GetMyComputerItem(), m_tree->GetSelectedItem());
    EXPECT_TRUE(m_observer.opened.empty());
}

TEST_F(FolderTreeHost, RemovingTheSelectedFolderReportsTheNewSelectionOnceAfterTheDeletion)
{
    HTREEITEM trips = Find(m_trips);
    ASSERT_TRUE(m_tree->SelectItem(trips));
    ASSERT_EQ(1u, m_observer.opened.size());

    CIdList removed = m_space->Absolute(m_trips);
    m_space->Remove(m_trips);
    LPCITEMIDLIST lists[2] = {removed.Get(), nullptr};
    SendMessageW(*m_host, kFolderTreeShellChangeMessage, reinterpret_cast<WPARAM>(lists), SHCNE_RMDIR);
    EXPECT_EQ(nullptr, Find(m_trips));
    // Nothing reached the observer in the middle of the deletion.
    EXPECT_EQ(1u, m_observer.opened.size());

    PumpPending();
    HTREEITEM now = m_tree->GetSelectedItem();
    ASSERT_NE(nullptr, now);
    if (now == m_tree->GetMyComputerItem()) {
        EXPECT_EQ(1u, m_observer.opened.size());
    } else {
        ASSERT_EQ(2u, m_observer.opened.size());
        CString path;
        ASSERT_TRUE(m_tree->GetItemPath(now, path));
        EXPECT_EQ(std::wstring(path), m_observer.opened[1]);
    }
}

TEST_F(FolderTreeHost, CommandsRunTheirVerbOnTheSelectedFolder)
{
    struct SCase
    {
        const char* name;
        bool (CFolderTreeWindow::*command)();
        UINT offset;
    };
    // The scripted menu: open 0, cut 1, copy 2, paste 3, delete 4.
    const SCase cases[] = {
        {"copy", &CFolderTreeWindow::CopySelection, 2},
        {"cut", &CFolderTreeWindow::CutSelection, 1},
        {"paste", &CFolderTreeWindow::PasteSelection, 3},
        {"delete", &CFolderTreeWindow::DeleteSelection, 4},
    };
    // Without a selection nothing runs.
    m_tree->SelectItem(nullptr);
    for (const SCase& item : cases)
        EXPECT_FALSE((m_host.get()->*item.command)()) << item.name;
    EXPECT_FALSE(m_host->CanPaste());
    EXPECT_TRUE(m_space->m_menu.m_invoked.empty());

    ASSERT_TRUE(m_tree->SelectItem(Find(m_trips)));
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_TRUE((m_host.get()->*item.command)());
        ASSERT_FALSE(m_space->m_menu.m_invoked.empty());
        EXPECT_EQ(item.offset, m_space->m_menu.m_invoked.back());
    }
    EXPECT_EQ(1u, m_space->m_menu.m_references);

    m_space->m_menu.m_invokeResult = E_FAIL;
    EXPECT_FALSE(m_host->CopySelection());
}

TEST_F(FolderTreeHost, CommandAvailabilityFollowsTheFolderAttributes)
{
    struct SCase
    {
        UINT32 node;
        bool copy, cut, del, rename;
    };
    const SCase cases[] = {
        {m_trips, true, true, true, true},
        {m_readOnly, true, false, false, false},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(m_space->Path(item.node).c_str());
        ASSERT_TRUE(m_tree->SelectItem(Find(item.node)));
        EXPECT_EQ(item.copy, m_host->CanCopy());
        EXPECT_EQ(item.cut, m_host->CanCut());
        EXPECT_EQ(item.del, m_host->CanDelete());
        EXPECT_EQ(item.rename, m_host->CanRename());
        EXPECT_TRUE(m_host->CanPaste());
    }
}

TEST_F(FolderTreeHost, LabelEditingRenamesThroughTheShellOnlyForANewName)
{
    HTREEITEM trips = Find(m_trips);
    HTREEITEM readOnly = Find(m_readOnly);
    EXPECT_EQ(FALSE, SendLabelEdit(TVN_BEGINLABELEDITW, trips, L"Trips"));
    EXPECT_EQ(TRUE, SendLabelEdit(TVN_BEGINLABELEDITW, readOnly, L"Read only"));

    // Cancelled, and the same text: the shell is not asked.
    EXPECT_EQ(0, SendLabelEdit(TVN_ENDLABELEDITW, trips, nullptr));
    EXPECT_EQ(0, SendLabelEdit(TVN_ENDLABELEDITW, trips, L"Trips"));
    EXPECT_TRUE(m_space->m_renames.empty());

    // A refused name leaves the item as it was.
    m_space->m_renameResult = E_ACCESSDENIED;
    EXPECT_EQ(0, SendLabelEdit(TVN_ENDLABELEDITW, trips, L"Journeys"));
    EXPECT_EQ(1u, m_space->m_renames.size());
    EXPECT_STREQ(L"Trips", m_tree->GetItemText(trips));

    m_space->m_renameResult = S_OK;
    EXPECT_EQ(0, SendLabelEdit(TVN_ENDLABELEDITW, trips, L"Journeys"));
    ASSERT_EQ(2u, m_space->m_renames.size());
    EXPECT_EQ(L"Journeys", m_space->m_renames[1]);
    EXPECT_STREQ(L"Journeys", m_tree->GetItemText(trips));
    const CFolderTreeItem* record = m_tree->GetItemRecord(trips);
    ASSERT_NE(nullptr, record);
    EXPECT_STREQ(L"Journeys", record->m_displayName);
    EXPECT_STREQ(L"Z:\\Fake\\Journeys", record->m_path);
}

TEST_F(FolderTreeHost, KeysGoToTheTreeAndItsEditorExceptTab)
{
    ASSERT_TRUE(m_tree->SelectItem(Find(m_trips)));
    MSG message = {};
    message.message = WM_KEYDOWN;

    message.hwnd = *m_host;
    message.wParam = 'A';
    EXPECT_FALSE(m_host->PreTranslateKey(&message));

    message.hwnd = *m_tree;
    message.wParam = VK_TAB;
    EXPECT_FALSE(m_host->PreTranslateKey(&message));
    EXPECT_TRUE(m_observer.accelerators.empty());

    message.wParam = 'A';
    m_observer.takeAccelerators = true;
    EXPECT_TRUE(m_host->PreTranslateKey(&message));
    m_observer.takeAccelerators = false;
    message.wParam = VK_HOME;
    EXPECT_TRUE(m_host->PreTranslateKey(&message));
    EXPECT_EQ(2u, m_observer.accelerators.size());

    message.hwnd = m_parent;
    EXPECT_FALSE(m_host->PreTranslateKey(&message));

    // The label editor, while it is open.
    // Home moved the selection to the Desktop, which cannot be renamed.
    EXPECT_FALSE(m_host->RenameSelection());
    ASSERT_TRUE(m_tree->SelectItem(Find(m_trips)));
    ASSERT_TRUE(m_host->RenameSelection());
    HWND editor = m_tree->GetEditControl();
    ASSERT_NE(nullptr, editor);
    message.hwnd = editor;
    message.wParam = VK_TAB;
    EXPECT_FALSE(m_host->PreTranslateKey(&message));
    message.wParam = VK_END;
    EXPECT_TRUE(m_host->PreTranslateKey(&message));
    EXPECT_EQ(2u, m_observer.accelerators.size());
    SendMessageW(*m_tree, TVM_ENDEDITLABELNOW, TRUE, 0);
    EXPECT_FALSE(m_host->PreTranslateKey(&message));

    // Not renamable: no editor.
    ASSERT_TRUE(m_tree->SelectItem(Find(m_readOnly)));
    EXPECT_FALSE(m_host->RenameSelection());
}

TEST_F(FolderTreeHost, HoveringADragHighlightsAcceptingFoldersAndOpensThem)
{
    // Wine's tree opens an item that gets the drop highlight when the
    // single-expand style is on; without it only the timer opens it.
    m_tree->SetSingleExpand(0);
    HTREEITEM trips = Find(m_trips);
    ASSERT_NE(nullptr, trips);
    EXPECT_EQ(0u, m_tree->GetItemState(trips, TVIS_EXPANDED) & TVIS_EXPANDED);

    m_host->OnDragOver(ScreenPointOf(trips));
    EXPECT_EQ(trips, m_tree->GetDropHilightItem());
    EXPECT_EQ(trips, m_host->GetDropHoverItem());
    EXPECT_EQ(0u, m_tree->GetItemState(trips, TVIS_EXPANDED) & TVIS_EXPANDED);
    // The auto-expand timer's tick, delivered at once.
    SendMessageW(*m_host, WM_TIMER, CFolderTreeWindow::kAutoExpandTimer, 0);
    EXPECT_NE(0u, m_tree->GetItemState(trips, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_NE(nullptr, Find(m_rome));

    // My Computer and a folder no storage provider serves are never
    // highlighted.
    for (HTREEITEM refused : {m_tree->GetMyComputerItem(), Find(m_locked)}) {
        m_host->OnDragOver(ScreenPointOf(refused));
        EXPECT_EQ(nullptr, m_tree->GetDropHilightItem());
        EXPECT_EQ(nullptr, m_host->GetDropHoverItem());
        DWORD suggested = 0;
        EXPECT_FALSE(m_host->QueryDropEffect(ScreenPointOf(refused), &suggested, DROPEFFECT_COPY));
    }

    m_host->OnDragOver(ScreenPointOf(trips));
    m_host->OnDragLeave();
    EXPECT_EQ(nullptr, m_tree->GetDropHilightItem());
    EXPECT_EQ(nullptr, m_host->GetDropHoverItem());
}

TEST_F(FolderTreeHost, DropsReachTheObserverOnlyOnAnAcceptingFolder)
{
    m_tree->SetSingleExpand(0);
    CFileListData data;
    CComPtr<CDropTarget> target(new CDropTarget(m_host.get()));
    HTREEITEM trips = Find(m_trips);

    // On a folder: the provider's level is the suggested effect.
    POINT at = ScreenPointOf(trips);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(&data, 0, POINTL{at.x, at.y}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(&data, 0, POINTL{at.x, at.y}, &effect);
    ASSERT_EQ(1u, m_observer.drops.size());
    EXPECT_EQ(m_space->Path(m_trips), m_observer.drops[0].path);
    EXPECT_EQ(&data, m_observer.drops[0].data);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), m_observer.drops[0].effect);
    EXPECT_EQ(nullptr, m_tree->GetDropHilightItem());

    // Over My Computer the drop arrives with no effect: nothing happens.
    at = ScreenPointOf(m_tree->GetMyComputerItem());
    effect = DROPEFFECT_COPY;
    target->DragEnter(&data, 0, POINTL{at.x, at.y}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    effect = DROPEFFECT_COPY;
    target->Drop(&data, 0, POINTL{at.x, at.y}, &effect);
    EXPECT_EQ(1u, m_observer.drops.size());

    // A drop with no effect on a noted folder does nothing either.
    m_host->OnDragOver(ScreenPointOf(trips));
    m_host->OnDrop(&data, DROPEFFECT_NONE);
    EXPECT_EQ(1u, m_observer.drops.size());
    target.Reset();
    EXPECT_EQ(1u, data.m_references);
}

TEST_F(FolderTreeHost, ColoursSetBackgroundAndItsContrastText)
{
    // The top byte is not part of the colour.
    for (COLORREF color : {COLORREF{0xFF000000}, COLORREF{RGB(250, 250, 250)}, COLORREF{0x80204060}}) {
        m_host->SetColors(color);
        EXPECT_EQ(color & 0x00FFFFFF, m_tree->GetBkColor());
        EXPECT_EQ(CContrastColor(color & 0x00FFFFFF).GetContrastColor(), m_tree->GetTextColor());
    }
}

// What the host shows of its client area, read from the screen.
std::vector<uint32_t> ShownPixels(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    test::Canvas canvas(client.right, client.bottom);
    {
        CClientDC dc(window);
        BitBlt(canvas.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    }
    return canvas.Pixels();
}

uint32_t AsPixel(COLORREF color)
{
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

TEST_F(FolderTreeHost, WhatTheTreeDoesNotCoverShowsTheWindowColourFromTheFirstPaint)
{
    const COLORREF theme = RGB(30, 140, 60);
    const struct
    {
        const char* name;
        bool colourSet;
        // Where the tree stands in the host: hidden, or only its left half.
        bool hidden;
    } cases[] = {
        {"no tree shown yet, system colour", false, true},
        {"half a tree, system colour", false, false},
        {"no tree shown yet, theme colour", true, true},
        {"half a tree, theme colour", true, false},
    };
    for (const auto& c : cases) {
        if (c.colourSet)
            m_host->SetColors(theme);
        const uint32_t expected = AsPixel(c.colourSet ? theme : GetSysColor(COLOR_WINDOW));
        // The background message alone fills the whole area, whatever the
        // tree is doing.
        test::Canvas canvas(280, 360, 32, 0x000000);
        EXPECT_NE(SendMessageW(*m_host, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0), 0)
            << c.name;
        EXPECT_EQ(canvas.At(5, 5), expected) << c.name;
        EXPECT_EQ(canvas.At(270, 350), expected) << c.name;

        // On screen: black where the tree was, as a new window's surface
        // holds, then the tree out of the way and one paint.
        if (c.hidden)
            ShowWindow(*m_tree, SW_HIDE);
        else
            SetWindowPos(*m_tree, nullptr, 0, 0, 140, 360, SWP_NOZORDER | SWP_NOACTIVATE);
        {
            CClientDC dc(*m_host);
            RECT all{0, 0, 280, 360};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        RedrawWindow(*m_host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        GdiFlush();
        const std::vector<uint32_t> shown = ShownPixels(*m_host);
        ASSERT_EQ(shown.size(), 280u * 360u) << c.name;
        size_t wrong = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = c.hidden ? 0 : 140; x < 280; ++x)
                wrong += shown[static_cast<size_t>(y) * 280 + x] != expected ? 1 : 0;
        EXPECT_EQ(wrong, 0u) << c.name;
        ShowWindow(*m_tree, SW_SHOW);
        SetWindowPos(*m_tree, nullptr, 0, 0, 280, 360, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TEST_F(FolderTreeHost, PasswordQuestionsGoToTheBasicServicesProvider)
{
    CString password;
    EXPECT_FALSE(m_host->GetKnownPassword(L"Z:\\Fake\\Trips", password));
    EXPECT_FALSE(m_host->AskPassword(L"Z:\\Fake\\Trips", password));

    CKnownPtr<CServiceBasic> service(new CServiceBasic());
    ASSERT_EQ(1, service->Initialize(&m_manager));
    m_tree->SetService(service.Get());
    EXPECT_TRUE(m_host->GetKnownPassword(L"Z:\\Fake\\Trips", password));
    EXPECT_STREQ(L"remembered", password);
    EXPECT_FALSE(m_host->GetKnownPassword(L"Z:\\Fake\\Locked", password));
    EXPECT_TRUE(m_host->AskPassword(L"Z:\\Fake\\Locked", password));
    EXPECT_STREQ(L"typed", password);
    EXPECT_EQ(m_manager.passwords.Owners(), std::vector<HWND>{m_tree->GetHandle()});
    EXPECT_EQ(m_manager.passwords.AskedKeys(), std::vector<std::wstring>{L"Z:\\Fake\\Locked"});
    m_tree->SetService(nullptr);
}

} // namespace
