#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

#include <cstdint>

// Storage requests built for the callers of the service model: the provider
// that serves the place and the kind of operation is looked up, makes its
// worker, the worker executes the one request and is released again, all
// within the call on the caller's thread.

// Has provider make the worker of kind (one of the five storage identities),
// executes request (the record of that kind) and releases the worker. -1 for
// a kind that is not a storage operation, -18 when no worker is made;
// negative results of the worker are passed on, others become 0.
int ExecuteStorageRequest(IStorageProvider* provider, const GUID& kind, void* request);

// Writes data as a new item named name (with its extension) into
// targetFolder through the storage provider that creates there: -15 when
// none does. extension is the data's format without the dot, extraText may
// be null; creationTime, update and progress are optional. The data is read
// from its current position, so callers rewind it first.
int CreateStorageItem(IServiceManager* manager, HWND owner, const wchar_t* targetFolder, IImageData* data,
                      const wchar_t* name, const wchar_t* extension, const wchar_t* extraText,
                      const uint64_t* creationTime, int conflictMode, IImageUpdate* update,
                      ProgressObserver* progress);
