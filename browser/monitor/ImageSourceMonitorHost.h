#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class IImageSource;
class IImageUpdate;
class IMonitorProvider;

// What the source monitor needs of the image controller: the open browse,
// the monitor suspension, the item list and the provider lookup. The
// controller implements it; everything here runs on the window thread.
class CImageSourceMonitorHost
{
public:
    virtual bool IsBrowseOpen() = 0;
    virtual bool IsMonitorSuspended() = 0;
    virtual HWND GetMonitorOwnerWindow() = 0;
    // The open browse's location; false when there is none.
    virtual bool GetMonitorLocation(CString& location) = 0;
    // The last registered enabled provider that can watch uri, or null.
    virtual IMonitorProvider* FindMonitorProvider(const wchar_t* uri) = 0;

    virtual int GetItemCount() = 0;
    // Null out of range.
    virtual const wchar_t* GetItemUri(int position) = 0;
    // Appends a new item holding source: 0 when the item took it; negative,
    // the source staying the caller's, otherwise.
    virtual int AddCreatedSource(IImageSource* source) = 0;
    // 0 when removed; -21 when a task of the item is pending; -5 when there
    // is no such item.
    virtual int RemoveMonitoredItem(int position) = 0;
    // True when the item has a task running, in which case it is marked to
    // be removed when that task completes.
    virtual bool MarkRemovalPending(int position) = 0;
    // Merges update's fields into the item at position (the update stays
    // the caller's).
    virtual int MergeUpdateAt(int position, IImageUpdate* update) = 0;

protected:
    ~CImageSourceMonitorHost() = default;
};
