#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ItemInterfaces.h"

class CImageController;
class IImage;
class IServiceManager;

// The storage routines of the file operations: each fills one storage
// request for a browsed item and has the storage provider that serves the
// item's address (and the operation) execute it.
//
// The service manager they use is the program's, set once at start-up; the
// item routines take what they need of the item on the calling thread (the
// main thread, which owns the controller), so the operations copy an item's
// reference there and call the reference routines on their worker threads.

// Lent; null until set, and then every routine answers -15.
void SetOperationServiceManager(IServiceManager* manager);
IServiceManager* GetOperationServiceManager();

// What an operation needs of one item after the controller may have changed:
// its index when taken, address, name (with extension), extension, and a
// copy of its location.
struct CItemReference
{
    int index = -1;
    CString uri;
    CString name;
    CString extension;
    CKnownPtr<ILocation> location;
};
// False when there is no item or source at index.
bool TakeItemReference(CImageController* controller, int index, CItemReference& reference);

// Through the storage provider of the item that deletes: -15 when there is
// none. On success the record says the item is gone (its index, removed).
int DeleteStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, bool permanent,
                      IImageUpdate* update);
// Into folder with action as the conflict mode (3, ask, answers -6 when the
// target exists): -7 without a storage provider for the item and the folder.
// The record's index is -1 and its source address the item's.
int CopyOrMoveStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item,
                          const wchar_t* folder, bool copy, int action, IImageUpdate* update);
// Encodes image in the format extension and writes it over the item (mode 0
// of the save operation): -13 without an encoder, -15 without a storage
// provider that updates the item.
int UpdateStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, IImage* image,
                      IImageUpdate* update);
// Encodes image in the format extension and writes it as a new item named
// fileName into folder with the conflict mode: -13 without an encoder, -15
// without a storage provider that creates there.
int CreateStorageImage(IServiceManager* manager, HWND owner, IImage* image, const wchar_t* folder,
                       const wchar_t* fileName, const wchar_t* extension, const wchar_t* description,
                       int conflictMode, IImageUpdate* update);

// By controller and index, on the main thread; -1 without an item.
int DeleteItemThroughStorage(CImageController* controller, int index, HWND owner, bool permanent,
                             IImageUpdate* update);
int CopyOrMoveItemThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* folder,
                                 bool copy, int action, IImageUpdate* update);
// -15 when no storage provider of the item's address renames; the record's
// index is the item's.
int RenameItemThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* newName,
                             int flag, IImageUpdate* update);
// The item's decoded image in the format extension as fileName in
// location: -1 without a decoded image, -13 without an encoder.
int SaveItemAsThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* location,
                             const wchar_t* fileName, const wchar_t* extension, const wchar_t* description,
                             IImageUpdate* update);
