#pragma once

// A scripted shell namespace for what Wine's shell does not offer: archives
// shown as folders, renames through SetNameOf, items that vanish while they
// are enumerated, and an enumeration held at a gate so a test can act while
// a worker thread is inside it.
//
// Each id-list item is 6 bytes: its count and the 32-bit number of a node.
// Folders of one namespace share its node table under a lock, since the tree
// enumerates on its task thread while the test changes nodes on its own.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/shell/IdList.h"

#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test {

class CFakeNamespace;

struct SFakeNode
{
    UINT32 id = 0;
    UINT32 parent = 0;
    std::wstring name;
    // Full parsing name; empty: the parent's followed by "\" and the name.
    std::wstring parsing;
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
    // The has-subfolders question fails (a slow or odd shell extension).
    bool failSubfolderQuery = false;
    // Removed right after the enumerator hands it out, before anyone asks
    // about it.
    bool vanishWhenEnumerated = false;
    std::vector<UINT32> children;
};

class CFakeNamespace : public std::enable_shared_from_this<CFakeNamespace>
{
public:
    CFakeNamespace()
    {
        SFakeNode root;
        root.id = kRootId;
        root.name = L"Fake Desktop";
        root.parsing = L"Z:\\Fake\\Desktop";
        m_nodes[kRootId] = root;
    }

    static constexpr UINT32 kRootId = 1;

    UINT32 Add(UINT32 parent, const wchar_t* name, SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM,
               const wchar_t* parsing = nullptr)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SFakeNode node;
        node.id = m_nextId++;
        node.parent = parent;
        node.name = name;
        node.attributes = attributes;
        if (parsing != nullptr)
            node.parsing = parsing;
        m_nodes[node.id] = node;
        m_nodes[parent].children.push_back(node.id);
        return node.id;
    }
    void Remove(UINT32 id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        RemoveLocked(id);
    }
    // Renames a node the way a shell does: it gets a new id, so the old id
    // lists no longer name it.
    UINT32 Rename(UINT32 id, const wchar_t* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return RenameLocked(id, name);
    }
    void SetFailSubfolderQuery(UINT32 id, bool fail)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nodes[id].failSubfolderQuery = fail;
    }
    void SetVanishWhenEnumerated(UINT32 id, bool vanish)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nodes[id].vanishWhenEnumerated = vanish;
    }
    int GetSubfolderQueries(UINT32 id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_subfolderQueries[id];
    }
    // The enumeration of folder id waits at its first Next until Release;
    // entered is signalled when it gets there.
    void HoldEnumeration(UINT32 id)
    {
        m_heldFolder = id;
        m_entered.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        m_gate.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
    bool WaitEntered(DWORD milliseconds)
    {
        return WaitForSingleObject(m_entered, milliseconds) == WAIT_OBJECT_0;
    }
    void ReleaseEnumeration()
    {
        if (m_gate)
            SetEvent(m_gate);
    }
    // A worker still held at the gate is let go before the events close.
    ~CFakeNamespace() { ReleaseEnumeration(); }

    // The absolute id list of a node (empty for the root).
    CIdList AbsoluteList(UINT32 id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<UINT32> chain;
        for (UINT32 at = id; at != kRootId && at != 0; at = m_nodes[at].parent)
            chain.insert(chain.begin(), at);
        return MakeList(chain);
    }
    static CIdList MakeList(const std::vector<UINT32>& ids)
    {
        CIdList list(AllocIdList(ids.size() * kItemSize + sizeof(USHORT)));
        BYTE* at = reinterpret_cast<BYTE*>(list.Get());
        for (UINT32 id : ids) {
            const USHORT count = kItemSize;
            memcpy(at, &count, sizeof(count));
            memcpy(at + sizeof(USHORT), &id, sizeof(id));
            at += kItemSize;
        }
        return list;
    }
    std::wstring ParsingName(UINT32 id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return ParsingLocked(id);
    }
    IShellFolder* CreateFolder(UINT32 id);

    // Used by the folder objects.
    static constexpr USHORT kItemSize = sizeof(USHORT) + sizeof(UINT32);
    static bool ReadItem(LPCITEMIDLIST list, UINT32& id)
    {
        if (list == nullptr)
            return false;
        USHORT count = 0;
        memcpy(&count, list, sizeof(count));
        if (count != kItemSize)
            return false;
        memcpy(&id, reinterpret_cast<const BYTE*>(list) + sizeof(USHORT), sizeof(id));
        return true;
    }
    // The node a relative list names from folder, 0 when none.
    UINT32 Resolve(UINT32 folder, LPCITEMIDLIST list)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return ResolveLocked(folder, list);
    }
    UINT32 ResolveLocked(UINT32 folder, LPCITEMIDLIST list)
    {
        UINT32 at = folder;
        for (LPCITEMIDLIST item = list; item != nullptr && GetIdListCount(item) > 0;
             item = GetIdListItem(item, 1)) {
            UINT32 id = 0;
            if (!ReadItem(item, id))
                return 0;
            auto found = m_nodes.find(id);
            if (found == m_nodes.end() || found->second.parent != at)
                return 0;
            at = id;
        }
        return at;
    }
    std::wstring ParsingLocked(UINT32 id)
    {
        auto found = m_nodes.find(id);
        if (found == m_nodes.end())
            return std::wstring();
        if (!found->second.parsing.empty())
            return found->second.parsing;
        return ParsingLocked(found->second.parent) + L"\\" + found->second.name;
    }
    void RemoveLocked(UINT32 id)
    {
        auto found = m_nodes.find(id);
        if (found == m_nodes.end())
            return;
        for (UINT32 child : std::vector<UINT32>(found->second.children))
            RemoveLocked(child);
        auto& siblings = m_nodes[found->second.parent].children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (*it == id) {
                siblings.erase(it);
                break;
            }
        }
        m_nodes.erase(id);
    }
    UINT32 RenameLocked(UINT32 id, const wchar_t* name)
    {
        auto found = m_nodes.find(id);
        if (found == m_nodes.end())
            return 0;
        SFakeNode node = found->second;
        node.id = m_nextId++;
        node.name = name;
        for (UINT32 child : node.children)
            m_nodes[child].parent = node.id;
        for (UINT32& sibling : m_nodes[node.parent].children) {
            if (sibling == id)
                sibling = node.id;
        }
        m_nodes.erase(id);
        m_nodes[node.id] = node;
        return node.id;
    }

    std::mutex m_mutex;
    std::map<UINT32, SFakeNode> m_nodes;
    std::map<UINT32, int> m_subfolderQueries;
    UINT32 m_nextId = 100;
    std::atomic<UINT32> m_heldFolder{0};
    CKernelHandle m_entered;
    CKernelHandle m_gate;
};

class CFakeEnumIdList : public IEnumIDList
{
public:
    CFakeEnumIdList(std::shared_ptr<CFakeNamespace> space, UINT32 folder, std::vector<UINT32> ids)
        : m_space(std::move(space)), m_folder(folder), m_ids(std::move(ids))
    {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumIDList)) {
            *object = static_cast<IEnumIDList*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override
    {
        if (fetched != nullptr)
            *fetched = 0;
        if (count != 1 || items == nullptr)
            return E_INVALIDARG;
        if (m_first && m_space->m_heldFolder == m_folder && m_space->m_gate) {
            SetEvent(m_space->m_entered);
            WaitForSingleObject(m_space->m_gate, 30000);
        }
        m_first = false;
        if (m_next >= m_ids.size())
            return S_FALSE;
        const UINT32 id = m_ids[m_next++];
        *items = CFakeNamespace::MakeList({id}).Detach();
        if (fetched != nullptr)
            *fetched = 1;
        bool vanish = false;
        {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            auto found = m_space->m_nodes.find(id);
            vanish = found != m_space->m_nodes.end() && found->second.vanishWhenEnumerated;
        }
        if (vanish)
            m_space->Remove(id);
        return S_OK;
    }
    STDMETHODIMP Skip(ULONG count) override
    {
        m_next += count;
        return m_next <= m_ids.size() ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumIDList** copy) override
    {
        if (copy == nullptr)
            return E_POINTER;
        *copy = new CFakeEnumIdList(m_space, m_folder, m_ids);
        return S_OK;
    }

private:
    virtual ~CFakeEnumIdList() = default;

    std::atomic<ULONG> m_references{1};
    std::shared_ptr<CFakeNamespace> m_space;
    UINT32 m_folder;
    std::vector<UINT32> m_ids;
    size_t m_next = 0;
    bool m_first = true;
};

class CFakeShellFolder : public IShellFolder
{
public:
    CFakeShellFolder(std::shared_ptr<CFakeNamespace> space, UINT32 node)
        : m_space(std::move(space)), m_node(node)
    {}

    // Calls of SetNameOf, for the tests of renames.
    static std::atomic<int>& SetNameCalls()
    {
        static std::atomic<int> calls{0};
        return calls;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellFolder)) {
            *object = static_cast<IShellFolder*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // "a\b\c" relative to this folder, by names without regard to case.
    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR name, ULONG* eaten, LPITEMIDLIST* list,
                                  ULONG* attributes) override
    {
        if (list == nullptr)
            return E_POINTER;
        *list = nullptr;
        if (name == nullptr)
            return E_INVALIDARG;
        std::vector<UINT32> ids;
        {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            // The root parses full parsing names too, as the Desktop does.
            if (m_node == CFakeNamespace::kRootId && wcschr(name, L':') != nullptr) {
                for (const auto& [id, node] : m_space->m_nodes) {
                    if (id == CFakeNamespace::kRootId ||
                        _wcsicmp(m_space->ParsingLocked(id).c_str(), name) != 0)
                        continue;
                    for (UINT32 at = id; at != CFakeNamespace::kRootId && at != 0;
                         at = m_space->m_nodes[at].parent)
                        ids.insert(ids.begin(), at);
                    break;
                }
                if (ids.empty())
                    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
                if (eaten != nullptr)
                    *eaten = static_cast<ULONG>(wcslen(name));
                *list = CFakeNamespace::MakeList(ids).Detach();
                return S_OK;
            }
            UINT32 at = m_node;
            std::wstring text(name);
            size_t start = 0;
            while (start <= text.size()) {
                size_t end = text.find(L'\\', start);
                if (end == std::wstring::npos)
                    end = text.size();
                const std::wstring part = text.substr(start, end - start);
                if (part.empty())
                    return E_INVALIDARG;
                UINT32 found = 0;
                for (UINT32 child : m_space->m_nodes[at].children) {
                    if (_wcsicmp(m_space->m_nodes[child].name.c_str(), part.c_str()) == 0) {
                        found = child;
                        break;
                    }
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
        *list = CFakeNamespace::MakeList(ids).Detach();
        return S_OK;
    }
    STDMETHODIMP EnumObjects(HWND, SHCONTF, IEnumIDList** enumerator) override
    {
        if (enumerator == nullptr)
            return E_POINTER;
        std::vector<UINT32> ids;
        {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            auto found = m_space->m_nodes.find(m_node);
            if (found == m_space->m_nodes.end())
                return E_FAIL;
            for (UINT32 child : found->second.children) {
                if ((m_space->m_nodes[child].attributes & SFGAO_FOLDER) != 0)
                    ids.push_back(child);
            }
        }
        *enumerator = new CFakeEnumIdList(m_space, m_node, ids);
        return S_OK;
    }
    STDMETHODIMP BindToObject(LPCITEMIDLIST list, IBindCtx*, REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IShellFolder))
            return E_NOINTERFACE;
        const UINT32 node = m_space->Resolve(m_node, list);
        if (node == 0)
            return E_FAIL;
        *object = static_cast<IShellFolder*>(new CFakeShellFolder(m_space, node));
        return S_OK;
    }
    STDMETHODIMP BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return E_NOTIMPL;
    }
    // Item by item by name, so the order of children is the order of names.
    STDMETHODIMP CompareIDs(LPARAM, LPCITEMIDLIST first, LPCITEMIDLIST second) override
    {
        std::lock_guard<std::mutex> lock(m_space->m_mutex);
        LPCITEMIDLIST a = first;
        LPCITEMIDLIST b = second;
        for (;;) {
            const bool aEnd = a == nullptr || GetIdListCount(a) == 0;
            const bool bEnd = b == nullptr || GetIdListCount(b) == 0;
            if (aEnd || bEnd)
                return MAKE_HRESULT(SEVERITY_SUCCESS, 0,
                                    static_cast<USHORT>(aEnd == bEnd ? 0 : (aEnd ? -1 : 1)));
            UINT32 idA = 0;
            UINT32 idB = 0;
            if (!CFakeNamespace::ReadItem(a, idA) || !CFakeNamespace::ReadItem(b, idB))
                return E_INVALIDARG;
            if (idA != idB) {
                auto nodeA = m_space->m_nodes.find(idA);
                auto nodeB = m_space->m_nodes.find(idB);
                const std::wstring nameA = nodeA != m_space->m_nodes.end() ? nodeA->second.name : L"";
                const std::wstring nameB = nodeB != m_space->m_nodes.end() ? nodeB->second.name : L"";
                int order = _wcsicmp(nameA.c_str(), nameB.c_str());
                if (order == 0)
                    order = idA < idB ? -1 : 1;
                return MAKE_HRESULT(SEVERITY_SUCCESS, 0, static_cast<USHORT>(order < 0 ? -1 : 1));
            }
            a = GetIdListItem(a, 1);
            b = GetIdListItem(b, 1);
        }
    }
    STDMETHODIMP CreateViewObject(HWND, REFIID, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetAttributesOf(UINT count, LPCITEMIDLIST* lists, SFGAOF* attributes) override
    {
        if (count != 1 || lists == nullptr || attributes == nullptr)
            return E_INVALIDARG;
        std::lock_guard<std::mutex> lock(m_space->m_mutex);
        const UINT32 node = m_space->ResolveLocked(m_node, lists[0]);
        if (node == 0)
            return E_FAIL;
        const SFakeNode& found = m_space->m_nodes[node];
        if ((*attributes & SFGAO_HASSUBFOLDER) != 0) {
            ++m_space->m_subfolderQueries[node];
            if (found.failSubfolderQuery)
                return E_FAIL;
        }
        SFGAOF value = found.attributes;
        for (UINT32 child : found.children) {
            if ((m_space->m_nodes[child].attributes & SFGAO_FOLDER) != 0)
                value |= SFGAO_HASSUBFOLDER;
        }
        *attributes &= value;
        return S_OK;
    }
    STDMETHODIMP GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetDisplayNameOf(LPCITEMIDLIST list, SHGDNF flags, STRRET* name) override
    {
        if (name == nullptr)
            return E_POINTER;
        std::wstring text;
        {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            const UINT32 node = m_space->ResolveLocked(m_node, list);
            if (node == 0)
                return E_FAIL;
            if ((flags & SHGDN_FORPARSING) != 0 && (flags & SHGDN_INFOLDER) == 0)
                text = m_space->ParsingLocked(node);
            else
                text = m_space->m_nodes[node].name;
        }
        const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        memcpy(copy, text.c_str(), bytes);
        name->uType = STRRET_WSTR;
        name->pOleStr = copy;
        return S_OK;
    }
    STDMETHODIMP SetNameOf(HWND, LPCITEMIDLIST list, LPCWSTR name, SHGDNF, LPITEMIDLIST* out) override
    {
        ++SetNameCalls();
        if (out != nullptr)
            *out = nullptr;
        if (name == nullptr || *name == L'\0')
            return E_INVALIDARG;
        UINT32 renamed = 0;
        {
            std::lock_guard<std::mutex> lock(m_space->m_mutex);
            const UINT32 node = m_space->ResolveLocked(m_node, list);
            if (node == 0 || GetIdListCount(list) != 1)
                return E_FAIL;
            renamed = m_space->RenameLocked(node, name);
        }
        if (out != nullptr)
            *out = CFakeNamespace::MakeList({renamed}).Detach();
        return S_OK;
    }

private:
    virtual ~CFakeShellFolder() = default;

    std::atomic<ULONG> m_references{1};
    std::shared_ptr<CFakeNamespace> m_space;
    UINT32 m_node;
};

inline IShellFolder* CFakeNamespace::CreateFolder(UINT32 id)
{
    return new CFakeShellFolder(shared_from_this(), id);
}

} // namespace test
