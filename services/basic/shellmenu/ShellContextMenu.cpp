#include "base/core/Platform.h"

#include "services/basic/shellmenu/ShellContextMenu.h"

#include "base/shell/ShellNamespace.h"

#include <utility>
#include <vector>

namespace {

// The menu object while a menu is tracked, in the slot of the level it was
// obtained as, and the owner's procedure before the subclassing.
IContextMenu2* g_menu2 = nullptr;
IContextMenu3* g_menu3 = nullptr;
WNDPROC g_previousProc = nullptr;
bool g_tracking = false;

constexpr UINT kVerbLength = 260;
constexpr UINT kLastOffset = CShellContextMenu::kLastCommand - CShellContextMenu::kFirstCommand;

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_previousProc != nullptr)
        return CallWindowProcW(g_previousProc, window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Routes the menu messages to the shell's menu object, which fills and
// draws its own submenus; everything else goes to the owner as before.
LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITMENUPOPUP:
        if (g_menu2 != nullptr)
            g_menu2->HandleMenuMsg(message, wParam, lParam);
        else if (g_menu3 != nullptr)
            g_menu3->HandleMenuMsg(message, wParam, lParam);
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // wParam 0 marks a menu; a control's owner-drawn item keeps going to
        // the owner.
        if (wParam != 0)
            break;
        if (g_menu2 != nullptr)
            g_menu2->HandleMenuMsg(message, wParam, lParam);
        else if (g_menu3 != nullptr)
            g_menu3->HandleMenuMsg(message, wParam, lParam);
        return TRUE;
    case WM_MENUCHAR:
        if (g_menu3 != nullptr) {
            LRESULT result = 0;
            g_menu3->HandleMenuMsg2(message, wParam, lParam, &result);
            return result;
        }
        break;
    }
    return CallPrevious(window, message, wParam, lParam);
}

} // namespace

CShellContextMenu::~CShellContextMenu()
{
    if (m_menu != nullptr)
        DestroyMenu(m_menu);
}

bool CShellContextMenu::Init(LPCITEMIDLIST absolute)
{
    m_parent.Reset();
    m_child.Reset();
    if (absolute == nullptr)
        return false;
    if (GetIdListCount(absolute) == 0) {
        CComPtr<IShellFolder> desktop;
        if (FAILED(SHGetDesktopFolder(desktop.Out())) || !desktop)
            return false;
        CIdList empty(CloneIdList(absolute));
        if (!empty)
            return false;
        m_parent = desktop;
        m_child = std::move(empty);
        return true;
    }
    CComPtr<IShellFolder> parent;
    CIdList last;
    if (BindToParentFolderFromDesktop(absolute, IID_IShellFolder, reinterpret_cast<void**>(parent.Out()),
                                      last.Out()) != S_OK ||
        !parent || !last)
        return false;
    m_parent = parent;
    m_child = std::move(last);
    return true;
}

bool CShellContextMenu::Init(IShellFolder* parent, LPCITEMIDLIST child)
{
    m_parent.Reset();
    m_child.Reset();
    if (parent == nullptr || child == nullptr)
        return false;
    CIdList copy(CloneIdList(child));
    if (!copy)
        return false;
    parent->AddRef();
    m_parent.Attach(parent);
    m_child = std::move(copy);
    return true;
}

bool CShellContextMenu::IsTracking()
{
    return g_tracking;
}

IContextMenu* CShellContextMenu::GetMenuObject(int* level)
{
    *level = 0;
    if (!m_parent || !m_child)
        return nullptr;
    LPCITEMIDLIST child = m_child.Get();
    CComPtr<IContextMenu> menu;
    if (FAILED(m_parent->GetUIObjectOf(nullptr, 1, &child, IID_IContextMenu, nullptr,
                                       reinterpret_cast<void**>(menu.Out()))) ||
        !menu)
        return nullptr;
    CComPtr<IContextMenu3> menu3;
    if (SUCCEEDED(menu->QueryInterface(IID_IContextMenu3, reinterpret_cast<void**>(menu3.Out()))) && menu3) {
        *level = 3;
        return menu3.Detach();
    }
    CComPtr<IContextMenu2> menu2;
    if (SUCCEEDED(menu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(menu2.Out()))) && menu2) {
        *level = 2;
        return menu2.Detach();
    }
    *level = 1;
    return menu.Detach();
}

bool CShellContextMenu::EnsureMenu()
{
    if (m_menu == nullptr)
        m_menu = CreatePopupMenu();
    return m_menu != nullptr;
}

bool CShellContextMenu::FillMenu(IContextMenu* menuObject)
{
    // The ids of an earlier fill belong to a menu object already released;
    // left in place they would show twice and could name another command.
    while (GetMenuItemCount(m_menu) > 0) {
        if (!DeleteMenu(m_menu, 0, MF_BYPOSITION))
            return false;
    }
    const UINT end = static_cast<UINT>(GetMenuItemCount(m_menu));
    return SUCCEEDED(menuObject->QueryContextMenu(m_menu, end, kFirstCommand, kLastCommand, CMF_EXPLORE));
}

bool CShellContextMenu::RunCommand(IContextMenu* menuObject, UINT offset)
{
    CMINVOKECOMMANDINFO info = {};
    static_assert(sizeof(info) == 56);
    info.cbSize = sizeof(info);
    info.lpVerb = MAKEINTRESOURCEA(offset);
    info.nShow = SW_SHOWNORMAL;
    return SUCCEEDED(menuObject->InvokeCommand(&info));
}

bool CShellContextMenu::InvokeVerb(const wchar_t* verb)
{
    if (verb == nullptr)
        return false;
    int level = 0;
    CComPtr<IContextMenu> menuObject(GetMenuObject(&level));
    if (!menuObject || !EnsureMenu() || !FillMenu(menuObject.Get()))
        return false;
    const int count = GetMenuItemCount(m_menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(m_menu, i);
        // Separators answer 0, submenus -1.
        if (id == 0 || id == static_cast<UINT>(-1) || id < kFirstCommand)
            continue;
        const UINT offset = id - kFirstCommand;
        wchar_t text[kVerbLength] = {};
        if (FAILED(menuObject->GetCommandString(offset, GCS_VERBW, nullptr, reinterpret_cast<LPSTR>(text),
                                                kVerbLength)))
            continue;
        text[kVerbLength - 1] = L'\0';
        if (lstrcmpiW(text, verb) != 0)
            continue;
        if (offset > kLastOffset)
            return false;
        return RunCommand(menuObject.Get(), offset);
    }
    return false;
}

bool CShellContextMenu::TrackAndInvoke(POINT point, UINT* command, CString* verb)
{
    if (command != nullptr)
        *command = 0;
    if (verb != nullptr)
        *verb = CString();
    if (g_tracking)
        return false;
    int level = 0;
    CComPtr<IContextMenu> menuObject(GetMenuObject(&level));
    if (!menuObject || !EnsureMenu())
        return false;

    g_tracking = true;
    bool subclassed = false;
    if (level >= 2 && m_owner != nullptr) {
        if (level == 3)
            g_menu3 = static_cast<IContextMenu3*>(menuObject.Get());
        else
            g_menu2 = static_cast<IContextMenu2*>(menuObject.Get());
        g_previousProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuWindowProc)));
        subclassed = g_previousProc != nullptr;
    }

    UINT chosen = 0;
    if (FillMenu(menuObject.Get()))
        chosen = static_cast<UINT>(TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON,
                                                  point.x, point.y, 0, m_owner, nullptr));

    if (subclassed)
        SetWindowLongPtrW(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previousProc));

    bool ran = false;
    if (chosen >= kFirstCommand && chosen - kFirstCommand <= kLastOffset) {
        const UINT offset = chosen - kFirstCommand;
        ran = RunCommand(menuObject.Get(), offset);
        if (verb != nullptr) {
            wchar_t text[kVerbLength] = {};
            if (SUCCEEDED(menuObject->GetCommandString(offset, GCS_VERBW, nullptr,
                                                       reinterpret_cast<LPSTR>(text), kVerbLength))) {
                text[kVerbLength - 1] = L'\0';
                *verb = text;
            }
        }
    }
    if (command != nullptr)
        *command = chosen;

    g_menu2 = nullptr;
    g_menu3 = nullptr;
    g_previousProc = nullptr;
    g_tracking = false;
    return ran;
}

bool CShellContextMenu::Rename(const CString& name)
{
    if (!m_parent || !m_child)
        return false;
    LPCITEMIDLIST child = m_child.Get();
    SFGAOF attributes = SFGAO_CANRENAME;
    if (FAILED(m_parent->GetAttributesOf(1, &child, &attributes)) || (attributes & SFGAO_CANRENAME) == 0)
        return false;
    // SetNameOf takes a writable text.
    std::vector<wchar_t> copy(name.GetText(), name.GetText() + name.GetLength() + 1);
    CIdList renamed;
    return SUCCEEDED(m_parent->SetNameOf(nullptr, child, copy.data(), SHGDN_NORMAL, renamed.Out()));
}
