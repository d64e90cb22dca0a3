#pragma once

#include "base/core/Platform.h"

#include "base/collections/StringHashMap.h"
#include "base/text/String.h"
#include "base/threads/ObserverTarget.h"
#include "plugins/Archive/model/ArchiveFolderObserver.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace archive {

// The kinds of node in the archive model.
enum : uint32_t
{
    kArchiveFolderVirtual = 0,
    kArchiveFolderArchive = 1,
    kArchiveFolderDirectory = 2,
};

// Node flags.
enum : uint32_t
{
    // A load task for the node is running: its children belong to that task.
    kArchiveFolderLoading = 1,
    // The node's children are complete and need no load.
    kArchiveFolderListed = 2,
};

// One node of the archive model: the virtual root, an archive file or a
// folder inside an archive. A node owns its children, kept in the order they
// were attached; destroying a node destroys its subtree and tells nobody.
// Every observer registered on a node is a CArchiveFolderObserver; a node's
// observers hear of its own changes only, never of its subtree's.
//
// Threads: everything runs on the window thread, except AttachChild, which
// the load task of an archive node calls on its worker while the node carries
// kArchiveFolderLoading (the window thread leaves such a node's children
// alone until the task has ended).
class CArchiveFolder : public CObserverTarget
{
public:
    ~CArchiveFolder() override;

    uint32_t GetKind() const noexcept { return m_kind; }
    // The node's identity: the root's title, an archive's full path, or a
    // folder's own name inside its archive.
    const CString& GetIdentity() const noexcept { return m_name; }
    CArchiveFolder* GetParent() const noexcept { return m_parent; }
    int GetChildCount() const noexcept { return static_cast<int>(m_children.size()); }
    // Null for an index out of range.
    CArchiveFolder* GetChildAt(int index) const noexcept;

    // The name shown for the node.
    virtual const CString& GetName() const;
    // The node's location: the root's name, an archive's path, or an archive
    // URI for a folder inside an archive.
    virtual CString GetFullPath() const;
    // Tells the observers the children go, destroys them, empties the name
    // index and clears kArchiveFolderListed, then tells of the change.
    // Answers 1.
    virtual int Clear();
    // True when the node's identity equals text exactly, case-sensitively.
    virtual bool IsNamed(const CString& text) const;
    // The map from a child's name to its position, for nodes that keep one.
    virtual const CStringHashMap<int>* GetNameIndex() const;

    // Appends child and makes this node its parent, without telling the
    // observers. 0 for a null child, or when memory runs out (the child is
    // then destroyed); else 1.
    int AttachChild(std::unique_ptr<CArchiveFolder> child);
    // AttachChild, then OnFolderAdded to this node's observers.
    int AddChild(std::unique_ptr<CArchiveFolder> child);
    // The position of the child named name exactly, or -1.
    int FindChild(const CString& name) const;
    // The position of child, or -1.
    int IndexOfChild(const CArchiveFolder* child) const;
    // The child named name exactly, or null.
    CArchiveFolder* GetChild(const CString& name) const;
    // Tells the child's observers, destroys the child, then tells this node's
    // observers of the change. 0 for an index out of range, with no
    // notification.
    int RemoveChildAt(int index);
    // 0 when child is not one of this node's children.
    int RemoveChild(const CArchiveFolder* child);

    void SetFlag(uint32_t mask, bool on) noexcept;
    // True when any bit of mask is set.
    bool IsFlagSet(uint32_t mask) const noexcept { return (m_flags & mask) != 0; }
    uint32_t GetFlags() const noexcept { return m_flags; }

    // Tells the observers how a load ended, then that the node changed.
    void SetLoadResult(int status);
    // The archive this node lies in (the node itself for an archive node);
    // null for the root and for a folder that hangs below no archive.
    CArchiveFolder* FindArchiveAncestor();

    // Each calls one observer operation on every observer in registration
    // order and answers 0.
    int NotifyAdded(CArchiveFolder* child);
    int NotifyRemoved();
    int NotifyChanged();
    int NotifyLoadResult(int status);
    int NotifyClearing();

protected:
    CArchiveFolder(uint32_t kind, const CString& name);

    // The editable name index; null for nodes without one.
    virtual CStringHashMap<int>* GetEditableNameIndex();

private:
    // Calls notify(observer, data, flags) for every observer in registration
    // order. False when an observer destroyed this node: the caller must then
    // return without touching it.
    template <class Function> bool Tell(Function&& notify)
    {
        return ForEachObserver([this, &notify](CObserver* observer) {
            notify(static_cast<CArchiveFolderObserver*>(observer), GetObserverData(observer),
                   GetObserverFlags(observer));
        });
    }

    // Points the name index at the last remaining child called name, or drops
    // the entry when there is none.
    void RepointNameIndex(CStringHashMap<int>& index, const CString& name);

    uint32_t m_kind;
    CString m_name;
    CArchiveFolder* m_parent = nullptr;
    std::vector<std::unique_ptr<CArchiveFolder>> m_children;
    uint32_t m_flags = 0;
};

} // namespace archive
