// Window objects: binding at creation and by subclassing, reflection of
// control notifications, the clean-up at WM_NCDESTROY and the per-thread
// handle maps.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/core/StateService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Records whether the object was already bound when its first message came.
class CFirstMessageWindow : public CTestWindow
{
public:
    UINT m_firstMessage = 0;
    bool m_boundAtFirstMessage = false;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_firstMessage == 0) {
            m_firstMessage = message;
            m_boundAtFirstMessage = FromHandlePermanent(m_window) == this;
        }
        return CTestWindow::HandleMessage(message, wParam, lParam);
    }
};

TEST(WindowCreation, BindsTheObjectBeforeTheFirstMessage)
{
    CFirstMessageWindow window;
    ASSERT_TRUE(window.CreateHidden());
    EXPECT_NE(window.m_firstMessage, 0u);
    EXPECT_TRUE(window.m_boundAtFirstMessage);
    EXPECT_EQ(CWindow::FromHandlePermanent(window), &window);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)), &CommonWindowProc);
    HWND handle = window;
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_EQ(CWindow::FromHandlePermanent(handle), nullptr);
    EXPECT_EQ(window.m_postNcDestroyCalls, 1);
}

// Each way a creation can fail calls PostNcDestroy exactly once.
class CRefusingWindow : public CTestWindow
{
public:
    bool m_vetoPreCreate = false;
    const wchar_t* m_className = nullptr;
    UINT m_refuse = 0; // WM_NCCREATE or WM_CREATE

    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        if (m_vetoPreCreate)
            return false;
        if (m_className != nullptr)
            cs.lpszClass = m_className;
        return CTestWindow::PreCreateWindow(cs);
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_refuse)
            return message == WM_NCCREATE ? FALSE : -1;
        return CTestWindow::HandleMessage(message, wParam, lParam);
    }
};

struct CreationFailureCase
{
    const char* name;
    bool veto;
    const wchar_t* className;
    UINT refuse;
};

TEST(WindowCreation, EveryFailureCallsPostNcDestroyOnce)
{
    const CreationFailureCase cases[] = {
        {"PreCreateWindow vetoes", true, nullptr, 0},
        {"the class does not exist", false, L"NoSuchClassAnywhere", 0},
        {"WM_NCCREATE refuses", false, nullptr, WM_NCCREATE},
        {"WM_CREATE refuses", false, nullptr, WM_CREATE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CRefusingWindow window;
        window.m_vetoPreCreate = test.veto;
        window.m_className = test.className;
        window.m_refuse = test.refuse;
        EXPECT_FALSE(window.CreateHidden());
        EXPECT_EQ(window.m_postNcDestroyCalls, 1);
        EXPECT_EQ(window.GetHandle(), nullptr);
        // Nothing stays pending: the next window made on the thread is unbound.
        EXPECT_TRUE(DisarmCreationHook());
    }
}

TEST(WindowClasses, AreRegisteredOnceUnderThisModule)
{
    ASSERT_TRUE(CWindow::RegisterWindowClasses(CWindow::kGeneralClass | CWindow::kBarClass));
    CModuleState* module = GetModuleState();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->m_registeredClasses & 3u, 3u);
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExW(GetFrameworkInstance(), L"PIXAVONWND", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    ASSERT_TRUE(GetClassInfoExW(GetFrameworkInstance(), L"PIXAVONBAR", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW));
    // Registered already: answered from the module state, the system is not
    // asked again (a second RegisterClassExW would fail).
    EXPECT_TRUE(CWindow::RegisterWindowClasses(CWindow::kGeneralClass));
}

TEST(WindowBinding, AttachOfABoundHandleFailsAndChangesNothing)
{
    CTestWindow first;
    ASSERT_TRUE(first.CreateHidden());
    CTestWindow second;
    EXPECT_FALSE(second.Attach(first));
    EXPECT_EQ(second.GetHandle(), nullptr);
    EXPECT_EQ(CWindow::FromHandlePermanent(first), &first);
    EXPECT_FALSE(second.SubclassWindow(first));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(first, GWLP_WNDPROC)), &CommonWindowProc);
    EXPECT_FALSE(second.Attach(nullptr));
    EXPECT_EQ(second.Detach(), nullptr);
}

TEST(WindowBinding, BindingsArePerThread)
{
    CTestWindow mine;
    ASSERT_TRUE(mine.CreateHidden());
    HWND theirs = nullptr;
    bool theySeeMine = true, theySeeTheirs = false;
    std::thread worker([&] {
        CTestWindow window;
        if (window.CreateHidden()) {
            theirs = window;
            theySeeTheirs = CWindow::FromHandlePermanent(window) == &window;
            theySeeMine = CWindow::FromHandlePermanent(mine) != nullptr;
            window.DestroyWindow();
        }
    });
    worker.join();
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(theySeeTheirs);
    EXPECT_FALSE(theySeeMine);
    EXPECT_EQ(CWindow::FromHandlePermanent(mine), &mine);
}

TEST(WindowBinding, AWindowWithoutObjectGoesToTheSystemDefault)
{
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    HWND handle = window;
    // Unbound but still on the common procedure: the system default answers.
    window.Detach();
    SetWindowTextW(handle, L"plain");
    wchar_t text[16] = {};
    EXPECT_EQ(GetWindowTextW(handle, text, 16), 5);
    EXPECT_EQ(std::wstring(text), L"plain");
    ::DestroyWindow(handle);
    EXPECT_EQ(window.m_postNcDestroyCalls, 0);
}

// A plain window of the system's own class with its own procedure, so a
// subclass can be seen calling it and being taken off again.
LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        return 1234;
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ThirdProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// A control procedure that installs another procedure while it handles its
// own WM_NCDESTROY, as some controls do.
LRESULT CALLBACK ResettingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ThirdProcedure));
    return PlainProcedure(window, message, wParam, lParam);
}

HWND MakePlainWindow()
{
    static ATOM atom = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &PlainProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PixavonTestPlain";
        return RegisterClassExW(&wc);
    }();
    return atom != 0 ? CreateWindowExW(0, L"PixavonTestPlain", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr)
                     : nullptr;
}

TEST(WindowSubclassing, RoutesThroughTheObjectAndFallsBackToTheEarlierProcedure)
{
    HWND plain = MakePlainWindow();
    ASSERT_NE(plain, nullptr);
    CTestWindow window;
    int seen = 0;
    window.m_handler = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        seen += message == WM_APP;
        return false;
    };
    ASSERT_TRUE(window.SubclassWindow(plain));
    EXPECT_EQ(SendMessageW(plain, WM_APP, 0, 0), 1234);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(window.UnsubclassWindow(), plain);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(plain, GWLP_WNDPROC)), &PlainProcedure);
    EXPECT_EQ(SendMessageW(plain, WM_APP, 0, 0), 1234);
    EXPECT_EQ(seen, 1);
    // Not bound any more: DestroyWindow of the object fails, the system's succeeds.
    EXPECT_FALSE(window.DestroyWindow());
    ::DestroyWindow(plain);
}

WNDPROC g_laterPrevious = nullptr;
LRESULT CALLBACK LaterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_laterPrevious, window, message, wParam, lParam);
}

TEST(WindowSubclassing, NcDestroyPutsTheProcedureBackOnlyWhileOursIsInstalled)
{
    enum Change
    {
        kNobody,
        kControlResetsDuringNcDestroy,
        kSubclassedAfterUs,
    };
    for (Change change : {kNobody, kControlResetsDuringNcDestroy, kSubclassedAfterUs}) {
        SCOPED_TRACE(change);
        HWND plain = MakePlainWindow();
        ASSERT_NE(plain, nullptr);
        if (change == kControlResetsDuringNcDestroy)
            SetWindowLongPtrW(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ResettingProcedure));
        CTestWindow window;
        ASSERT_TRUE(window.SubclassWindow(plain));
        if (change == kSubclassedAfterUs)
            g_laterPrevious = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterProcedure)));
        // PostNcDestroy runs after the clean-up, while the handle is still valid.
        WNDPROC afterCleanUp = nullptr;
        window.m_onPostNcDestroy = [&] {
            afterCleanUp = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(plain, GWLP_WNDPROC));
        };
        ::DestroyWindow(plain);
        EXPECT_EQ(window.m_postNcDestroyCalls, 1);
        EXPECT_EQ(window.GetHandle(), nullptr);
        const WNDPROC expected[] = {&PlainProcedure, &ThirdProcedure, &LaterProcedure};
        EXPECT_EQ(afterCleanUp, expected[change]);
    }
}

// A control object that takes what its test tells it to and records what the
// parent reflected.
class CControl : public CTestWindow
{
public:
    bool m_take = true;
    LRESULT m_notifyResult = 0;
    std::vector<UINT> m_reflected;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        m_reflected.push_back(message);
        if (result != nullptr)
            *result = m_notifyResult;
        return m_take;
    }
};

class ReflectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_parent.m_defaults = &m_defaults;
        ASSERT_TRUE(m_parent.CreateHidden());
        ASSERT_TRUE(m_control.CreateChild(nullptr, L"", WS_CHILD, RECT{0, 0, 20, 20}, &m_parent, 7, nullptr));
    }
    // Counts what reaches the parent's default processing, seen in the
    // object's DefWindowProc.
    class CParent : public CTestWindow
    {
    public:
        int* m_defaults = nullptr;
        LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (m_defaults != nullptr &&
                (message == WM_COMMAND || message == WM_NOTIFY || message == WM_DRAWITEM))
                ++*m_defaults;
            return CTestWindow::DefWindowProc(message, wParam, lParam);
        }
    };

    CParent m_parent;
    CControl m_control;
    int m_defaults = 0;
};

TEST_F(ReflectionTest, ControlCommandsAreReflectedButMenuCommandsAreNot)
{
    const LPARAM control = reinterpret_cast<LPARAM>(m_control.GetHandle());
    EXPECT_EQ(SendMessageW(m_parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), control), 1);
    EXPECT_EQ(m_defaults, 0);
    ASSERT_EQ(m_control.m_reflected.size(), 1u);
    EXPECT_EQ(m_control.m_reflected[0], static_cast<UINT>(WM_COMMAND));
    // A menu command (lParam 0) is never reflected.
    SendMessageW(m_parent, WM_COMMAND, 40001, 0);
    EXPECT_EQ(m_control.m_reflected.size(), 1u);
    EXPECT_EQ(m_defaults, 1);
    // Declined by the control: the parent's default processing gets it.
    m_control.m_take = false;
    EXPECT_EQ(SendMessageW(m_parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), control), 0);
    EXPECT_EQ(m_control.m_reflected.size(), 2u);
    EXPECT_EQ(m_defaults, 2);
}

TEST_F(ReflectionTest, NotifyHandsTheResultBackAndMenuDrawingStaysWithTheParent)
{
    NMHDR header{m_control.GetHandle(), 7, static_cast<UINT>(-2)}; // NM_CLICK
    m_control.m_notifyResult = 55;
    EXPECT_EQ(SendMessageW(m_parent, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 55);

    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.hwndItem = m_control.GetHandle();
    const size_t before = m_control.m_reflected.size();
    SendMessageW(m_parent, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(m_control.m_reflected.size(), before);
    EXPECT_EQ(m_defaults, 1);
    item.CtlType = ODT_BUTTON;
    item.CtlID = 7;
    EXPECT_EQ(SendMessageW(m_parent, WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_EQ(m_control.m_reflected.size(), before + 1);

    // A child without an object: nothing to reflect to, default processing.
    HWND bare = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, m_parent, nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(SendMessageW(m_parent, WM_COMMAND, MAKEWPARAM(9, 0), reinterpret_cast<LPARAM>(bare)), 0);
    EXPECT_EQ(m_defaults, 2);
}

TEST(WindowProcedure, AnExceptionInAHandlerDoesNotReachTheSystem)
{
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    window.m_handler = [&](UINT message, WPARAM, LPARAM, LRESULT&) -> bool {
        if (message == WM_APP) {
            EXPECT_EQ(SendMessageW(window, WM_APP + 1, 0, 0), 0);
            // The failed inner message gave the current message back.
            EXPECT_EQ(GetThreadState()->m_currentMessage.message, static_cast<UINT>(WM_APP));
            return true;
        }
        if (message == WM_APP + 1)
            throw std::runtime_error("handler failed");
        return false;
    };
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 0);
    window.m_handler = nullptr;
    EXPECT_TRUE(IsWindow(window));
}

TEST(WindowProcedure, NestedMessagesEachSeeTheirOwnCurrentMessage)
{
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    UINT outerAfterInner = 0;
    window.m_handler = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_APP) {
            SendMessageW(window, WM_APP + 1, 0, 0);
            outerAfterInner = GetThreadState()->m_currentMessage.message;
            return true;
        }
        return false;
    };
    SendMessageW(window, WM_APP, 0, 0);
    EXPECT_EQ(outerAfterInner, static_cast<UINT>(WM_APP));
}

TEST(HandleMap, KeepsTheFirstObjectAndRefusesNull)
{
    CHandleMap map;
    int first = 1, second = 2;
    void* handle = reinterpret_cast<void*>(0x1234);
    EXPECT_FALSE(map.SetAt(handle, nullptr));
    EXPECT_TRUE(map.SetAt(handle, &first));
    EXPECT_FALSE(map.SetAt(handle, &second));
    EXPECT_EQ(map.Lookup(handle), &first);
    EXPECT_TRUE(map.RemoveKey(handle));
    EXPECT_FALSE(map.RemoveKey(handle));
    EXPECT_EQ(map.Lookup(handle), nullptr);
}

TEST(IdleList, RemovingAWindowAddedTwiceRemovesTheLaterEntry)
{
    CTestWindow a, b;
    CThreadState* state = GetThreadState();
    ASSERT_NE(state, nullptr);
    const size_t base = state->m_idleWindows.size();
    EXPECT_FALSE(AddIdleWindow(nullptr));
    ASSERT_TRUE(AddIdleWindow(&a));
    ASSERT_TRUE(AddIdleWindow(&b));
    ASSERT_TRUE(AddIdleWindow(&a));
    EXPECT_TRUE(RemoveIdleWindow(&a));
    ASSERT_EQ(state->m_idleWindows.size(), base + 2);
    EXPECT_EQ(state->m_idleWindows[base], &a);
    EXPECT_EQ(state->m_idleWindows[base + 1], &b);
    EXPECT_TRUE(RemoveIdleWindow(&a));
    EXPECT_TRUE(RemoveIdleWindow(&b));
    EXPECT_FALSE(RemoveIdleWindow(&b));
}

TEST(WindowWrappers, ScrollLimitAndModifyStyle)
{
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden(nullptr, WS_VSCROLL));
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 0;
    window.SetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(window.GetScrollLimit(SB_VERT), 101);
    info.nPage = 10;
    window.SetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(window.GetScrollLimit(SB_VERT), 91);
    EXPECT_FALSE(window.ModifyStyle(0, WS_VSCROLL));
    EXPECT_TRUE(window.ModifyStyle(0, WS_CLIPCHILDREN));
    EXPECT_TRUE(window.GetStyle() & WS_CLIPCHILDREN);
}

} // namespace
