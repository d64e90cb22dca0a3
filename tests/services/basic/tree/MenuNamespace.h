#pragma once

// A small scripted shell namespace whose folders hand out one scripted menu
// object (the copy, cut, paste and delete verbs Wine's shell lacks) and
// record renames, with a folder tree control that shows it. Window thread
// only: the control's task thread also enumerates it, so the node table
// takes a lock.
#include "base/core/Platform.h"

#include "base/shell/IdList.h"
#include "services/basic/shellmenu/FakeContextMenu.h"
#include "services/basic/tree/FolderTreeCtrl.h"

#include <shlobj.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test {

class CMenuNamespace : public std::enable_shared_from_this<CMenuNamespace>
{
public:
    static constexpr UINT32 kRoot = 1;

    struct SNode
    {
        UINT32 parent = 0;
        std::wstring name;
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        std::vector<UINT32> children;
    };

    CMenuNamespace() { m_nodes[kRoot].name = L"Desktop"; }

    CFakeContextMenu m_menu{3};
    HRESULT m_renameResult = S_OK;
    std::vector<std::wstring> m_renames;

    UINT32 Add(UINT32 parent, const wchar_t* name,
               SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE |
                                   SFGAO_CANDELETE | SFGAO_CANRENAME)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const UINT32 id = m_next++;
        m_nodes[id].parent = parent;
        m_nodes[id].name = name;
        m_nodes[id].attributes = attributes;
        m_nodes[parent].children.push_back(id);
        return id;
    }
    void Remove(UINT32 id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto& siblings = m_nodes[m_nodes[id].parent].children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (*it == id) {
                siblings.erase(it);
                break;
            }
        }
        m_nodes.erase(id);
    }
    // "Z:\Fake\<names from the Desktop down>"; the Desktop is "Z:\Fake".
    std::wstring Path(UINT32 id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return PathLocked(id);
    }
    CIdList Absolute(UINT32 id)
    {
        std::vector<UINT32> chain;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (UINT32 at = id; at != kRoot && at != 0; at = m_nodes[at].parent)
                chain.insert(chain.begin(), at);
        }
        return MakeList(chain);
    }
    static CIdList MakeList(const std::vector<UINT32>& ids)
    {
        CIdList list(AllocIdList(ids.size() * kItemSize + sizeof(USHORT)));
        BYTE* at = reinterpret_cast<BYTE*>(list.Get());
        for (UINT32 id : ids) {
            const USHORT count = kItemSize;
            std::memcpy(at, &count, sizeof(count));
            std::memcpy(at + sizeof(USHORT), &id, sizeof(id));
            at += kItemSize;
        }
        return list;
    }
    IShellFolder* CreateFolder(UINT32 id);

    // For the folder objects.
    static constexpr USHORT kItemSize = sizeof(USHORT) + sizeof(UINT32);
    UINT32 Resolve(UINT32 folder, LPCITEMIDLIST list)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        UINT32 at = folder;
        for (LPCITEMIDLIST item = list; item != nullptr && GetIdListCount(item) > 0;
             item = GetIdListItem(item, 1)) {
            USHORT count = 0;
            std::memcpy(&count, item, sizeof(count));
            UINT32 id = 0;
            if (count != kItemSize)
                return 0;
            std::memcpy(&id, reinterpret_cast<const BYTE*>(item) + sizeof(USHORT), sizeof(id));
            auto found = m_nodes.find(id);
            if (found == m_nodes.end() || found->second.parent != at)
                return 0;
            at = id;
        }
        return at;
    }
    std::wstring PathLocked(UINT32 id)
    {
        if (id == kRoot)
            return L"Z:\\Fake";
        auto found = m_nodes.find(id);
        if (found == m_nodes.end())
            return std::wstring();
        return PathLocked(found->second.parent) + L"\\" + found->second.name;
    }

    std::mutex m_mutex;
    std::map<UINT32, SNode> m_nodes;
    UINT32 m_next = 10;
};

class CMenuFolder : public IShellFolder
{
public:
    CMenuFolder(std::shared_ptr<CMenuNamespace> space, UINT32 node) : m_space(std::move(space)), m_node(node)
    {}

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
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR name, ULONG* eaten, LPITEMIDLIST* list,
                                  ULONG* attributes) override
    {
        *list = nullptr;
        std::vector<UINT32> ids;
        {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            UINT32 at = m_node;
            std::wstring text(name);
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find(L'\\', start);
                if (end == std::wstring::npos)
                    end = text.size();
                const std::wstring part = text.substr(start, end - start);
                UINT32 found = 0;
                for (UINT32 child : m_space->m_nodes[at].children) {
                    if (_wcsicmp(m_space->m_nodes[child].name.c_str(), part.c_str()) == 0)
                        found = child;
                }
                if (found == 0)
                    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
                ids.push_back(found);
                at = found;
                start = end + 1;
            }
        }
        if (eaten != nullptr)
            *eaten = static_cast<ULONG>(wcslen(name));
        if (attributes != nullptr)
            *attributes = 0;
        *list = CMenuNamespace::MakeList(ids).Detach();
        return S_OK;
    }
    STDMETHODIMP EnumObjects(HWND, SHCONTF, IEnumIDList** enumerator) override;
    STDMETHODIMP BindToObject(LPCITEMIDLIST list, IBindCtx*, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IShellFolder))
            return E_NOINTERFACE;
        const UINT32 node = m_space->Resolve(m_node, list);
        if (node == 0)
            return E_FAIL;
        *object = m_space->CreateFolder(node);
        return S_OK;
    }
    STDMETHODIMP BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    // By node number along the lists: children keep the order they were
    // added in.
    STDMETHODIMP CompareIDs(LPARAM, LPCITEMIDLIST first, LPCITEMIDLIST second) override
    {
        const size_t a = GetIdListSize(first);
        const size_t b = GetIdListSize(second);
        const int order = a != b ? (a < b ? -1 : 1) : std::memcmp(first, second, a);
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, static_cast<USHORT>(order < 0 ? -1 : order > 0 ? 1 : 0));
    }
    STDMETHODIMP CreateViewObject(HWND, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetAttributesOf(UINT count, LPCITEMIDLIST* lists, SFGAOF* attributes) override
    {
        if (count != 1)
            return E_INVALIDARG;
        const UINT32 node = m_space->Resolve(m_node, lists[0]);
        if (node == 0)
            return E_FAIL;
        std::lock_guard<std::mutex> lock(m_space->m_mutex);
        const CMenuNamespace::SNode& found = m_space->m_nodes[node];
        SFGAOF value = found.attributes;
        if (!found.children.empty())
            value |= SFGAO_HASSUBFOLDER;
        *attributes &= value;
        return S_OK;
    }
    STDMETHODIMP GetUIObjectOf(HWND, UINT count, LPCITEMIDLIST*, REFIID iid, UINT*, void** object) override
    {
        *object = nullptr;
        if (count != 1)
            return E_INVALIDARG;
        return m_space->m_menu.QueryInterface(iid, object);
    }
    STDMETHODIMP GetDisplayNameOf(LPCITEMIDLIST list, SHGDNF flags, STRRET* name) override
    {
        const UINT32 node = m_space->Resolve(m_node, list);
        if (node == 0)
            return E_FAIL;
        std::wstring text;
        if ((flags & SHGDN_FORPARSING) != 0 && (flags & SHGDN_INFOLDER) == 0) {
            text = m_space->Path(node);
        } else {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            text = m_space->m_nodes[node].name;
        }
        const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        std::memcpy(copy, text.c_str(), bytes);
        name->uType = STRRET_WSTR;
        name->pOleStr = copy;
        return S_OK;
    }
    // Records the name; the node keeps its id and takes the name only when
    // the script lets the rename succeed.
    STDMETHODIMP SetNameOf(HWND, LPCITEMIDLIST list, LPCWSTR name, SHGDNF, LPITEMIDLIST* out) override
    {
        if (out != nullptr)
            *out = nullptr;
        m_space->m_renames.push_back(name);
        if (FAILED(m_space->m_renameResult))
            return m_space->m_renameResult;
        const UINT32 node = m_space->Resolve(m_node, list);
        if (node == 0)
            return E_FAIL;
        std::lock_guard<std::mutex> lock(m_space->m_mutex);
        m_space->m_nodes[node].name = name;
        return S_OK;
    }

private:
    virtual ~CMenuFolder() = default;

    LONG m_references = 1;
    std::shared_ptr<CMenuNamespace> m_space;
    UINT32 m_node;
};

class CMenuEnum : public IEnumIDList
{
public:
    explicit CMenuEnum(std::vector<UINT32> ids) : m_ids(std::move(ids)) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumIDList)) {
            *object = static_cast<IEnumIDList*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    STDMETHODIMP Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override
    {
        if (fetched != nullptr)
            *fetched = 0;
        if (count != 1)
            return E_INVALIDARG;
        if (m_next >= m_ids.size())
            return S_FALSE;
        *items = CMenuNamespace::MakeList({m_ids[m_next++]}).Detach();
        if (fetched != nullptr)
            *fetched = 1;
        return S_OK;
    }
    STDMETHODIMP Skip(ULONG count) override
    {
        m_next += count;
        return S_OK;
    }
    STDMETHODIMP Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumIDList** copy) override
    {
        *copy = new CMenuEnum(m_ids);
        return S_OK;
    }

private:
    virtual ~CMenuEnum() = default;

    LONG m_references = 1;
    std::vector<UINT32> m_ids;
    size_t m_next = 0;
};

inline STDMETHODIMP CMenuFolder::EnumObjects(HWND, SHCONTF, IEnumIDList** enumerator)
{
    std::vector<UINT32> ids;
    {
        std::lock_guard<std::mutex> lock(m_space->m_mutex);
        for (UINT32 child : m_space->m_nodes[m_node].children) {
            if ((m_space->m_nodes[child].attributes & SFGAO_FOLDER) != 0)
                ids.push_back(child);
        }
    }
    *enumerator = new CMenuEnum(std::move(ids));
    return S_OK;
}

inline IShellFolder* CMenuNamespace::CreateFolder(UINT32 id)
{
    return new CMenuFolder(shared_from_this(), id);
}

// The folder tree control over a scripted namespace: no icons from the
// shell and no change registration (the tests post the notifications).
class CMenuTreeCtrl : public CFolderTreeCtrl
{
public:
    explicit CMenuTreeCtrl(std::shared_ptr<CMenuNamespace> space, UINT32 drives, UINT32 documents)
        : m_space(std::move(space)), m_drives(drives), m_documents(documents)
    {}

protected:
    HRESULT GetShellDesktop(IShellFolder** folder) override
    {
        *folder = m_space->CreateFolder(CMenuNamespace::kRoot);
        return S_OK;
    }
    LPITEMIDLIST GetSpecialFolderIdList(int csidl) override
    {
        if (csidl == CSIDL_DRIVES)
            return m_space->Absolute(m_drives).Detach();
        if (csidl == CSIDL_PERSONAL && m_documents != 0)
            return m_space->Absolute(m_documents).Detach();
        return nullptr;
    }
    int AddItemIcon(LPCITEMIDLIST, bool) override { return 0; }
    ULONG RegisterShellNotify(HWND, LPCITEMIDLIST) override { return 0; }
    void DeregisterShellNotify(ULONG) override {}

private:
    std::shared_ptr<CMenuNamespace> m_space;
    UINT32 m_drives;
    UINT32 m_documents;
};

} // namespace test
