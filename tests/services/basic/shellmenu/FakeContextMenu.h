#pragma once

// A scripted shell menu object and a parent folder that hands it out: what
// Wine's shell lacks (the copy, cut, paste and delete verbs, owner-drawn
// submenus, SetNameOf). Both count references on the stack-owned object, so
// a test checks that every reference taken was given back.
#include "base/core/Platform.h"

#include "base/shell/IdList.h"

#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace test {

// One menu entry: a command with its verb and text, a separator (empty verb
// and text), or the owner-drawn "Send to" submenu (submenu true), which the
// object fills only when it is asked at WM_INITMENUPOPUP.
struct SFakeMenuEntry
{
    std::wstring verb;
    std::wstring text;
    bool submenu = false;
    // The offset from the first id; -1 places it at the next free offset.
    int offset = -1;
};

class CFakeContextMenu : public IContextMenu3
{
public:
    // level 1 answers only IContextMenu, 2 also IContextMenu2, 3 all three.
    explicit CFakeContextMenu(int level = 3) : m_level(level) {}

    std::vector<SFakeMenuEntry> m_entries = {
        {L"open", L"&Open"},   {L"", L""},       {L"cut", L"Cu&t"}, {L"copy", L"&Copy"},
        {L"paste", L"&Paste"}, {L"", L"", true}, {L"", L""},        {L"delete", L"&Delete"},
    };
    // The verb of the owner-drawn command put into the submenu.
    std::wstring m_sendToVerb = L"sendto";
    HRESULT m_queryResult = S_OK;
    HRESULT m_invokeResult = S_OK;

    // What the object was told.
    std::vector<UINT> m_invoked;
    std::vector<UINT> m_menuMessages;
    std::vector<UINT> m_queryFlags;
    std::vector<CMINVOKECOMMANDINFO> m_invokeInfos;
    int m_submenuFills = 0;
    // Called for each WM_INITMENUPOPUP that reaches the object, with the
    // popup it names.
    std::function<void(HMENU)> m_onInitPopup;

    ULONG m_references = 1;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IContextMenu))
            *object = static_cast<IContextMenu*>(this);
        else if (IsEqualIID(iid, IID_IContextMenu2) && m_level >= 2)
            *object = static_cast<IContextMenu2*>(this);
        else if (IsEqualIID(iid, IID_IContextMenu3) && m_level >= 3)
            *object = static_cast<IContextMenu3*>(this);
        if (*object == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }

    STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT first, UINT last, UINT flags) override
    {
        m_queryFlags.push_back(flags);
        if (FAILED(m_queryResult))
            return m_queryResult;
        m_first = first;
        UINT next = 0;
        UINT highest = 0;
        for (const SFakeMenuEntry& entry : m_entries) {
            if (entry.submenu) {
                m_submenu = CreatePopupMenu();
                InsertMenuW(menu, index++, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(m_submenu),
                            L"Se&nd to");
                continue;
            }
            if (entry.verb.empty()) {
                InsertMenuW(menu, index++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const UINT offset = entry.offset >= 0 ? static_cast<UINT>(entry.offset) : next;
            next = offset + 1;
            highest = offset > highest ? offset : highest;
            InsertMenuW(menu, index++, MF_BYPOSITION | MF_STRING, first + offset, entry.text.c_str());
        }
        m_sendToOffset = next;
        (void)last;
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, (highest > next ? highest : next) + 1);
    }
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) override
    {
        m_invokeInfos.push_back(*info);
        if (!IS_INTRESOURCE(info->lpVerb))
            return E_INVALIDARG;
        m_invoked.push_back(static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->lpVerb)));
        return m_invokeResult;
    }
    STDMETHODIMP GetCommandString(UINT_PTR offset, UINT type, UINT*, LPSTR name, UINT size) override
    {
        if (type != GCS_VERBW)
            return E_NOTIMPL;
        const std::wstring* verb = FindVerb(static_cast<UINT>(offset));
        if (verb == nullptr || verb->size() + 1 > size)
            return E_INVALIDARG;
        std::memcpy(name, verb->c_str(), (verb->size() + 1) * sizeof(wchar_t));
        return S_OK;
    }
    STDMETHODIMP HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT ignored = 0;
        return HandleMenuMsg2(message, wParam, lParam, &ignored);
    }
    STDMETHODIMP HandleMenuMsg2(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        m_menuMessages.push_back(message);
        switch (message) {
        case WM_INITMENUPOPUP: {
            HMENU popup = reinterpret_cast<HMENU>(wParam);
            if (popup == m_submenu && GetMenuItemCount(popup) == 0) {
                ++m_submenuFills;
                AppendMenuW(popup, MF_OWNERDRAW, m_first + m_sendToOffset, nullptr);
            }
            if (m_onInitPopup)
                m_onInitPopup(popup);
            break;
        }
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measure->itemWidth = 80;
            measure->itemHeight = 16;
            break;
        }
        case WM_MENUCHAR:
            if (result != nullptr)
                *result = MAKELRESULT(0, MNC_IGNORE);
            break;
        }
        return S_OK;
    }

    UINT SendToOffset() const { return m_sendToOffset; }

private:
    const std::wstring* FindVerb(UINT offset) const
    {
        if (offset == m_sendToOffset && m_submenuFills > 0)
            return &m_sendToVerb;
        UINT next = 0;
        for (const SFakeMenuEntry& entry : m_entries) {
            if (entry.submenu || entry.verb.empty())
                continue;
            const UINT own = entry.offset >= 0 ? static_cast<UINT>(entry.offset) : next;
            next = own + 1;
            if (own == offset)
                return &entry.verb;
        }
        return nullptr;
    }

    int m_level;
    UINT m_first = 0;
    UINT m_sendToOffset = 0;
    HMENU m_submenu = nullptr;
};

// A parent folder holding one scripted child: hands out the menu object,
// answers the attributes and records renames. Everything else is not
// implemented.
class CFakeMenuFolder : public IShellFolder
{
public:
    explicit CFakeMenuFolder(IContextMenu* menu) : m_menu(menu) {}

    IContextMenu* m_menu;
    SFGAOF m_attributes = SFGAO_CANRENAME | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANDELETE | SFGAO_FOLDER;
    HRESULT m_attributesResult = S_OK;
    HRESULT m_renameResult = S_OK;
    std::vector<std::wstring> m_renames;
    std::vector<SHGDNF> m_renameFlags;
    std::vector<HWND> m_renameOwners;
    int m_menuRequests = 0;
    ULONG m_references = 1;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellFolder)) {
            *object = static_cast<IShellFolder*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }
    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, LPITEMIDLIST*, ULONG*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
    STDMETHODIMP BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    STDMETHODIMP BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    STDMETHODIMP CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
    STDMETHODIMP CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    STDMETHODIMP GetAttributesOf(UINT count, LPCITEMIDLIST*, SFGAOF* attributes) override
    {
        if (count != 1 || FAILED(m_attributesResult))
            return FAILED(m_attributesResult) ? m_attributesResult : E_INVALIDARG;
        *attributes &= m_attributes;
        return S_OK;
    }
    STDMETHODIMP GetUIObjectOf(HWND, UINT count, LPCITEMIDLIST*, REFIID iid, UINT*, void** object) override
    {
        ++m_menuRequests;
        *object = nullptr;
        if (count != 1 || m_menu == nullptr)
            return E_FAIL;
        return m_menu->QueryInterface(iid, object);
    }
    STDMETHODIMP GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET*) override { return E_NOTIMPL; }
    STDMETHODIMP SetNameOf(HWND owner, LPCITEMIDLIST, LPCWSTR name, SHGDNF flags,
                           LPITEMIDLIST* renamed) override
    {
        m_renames.push_back(name);
        m_renameFlags.push_back(flags);
        m_renameOwners.push_back(owner);
        if (renamed != nullptr)
            *renamed = nullptr;
        return m_renameResult;
    }
};

// A one-item id list holding the bytes of text, as the fakes' child.
inline CIdList MakeFakeChildId(const wchar_t* text)
{
    const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    CIdList list(AllocIdList(2 + bytes + 2));
    if (list) {
        auto* raw = reinterpret_cast<BYTE*>(list.Get());
        const USHORT count = static_cast<USHORT>(2 + bytes);
        std::memcpy(raw, &count, 2);
        std::memcpy(raw + 2, text, bytes);
    }
    return list;
}

} // namespace test
