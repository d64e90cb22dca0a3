#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveFolder.h"

#include "plugins/Archive/model/ArchiveFolderObserver.h"

#include <new>
#include <utility>

namespace archive {

CArchiveFolder::CArchiveFolder(uint32_t kind, const CString& name) : m_kind(kind), m_name(name) {}

// The children go first (the vector's destruction), then the name, and the
// observer registrations with the CObserverTarget base.
CArchiveFolder::~CArchiveFolder() = default;

CArchiveFolder* CArchiveFolder::GetChildAt(int index) const noexcept
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

const CString& CArchiveFolder::GetName() const
{
    return m_name;
}

CString CArchiveFolder::GetFullPath() const
{
    return m_name;
}

int CArchiveFolder::Clear()
{
    if (!Tell([](CArchiveFolderObserver* observer, void* data, int flags) {
            observer->OnFolderClearing(data, flags);
        }))
        return 1;
    // Moved out first, so an observer reached from a dying child's destructor
    // never sees a half-emptied array.
    std::vector<std::unique_ptr<CArchiveFolder>> children(std::move(m_children));
    m_children.clear();
    children.clear();
    if (CStringHashMap<int>* index = GetEditableNameIndex())
        index->RemoveAll();
    m_flags &= ~kArchiveFolderListed;
    NotifyChanged();
    return 1;
}

bool CArchiveFolder::IsNamed(const CString& text) const
{
    return m_name == text;
}

const CStringHashMap<int>* CArchiveFolder::GetNameIndex() const
{
    return nullptr;
}

CStringHashMap<int>* CArchiveFolder::GetEditableNameIndex()
{
    return nullptr;
}

int CArchiveFolder::AttachChild(std::unique_ptr<CArchiveFolder> child)
{
    if (!child)
        return 0;
    try {
        m_children.push_back(nullptr);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int position = GetChildCount() - 1;
    if (CStringHashMap<int>* index = GetEditableNameIndex()) {
        if (!index->SetAt(child->GetIdentity(), position)) {
            m_children.pop_back();
            return 0;
        }
    }
    child->m_parent = this;
    m_children.back() = std::move(child);
    return 1;
}

int CArchiveFolder::AddChild(std::unique_ptr<CArchiveFolder> child)
{
    CArchiveFolder* added = child.get();
    if (!AttachChild(std::move(child)))
        return 0;
    NotifyAdded(added);
    return 1;
}

int CArchiveFolder::FindChild(const CString& name) const
{
    if (const CStringHashMap<int>* index = GetNameIndex()) {
        int position = -1;
        if (!index->Lookup(name, position))
            return -1;
        return position;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i]->IsNamed(name))
            return static_cast<int>(i);
    }
    return -1;
}

int CArchiveFolder::IndexOfChild(const CArchiveFolder* child) const
{
    if (child == nullptr)
        return -1;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return static_cast<int>(i);
    }
    return -1;
}

CArchiveFolder* CArchiveFolder::GetChild(const CString& name) const
{
    return GetChildAt(FindChild(name));
}

void CArchiveFolder::RepointNameIndex(CStringHashMap<int>& index, const CString& name)
{
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        if (m_children[static_cast<size_t>(i)]->GetIdentity() == name) {
            index.SetAt(name, i);
            return;
        }
    }
    index.RemoveKey(name);
}

int CArchiveFolder::RemoveChildAt(int index)
{
    CArchiveFolder* child = GetChildAt(index);
    if (child == nullptr)
        return 0;
    if (!child->Tell([](CArchiveFolderObserver* observer, void* data, int flags) {
            observer->OnFolderRemoved(data, flags);
        }))
        return 1; // an observer destroyed the child, and with it this subtree's state
    // An observer of the child may have moved or removed it meanwhile.
    index = IndexOfChild(child);
    if (index < 0)
        return 1;
    const CString name = child->GetIdentity();
    std::unique_ptr<CArchiveFolder> removed = std::move(m_children[static_cast<size_t>(index)]);
    m_children.erase(m_children.begin() + index);
    if (CStringHashMap<int>* nameIndex = GetEditableNameIndex()) {
        // Later children moved down by one. A twin of the removed name keeps
        // its lookup: the index then names the last remaining twin.
        int stored = -1;
        if (nameIndex->Lookup(name, stored) && stored == index)
            RepointNameIndex(*nameIndex, name);
        for (int i = index; i < GetChildCount(); ++i) {
            const CString& laterName = m_children[static_cast<size_t>(i)]->GetIdentity();
            if (nameIndex->Lookup(laterName, stored) && stored == i + 1)
                nameIndex->SetAt(laterName, i);
        }
    }
    removed.reset();
    NotifyChanged();
    return 1;
}

int CArchiveFolder::RemoveChild(const CArchiveFolder* child)
{
    const int index = IndexOfChild(child);
    if (index < 0)
        return 0;
    return RemoveChildAt(index);
}

void CArchiveFolder::SetFlag(uint32_t mask, bool on) noexcept
{
    if (on)
        m_flags |= mask;
    else
        m_flags &= ~mask;
}

void CArchiveFolder::SetLoadResult(int status)
{
    const bool alive = Tell([status](CArchiveFolderObserver* observer, void* data, int flags) {
        observer->OnLoadResult(data, flags, status);
    });
    if (!alive)
        return;
    NotifyChanged();
}

CArchiveFolder* CArchiveFolder::FindArchiveAncestor()
{
    for (CArchiveFolder* node = this; node != nullptr; node = node->m_parent) {
        if (node->m_kind == kArchiveFolderArchive)
            return node;
        if (node->m_kind != kArchiveFolderDirectory)
            return nullptr;
    }
    return nullptr;
}

int CArchiveFolder::NotifyAdded(CArchiveFolder* child)
{
    Tell([child](CArchiveFolderObserver* observer, void* data, int flags) {
        observer->OnFolderAdded(data, flags, child);
    });
    return 0;
}

int CArchiveFolder::NotifyRemoved()
{
    Tell([](CArchiveFolderObserver* observer, void* data, int flags) {
        observer->OnFolderRemoved(data, flags);
    });
    return 0;
}

int CArchiveFolder::NotifyChanged()
{
    Tell([](CArchiveFolderObserver* observer, void* data, int flags) {
        observer->OnFolderChanged(data, flags);
    });
    return 0;
}

int CArchiveFolder::NotifyLoadResult(int status)
{
    Tell([status](CArchiveFolderObserver* observer, void* data, int flags) {
        observer->OnLoadResult(data, flags, status);
    });
    return 0;
}

int CArchiveFolder::NotifyClearing()
{
    Tell([](CArchiveFolderObserver* observer, void* data, int flags) {
        observer->OnFolderClearing(data, flags);
    });
    return 0;
}

} // namespace archive
