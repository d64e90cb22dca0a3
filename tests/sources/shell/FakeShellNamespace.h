#pragma once

// A scripted shell namespace for the shell source's tests: virtual folders
// without a file-system path, stream items with bytes of their own (streams
// that break off part-way or keep the reader waiting first), hidden items,
// and names the desktop will not parse back. The desktop of the namespace
// stands behind the source's desktop getter while a CFakeDesktopScope lives.
//
// Each id-list item is 6 bytes: its count and the 32-bit number of a node.
// One test thread at a time.
#include "base/core/Platform.h"

#include "base/shell/IdList.h"
#include "sources/shell/ShellExtensionNamespace.h"

#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct CFakeShellNode
{
    UINT32 parent = 0;
    std::wstring name;
    // Full parsing name; empty: the parent's followed by "\" and the name.
    std::wstring parsing;
    SFGAOF attributes = SFGAO_FOLDER;
    // The desktop refuses to parse the node's parsing name.
    bool unparsable = false;
    // A stream's bytes; the read fails with E_FAIL once failAfter bytes
    // were given (-1: never), after pendingReads answers of E_PENDING.
    std::string bytes;
    int failAfter = -1;
    int pendingReads = 0;
    std::vector<UINT32> children;
};

class CFakeShellNamespace
{
public:
    static constexpr UINT32 kRoot = 1;
    static constexpr USHORT kItemSize = sizeof(USHORT) + sizeof(UINT32);

    CFakeShellNamespace()
    {
        m_nodes[kRoot].name = L"Fake Desktop";
        m_nodes[kRoot].parsing = L"::{00000000-0000-0000-0000-0000000000FD}";
    }

    UINT32 Add(UINT32 parent, const wchar_t* name, SFGAOF attributes, const wchar_t* parsing = nullptr)
    {
        const UINT32 id = m_next++;
        CFakeShellNode& node = m_nodes[id];
        node.parent = parent;
        node.name = name;
        node.attributes = attributes;
        if (parsing != nullptr)
            node.parsing = parsing;
        m_nodes[parent].children.push_back(id);
        return id;
    }
    UINT32 AddStream(UINT32 parent, const wchar_t* name, std::string bytes, SFGAOF extra = 0)
    {
        const UINT32 id = Add(parent, name, SFGAO_STREAM | extra);
        m_nodes[id].bytes = std::move(bytes);
        return id;
    }
    CFakeShellNode& Node(UINT32 id) { return m_nodes[id]; }

    std::wstring Parsing(UINT32 id)
    {
        const CFakeShellNode& node = m_nodes[id];
        if (!node.parsing.empty() || id == kRoot)
            return node.parsing;
        return Parsing(node.parent) + L"\\" + node.name;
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
    // The node a relative list names from folder, 0 for none.
    UINT32 Resolve(UINT32 folder, LPCITEMIDLIST list)
    {
        UINT32 at = folder;
        for (LPCITEMIDLIST item = list; item != nullptr && GetIdListCount(item) > 0;
             item = GetIdListItem(item, 1)) {
            USHORT count = 0;
            memcpy(&count, item, sizeof(count));
            UINT32 id = 0;
            if (count != kItemSize)
                return 0;
            memcpy(&id, reinterpret_cast<const BYTE*>(item) + sizeof(USHORT), sizeof(id));
            auto found = m_nodes.find(id);
            if (found == m_nodes.end() || found->second.parent != at)
                return 0;
            at = id;
        }
        return at;
    }

    // What the folders were asked to enumerate, in order.
    std::vector<SHCONTF> enumerations;
    // Streams handed out and not yet released.
    std::atomic<int> openStreams{0};
    // Folders and enumerators alive.
    std::atomic<int> liveObjects{0};

    IShellFolder* CreateFolder(UINT32 id);

private:
    std::map<UINT32, CFakeShellNode> m_nodes;
    UINT32 m_next = 100;
};

// The reference counting every fake shares.
template <class TInterface> class CFakeUnknown : public TInterface
{
public:
    CFakeUnknown(CFakeShellNamespace& space, REFIID iid) : m_space(space), m_iid(iid)
    {
        ++m_space.liveObjects;
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, m_iid)) {
            *object = static_cast<TInterface*>(this);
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

protected:
    virtual ~CFakeUnknown() { --m_space.liveObjects; }

    CFakeShellNamespace& m_space;

private:
    IID m_iid;
    std::atomic<ULONG> m_references{1};
};

class CFakeStream final : public CFakeUnknown<IStream>
{
public:
    CFakeStream(CFakeShellNamespace& space, const CFakeShellNode& node)
        : CFakeUnknown(space, IID_IStream), m_node(node)
    {
        ++m_space.openStreams;
    }
    STDMETHODIMP Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (read != nullptr)
            *read = 0;
        if (m_pending < m_node.pendingReads) {
            ++m_pending;
            return E_PENDING;
        }
        if (m_node.failAfter >= 0 && m_at >= static_cast<size_t>(m_node.failAfter))
            return E_FAIL;
        size_t end = m_node.bytes.size();
        if (m_node.failAfter >= 0 && end > static_cast<size_t>(m_node.failAfter))
            end = static_cast<size_t>(m_node.failAfter);
        const size_t given = std::min<size_t>(count, end - m_at);
        memcpy(buffer, m_node.bytes.data() + m_at, given);
        m_at += given;
        if (read != nullptr)
            *read = static_cast<ULONG>(given);
        return given < count ? S_FALSE : S_OK;
    }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    ~CFakeStream() override { --m_space.openStreams; }

    const CFakeShellNode& m_node;
    size_t m_at = 0;
    int m_pending = 0;
};

class CFakeEnum final : public CFakeUnknown<IEnumIDList>
{
public:
    CFakeEnum(CFakeShellNamespace& space, std::vector<UINT32> ids)
        : CFakeUnknown(space, IID_IEnumIDList), m_ids(std::move(ids))
    {}
    STDMETHODIMP Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override
    {
        if (fetched != nullptr)
            *fetched = 0;
        if (count != 1 || items == nullptr)
            return E_INVALIDARG;
        *items = nullptr;
        if (m_next >= m_ids.size())
            return S_FALSE;
        *items = CFakeShellNamespace::MakeList({m_ids[m_next++]}).Detach();
        if (fetched != nullptr)
            *fetched = 1;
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
    STDMETHODIMP Clone(IEnumIDList**) override { return E_NOTIMPL; }

private:
    ~CFakeEnum() override = default;

    std::vector<UINT32> m_ids;
    size_t m_next = 0;
};

class CFakeFolder final : public CFakeUnknown<IShellFolder>
{
public:
    CFakeFolder(CFakeShellNamespace& space, UINT32 node) : CFakeUnknown(space, IID_IShellFolder), m_node(node)
    {}

    // The desktop parses whole parsing names; every folder parses
    // "\"-separated in-folder names below itself.
    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR name, ULONG* eaten, LPITEMIDLIST* list,
                                  ULONG* attributes) override
    {
        if (list == nullptr)
            return E_POINTER;
        *list = nullptr;
        if (name == nullptr || *name == L'\0')
            return E_INVALIDARG;
        std::vector<UINT32> ids;
        if (m_node == CFakeShellNamespace::kRoot && !FindByParsing(name, ids))
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        if (m_node != CFakeShellNamespace::kRoot && !FindByNames(name, ids))
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        if (eaten != nullptr)
            *eaten = static_cast<ULONG>(wcslen(name));
        if (attributes != nullptr)
            *attributes = 0;
        *list = CFakeShellNamespace::MakeList(ids).Detach();
        return S_OK;
    }
    STDMETHODIMP EnumObjects(HWND, SHCONTF flags, IEnumIDList** enumerator) override
    {
        if (enumerator == nullptr)
            return E_POINTER;
        m_space.enumerations.push_back(flags);
        std::vector<UINT32> ids;
        for (UINT32 child : m_space.Node(m_node).children) {
            const SFGAOF attributes = m_space.Node(child).attributes;
            const bool folder = (attributes & SFGAO_FOLDER) != 0;
            if ((attributes & SFGAO_HIDDEN) != 0 && (flags & SHCONTF_INCLUDEHIDDEN) == 0)
                continue;
            if ((folder && (flags & SHCONTF_FOLDERS) != 0) || (!folder && (flags & SHCONTF_NONFOLDERS) != 0))
                ids.push_back(child);
        }
        *enumerator = new CFakeEnum(m_space, ids);
        return S_OK;
    }
    STDMETHODIMP BindToObject(LPCITEMIDLIST list, IBindCtx*, REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        const UINT32 node = m_space.Resolve(m_node, list);
        if (node == 0 || node == m_node)
            return E_INVALIDARG;
        const SFGAOF attributes = m_space.Node(node).attributes;
        if (IsEqualIID(iid, IID_IShellFolder) && (attributes & SFGAO_FOLDER) != 0) {
            *object = static_cast<IShellFolder*>(new CFakeFolder(m_space, node));
            return S_OK;
        }
        if (IsEqualIID(iid, IID_IStream) && (attributes & SFGAO_STREAM) != 0) {
            *object = static_cast<IStream*>(new CFakeStream(m_space, m_space.Node(node)));
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    STDMETHODIMP BindToStorage(LPCITEMIDLIST list, IBindCtx* context, REFIID iid, void** object) override
    {
        return BindToObject(list, context, iid, object);
    }
    STDMETHODIMP CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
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
        const UINT32 node = m_space.Resolve(m_node, lists[0]);
        if (node == 0)
            return E_FAIL;
        *attributes &= m_space.Node(node).attributes;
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
        const UINT32 node = m_space.Resolve(m_node, list);
        if (node == 0)
            return E_FAIL;
        const std::wstring text = (flags & SHGDN_FORPARSING) != 0 && (flags & SHGDN_INFOLDER) == 0
                                      ? m_space.Parsing(node)
                                      : m_space.Node(node).name;
        const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        memcpy(copy, text.c_str(), bytes);
        name->uType = STRRET_WSTR;
        name->pOleStr = copy;
        return S_OK;
    }
    STDMETHODIMP SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST* out) override
    {
        if (out != nullptr)
            *out = nullptr;
        return E_NOTIMPL;
    }

private:
    ~CFakeFolder() override = default;

    bool FindByParsing(const wchar_t* name, std::vector<UINT32>& ids)
    {
        return FindParsingBelow(CFakeShellNamespace::kRoot, name, ids);
    }
    bool FindParsingBelow(UINT32 at, const wchar_t* name, std::vector<UINT32>& ids)
    {
        for (UINT32 child : m_space.Node(at).children) {
            ids.push_back(child);
            if (!m_space.Node(child).unparsable && _wcsicmp(m_space.Parsing(child).c_str(), name) == 0)
                return true;
            if (FindParsingBelow(child, name, ids))
                return true;
            ids.pop_back();
        }
        return false;
    }
    bool FindByNames(const wchar_t* name, std::vector<UINT32>& ids)
    {
        const std::wstring text(name);
        UINT32 at = m_node;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(L'\\', start);
            if (end == std::wstring::npos)
                end = text.size();
            const std::wstring part = text.substr(start, end - start);
            UINT32 found = 0;
            for (UINT32 child : m_space.Node(at).children) {
                if (_wcsicmp(m_space.Node(child).name.c_str(), part.c_str()) == 0)
                    found = child;
            }
            if (found == 0)
                return false;
            ids.push_back(found);
            at = found;
            start = end + 1;
        }
        return true;
    }

    UINT32 m_node;
};

inline IShellFolder* CFakeShellNamespace::CreateFolder(UINT32 id)
{
    return new CFakeFolder(*this, id);
}

// Puts the namespace's desktop behind the shell source for its life.
class CFakeDesktopScope
{
public:
    explicit CFakeDesktopScope(CFakeShellNamespace& space)
    {
        s_space = &space;
        m_previous = SetShellDesktopGetter(&GetDesktop);
    }
    ~CFakeDesktopScope()
    {
        SetShellDesktopGetter(m_previous);
        s_space = nullptr;
    }
    CFakeDesktopScope(const CFakeDesktopScope&) = delete;
    CFakeDesktopScope& operator=(const CFakeDesktopScope&) = delete;

private:
    static HRESULT GetDesktop(IShellFolder** desktop)
    {
        *desktop = s_space->CreateFolder(CFakeShellNamespace::kRoot);
        return S_OK;
    }

    static inline CFakeShellNamespace* s_space = nullptr;
    ShellDesktopGetter m_previous = nullptr;
};

} // namespace test
