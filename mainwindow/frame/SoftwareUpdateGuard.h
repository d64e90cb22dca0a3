#pragma once

#include "base/core/Platform.h"

// The last step of a software update: the downloaded package is started only
// when the update service's signed component list vouches for every file of
// it. A package that does not check out is reported and nothing of it runs.

// A downloaded update as the frame sees it; the application gives one made
// over the updater's index, the kept components and the download folder.
class IDownloadedUpdate
{
public:
    // Whether the signature of the component list and the digest of every
    // downloaded file check out.
    virtual bool IsVerified() = 0;
    // Starts the updater program on the download; false when it cannot be
    // started.
    virtual bool StartUpdater(HWND owner) = 0;

protected:
    ~IDownloadedUpdate() = default;
};

// The update's message texts (the update's own string table).
constexpr UINT kUpdateDownloadFailedText = 1859;
constexpr UINT kUpdaterStartFailedText = 1860;

// Starts the updater after the package's checks pass. A null update or one
// failing them shows message 1859 and gives -1 without starting anything; an
// updater that cannot be started shows message 1860 and gives -1; 0 once it
// runs.
int StartVerifiedUpdater(HWND owner, IDownloadedUpdate* update);
