#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/modified/ModifiedImageItemContainer.h"
#include "browser/open/OpenSession.h"
#include "services/model/WorkerInterfaces.h"

#include <memory>
#include <vector>

struct IDataObject;
class IServiceManager;

// The model of the image browser as far as the program's start and exit need
// it: the browsed item list (empty until the browser fills it), the observer
// registrations, the lock count held by modal sessions, the open flag, the
// open session of the current browse and the thumbnail cache folder. Services and the viewer reach it through
// IImageController, whose slots keep their order.
//
// Threading: made, initialised, used, uninitialised and deleted on the
// window thread.
class CModifiedImageItem;

class CImageController : public IImageController
{
public:
    CImageController();
    virtual ~CImageController();

    CImageController(const CImageController&) = delete;
    CImageController& operator=(const CImageController&) = delete;

    // IKnown: answers IKnown and IImageController with itself; Release does
    // nothing, the application owns its controller.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    // IImageController.
    int GetCount() override;
    CImageItem* GetItem(int position) override;
    IImage* GetImage(int position) override;
    // -1 for null or an observer already registered.
    int Subscribe(CImageControllerObserver* observer) override;
    // -1 for an observer that is not registered.
    int Unsubscribe(CImageControllerObserver* observer) override;
    // Starts the controller's parts; a second call without Uninitialize
    // answers 0 and changes nothing.
    int Initialize() override;
    // Closes an open browse first; 0.
    int Uninitialize() override;
    HWND GetOwnerWindow() override { return nullptr; }

    // Appends an item the controller takes over; false for null.
    bool AddItem(CImageItem* item);
    void RemoveAllItems();

    // Held while indexes of the items are collected, so that new search
    // results wait instead of moving the items.
    void HoldSearchMerge() { ++m_searchMergeHolds; }
    // 0 when the count was already 0, else 1.
    int ReleaseSearchMerge();
    bool IsSearchMergeHeld() const { return m_searchMergeHolds > 0; }

    // Forgets every hold; a new browse starts without one.
    void ResetSearchMergeHold() { m_searchMergeHolds = 0; }

    bool IsInitialized() const { return m_initialized; }
    // A browse was opened and not closed since.
    bool IsOpen() const { return m_open != 0; }
    // Starts a browse of the request's sources with the filter (null for
    // none), closing the running one first (its negative answer is
    // returned). -1 when the session cannot take the request; the start
    // step's negative result otherwise. OnOpened follows a started browse.
    int Open(const COpenRequest& request, const CFilter* filter);
    // With a browse open: -1 when an observer refuses QueryClose (nothing
    // changes); otherwise the search is stopped, OnClosed goes out while the
    // items are still there, and then the items, their records and the open
    // session are cleared. Without one: the items and records are cleared
    // quietly. 0, or the stop step's negative result.
    int Close();

    // The locations, filter and item to select of the current browse. The
    // search thread reads it while the browse runs; it changes only while no
    // search runs.
    // Never null. A pointer, so that the searcher's host interface (which
    // asks for a const one) can be answered by this same operation.
    COpenSession* GetOpenSession() { return &m_openSession; }
    const COpenSession* GetOpenSession() const { return &m_openSession; }
    // The browse's location as the frame records it: false without an open
    // browse, without sources or without a location text.
    bool GetOpenLocation(CString& location) const;

    // The manager whose source providers resolve the browsed locations;
    // lent, null until set.
    void SetServiceManager(IServiceManager* manager);
    IServiceManager* GetServiceManager() const { return m_openSession.GetServiceManager(); }

    // Held while a modal dialog works on the items.
    void Lock() { ++m_lockCount; }
    // 0 when the count was already 0, else 1.
    int Unlock();
    bool IsLocked() const { return m_lockCount > 0; }

    // Copies the thumbnail cache folder; false when none is set.
    bool GetCachePath(CString& path) const;
    bool HasCachePath() const { return !m_cachePath.IsEmpty(); }
    int GetOptimizedMode() const { return m_optimizedMode; }

    int GetObserverCount() const { return static_cast<int>(m_observers.size()); }

    // The free functions of the same names over this controller; defined with
    // them in app/imagefiles (link app_imagefiles to call these).
    int WriteItemImageToFile(int index, const wchar_t* path, int transform);
    int SetItemAsWallpaper(int index, int commandStyle);

    // --- modified-image records: an item has one exactly while it
    // IsModified ---
    // The item's record, made (and the item marked modified) when it has
    // none; null for null.
    CModifiedImageItem* AddModifiedItem(CImageItem* item);
    CModifiedImageItem* GetModifiedItem(CImageItem* item) const;
    CModifiedImageItemContainer& GetModifiedItems() { return m_modifiedItems; }
    // Deletes the record and clears the mark; false for null or an item that
    // is not modified.
    bool RemoveModifiedItem(CImageItem* item);
    // The record's MarkSaved; false for null, an item loading its full image
    // or one without a record.
    bool MarkItemSaved(CImageItem* item);
    // 0 when the item is missing, loading its full image or has no record;
    // 3 when its record IsDirty; 1 when edited and saved as it is.
    int GetModificationState(int position);
    bool HasUnsavedItems() const { return m_modifiedItems.HasDirtyItems(); }

    // Held while the program itself changes the browsed files, so the
    // source monitor's events for those changes are dropped. Nested holds
    // count.
    void SuspendMonitor() { ++m_monitorSuspends; }
    // 0 when the monitor was not suspended, else 1.
    int ResumeMonitor();
    bool IsMonitorSuspended() const { return m_monitorSuspends > 0; }
    // Whether item indexes stay where they are (no search result can move
    // them); true while no search merges results.
    virtual bool IsPositionStable() { return true; }

    // Applies one change record of an operation: the item at the record's
    // index (when its address is the record's source address, if it has
    // one), else the item whose address is the source address. A removed
    // item leaves the list; otherwise its address, name, extension, size and
    // times take the record's values, and a full image or thumbnail to
    // reload is dropped. False when no item matches.
    virtual bool ApplyUpdate(IImageUpdate* update);
    // Applies the records in order, removals last and from the highest index
    // down, so earlier removals do not shift later ones.
    void ApplyUpdates(std::vector<CKnownPtr<IImageUpdate>>& updates);
    // Removes the item at position; false when there is none.
    bool RemoveItem(int position);

    // Keeps (without owning) the data object the program left on the
    // clipboard to render later; the application's controller remembers it.
    virtual void SetClipboardDataObject(IDataObject* object) {}

protected:
    // The steps of a browse that belong to the searcher: the start runs after
    // the session is filled, the stop before it is cleared. 0 or a negative
    // result; the base has no searcher.
    virtual int StartSearch() { return 0; }
    virtual int StopAndResetSearch() { return 0; }

    CString m_cachePath;
    int m_optimizedMode = 0;

private:
    // Calls tell for each registered observer in registration order until
    // it answers false.
    template <class TTell> void ForEachObserver(TTell tell);

    int m_open = 0;
    unsigned m_lockCount = 0;
    unsigned m_searchMergeHolds = 0;
    unsigned m_monitorSuspends = 0;
    std::vector<std::unique_ptr<CImageItem>> m_items;
    // Declared after the items, so that the records, which point at items,
    // go first.
    CModifiedImageItemContainer m_modifiedItems;
    bool m_initialized = false;
    std::vector<CImageControllerObserver*> m_observers;
    COpenSession m_openSession;
};
