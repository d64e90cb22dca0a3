#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <memory>

class IDownloadedUpdate;

// What the frame sees of one announced update. The updater, its dialog and
// the download lie above the main window; the application gives the frame
// this view over the updater's record.
//
// Threading: main thread only, like the frame.
class IFrameUpdateOffer
{
public:
    virtual ~IFrameUpdateOffer() = default;

    // Collects the components that are new or newer than the installed
    // ones; false when there are none.
    virtual bool CollectComponents() = 0;
    // Writes "UpdateShown" with the current UTC time.
    virtual void MarkShown() = 0;
    // The update dialog, modal and owned by owner: 1 to go on, anything
    // else when the user declined.
    virtual int RunDialog(HWND owner) = 0;
    // The components the user kept after the dialog.
    virtual int GetKeptCount() = 0;
    // Downloads the kept components in the progress dialog ("Software
    // Update"): 0 with the download in *update (lent, living as long as
    // the offer), -3 when the user cancelled, another negative result when
    // it failed.
    virtual int Download(HWND owner, IDownloadedUpdate** update) = 0;
    // Writes the record's first text as "Updated", so the same update is
    // not announced again.
    virtual void MarkUpdated() = 0;
};

// The frame's way to the software updater.
class IFrameUpdates
{
public:
    // Asks the update service now: 0 with the offer, negative when there
    // is no updater or the question failed.
    virtual int FetchUpdate(std::unique_ptr<IFrameUpdateOffer>& offer) = 0;
    // Why the last FetchUpdate refused the update list it was given (an
    // old, expired or wrongly signed list), for the user; empty when it was
    // not refused.
    virtual CString GetLastRefusal() const { return CString(); }
    // Wakes a running updater's thread so that it takes changed settings
    // (the background picture) now instead of at its next interval.
    virtual void WakeUpdater() {}

protected:
    ~IFrameUpdates() = default;
};
