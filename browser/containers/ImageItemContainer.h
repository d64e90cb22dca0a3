#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/SingleObserverTarget.h"
#include "browser/containers/ImageItemArray.h"

class CImageItem;
class CRandom;

// The one observer of the browsed item list (the image controller). Results
// are ignored.
class CImageItemContainerObserver : public CObserver
{
public:
    virtual int OnCleared() = 0;
    virtual int OnItemAdded(int position) = 0;
    virtual int OnItemInserted(int position) = 0;

protected:
    ~CImageItemContainerObserver() = default;
};

// The browsed location as an ordered list of items; a position in it is the
// item's identity everywhere. It owns the items and tells its one observer
// of additions, insertions and clearing; removals, sorts and shuffles are
// reported by the controller. Bad positions and null arguments answer false
// (or -1, or null) and change nothing. Window thread; nothing locks.
class CImageItemContainer : public CSingleObserverTarget
{
public:
    CImageItemContainer() = default;
    ~CImageItemContainer() override;

    // A new registration replaces the previous one; Unsubscribe clears only
    // the registration of that same observer.
    virtual bool Subscribe(CImageItemContainerObserver* observer);
    virtual bool Unsubscribe(CImageItemContainerObserver* observer);

    int Initialize() { return 0; }
    // Appends (taking ownership), then OnItemAdded(count - 1).
    bool Add(CImageItem* item);
    // Before position (0 to the count), then OnItemInserted(position).
    bool InsertAt(int position, CImageItem* item);
    // Deletes every item, then OnCleared.
    void Clear();
    // Deletes the item without notifying.
    bool RemoveAt(int position);
    CImageItem* GetItem(int position) const { return m_items.GetAt(position); }
    int GetCount() const { return m_items.GetCount(); }
    int Find(const CImageItem* item) const;
    // The first position whose URI equals uri ignoring case; -1 for an empty
    // text or no match.
    int FindByUri(const wchar_t* uri) const;
    // The same over the last n items, from the last one backwards.
    int FindByUriInLast(const wchar_t* uri, int n) const;

    // Kind 1 shuffles; kinds 2 to 9 sort stably by their key, folders first
    // when the setting "FolderFirstSort" says so; other kinds change nothing.
    void Sort(int kind, int attribute, bool ascending);
    // The same with the folder rule given (tests, and callers that already
    // read the setting).
    void Sort(int kind, int attribute, bool ascending, bool folderFirst);
    // A fresh time-seeded generator per shuffle.
    void Shuffle();
    void Shuffle(CRandom& random);

    CImageItemArray& GetArray() { return m_items; }

private:
    CImageItemContainerObserver* Observer() const;

    CImageItemArray m_items;
};
