#pragma once

#include "base/core/Platform.h"

#include <vector>

class CDropTask;
class CItemDescriptor;
class IImageData;
class ILocation;

// What the program's data objects need of the layers above them: reading an
// item's data for a virtual file, deleting moved sources through their
// storage provider, telling the browse about the items that went, and the
// count of live asynchronous transfers that keeps the main window from
// closing under them. The application sets one at start-up.
class CDataObjectServices
{
public:
    // Called on a worker thread with COM initialised. 0 with *data set, or
    // a failure.
    virtual int OpenItemData(const wchar_t* path, ILocation* location, IImageData** data) = 0;
    // Window thread. 0 when the item was deleted.
    virtual int DeleteItem(const CItemDescriptor& item) = 0;
    // Window thread, after a move deleted sources: their paths.
    virtual void OnItemsDeleted(const std::vector<const CItemDescriptor*>& items) = 0;
    virtual void AddDataObject() = 0;
    virtual void ReleaseDataObject() = 0;
    // Main thread, when a drop or paste ended, in the background or not:
    // the files written and those that did not arrive, with the reason.
    virtual void OnDropFinished(const CDropTask& task) {}
    // What a drop does with a name taken in the target folder (the
    // "ConflictAction" setting, kDropConflict* of DropTask.h).
    virtual int GetConflictAction() { return 2; }

protected:
    ~CDataObjectServices() = default;
};

// Null until the application sets them; data objects then offer no data
// for virtual files and delete nothing.
void SetDataObjectServices(CDataObjectServices* services);
CDataObjectServices* GetDataObjectServices();
