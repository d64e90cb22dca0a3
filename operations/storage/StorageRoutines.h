#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <vector>

class CImageController;
class CImageItem;
class IImage;
class IImageData;
class IServiceManager;

// The change records an operation has gathered so far, in the order of its
// steps.
using CImageUpdateList = std::vector<CKnownPtr<IImageUpdate>>;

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
// its index when taken, address, name (with extension), extension, further
// text (the source's description) and a copy of its location.
struct CItemReference
{
    int index = -1;
    CString uri;
    CString name;
    CString extension;
    CString extraText;
    CKnownPtr<ILocation> location;
};
// False when there is no item or source at index.
bool TakeItemReference(CImageController* controller, int index, CItemReference& reference);

// The address uri has after the steps the records describe: each record in
// order, and each record nested in it, that changed an address (mask bit
// kUpdateUri) from uri (compared without case) to a non-empty one moves it
// on. updates may be null.
CString MapUriThroughUpdates(const wchar_t* uri, const CImageUpdateList* updates);

// Through the storage provider of the item that deletes: -15 when there is
// none. A container storage is given the address the item has after the
// run's earlier steps (updates, may be null), since it finds its entries by
// name. On success the record says the item is gone (its index, removed).
int DeleteStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, bool permanent,
                      IImageUpdate* update, const CImageUpdateList* updates = nullptr,
                      ProgressObserver* progress = nullptr);
// The direct step of TransferItem and TransferFile, through the storage
// provider that moves between the item's place and folder (-7 without one),
// with action as the conflict mode (3, ask, answers -6 when the target
// exists). The record's index is -1 and its source address the item's.
int CopyOrMoveStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item,
                          const wchar_t* folder, bool copy, int action, IImageUpdate* update);
// Encodes image in the format extension and writes it over the item (mode 0
// of the save operation): -13 without an encoder, -15 without a storage
// provider that updates the item.
int UpdateStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, IImage* image,
                      IImageUpdate* update, ProgressObserver* progress = nullptr);
// Encodes image in the format extension and writes it as a new item named
// fileName into folder with the conflict mode: -13 without an encoder, -15
// without a storage provider that creates there.
int CreateStorageImage(IServiceManager* manager, HWND owner, IImage* image, const wchar_t* folder,
                       const wchar_t* fileName, const wchar_t* extension, const wchar_t* description,
                       int conflictMode, IImageUpdate* update);

// By controller and index, on the main thread; -1 without an item. The
// delete and the rename are DeleteItemAt and RenameItemAt without the run's
// records and progress; a copy or move of one item is TransferItemAt.
int DeleteItemThroughStorage(CImageController* controller, int index, HWND owner, bool permanent,
                             IImageUpdate* update);
int RenameItemThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* newName,
                             int flag, IImageUpdate* update);
// The item's decoded image in the format extension as fileName in
// location: -1 without a decoded image, -13 without an encoder.
int SaveItemAsThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* location,
                             const wchar_t* fileName, const wchar_t* extension, const wchar_t* description,
                             IImageUpdate* update);

// --- reading the bytes of items and paths ---

// Whether manager has a data provider for the location's own path, or for
// path.
bool HasDataProviderFor(IServiceManager* manager, const wchar_t* path, ILocation* location);
// The whole bytes at path (the location's own path when it has one) in a new
// data object the caller owns, at its start: -12 without a data provider, -16
// when the bytes end before the size the reader announced, so that no caller
// stores or replaces anything with a cut-off copy. readController (may be
// null) can cancel the read.
int ReadLocationData(IServiceManager* manager, const wchar_t* path, ILocation* location,
                     IDataServiceController* readController, IImageData** data);
// ReadLocationData for a browsed item, its address and location taken under
// the controller's data lock; -1 without an item or an address.
int ReadItemData(CImageController* controller, CImageItem* item, IDataServiceController* readController,
                 IImageData** data);

// --- copying and moving ---

// Copies or moves the file at path (with its location) into folder: first
// through the storage provider that moves between the two places; a skip
// (-4), a taken name with action 3 (-6) and a cancel (-3) are answered as
// they are. Any other failure falls back to reading the bytes, creating them
// in folder as name and, for a move, deleting the source permanently (with
// the record); the record is cleared first. The fallback needs a provider
// that creates in folder and, for a move, one that deletes the source (-15)
// and a data provider for the path (-12), all found before anything is
// touched. The source is deleted only after the whole copy was created; a
// target that is the source itself gets a new name. progress may be null.
int TransferFile(IServiceManager* manager, HWND owner, const wchar_t* path, ILocation* location,
                 const wchar_t* folder, const wchar_t* name, const wchar_t* extension,
                 const wchar_t* extraText, bool copy, int action, IImageUpdate* update,
                 ProgressObserver* progress);
// TransferFile for a taken item: the fallback names the copy after the item
// with its extension text as extension, and a moved item's record holds its
// index. updates (may be null) are the run's records for the delete.
int TransferItem(IServiceManager* manager, HWND owner, const CItemReference& item, const wchar_t* folder,
                 bool copy, int action, IImageUpdate* update, ProgressObserver* progress,
                 const CImageUpdateList* updates = nullptr);
// TransferItem for the browsed item at index, through the operations'
// service manager: -1 without an item.
int TransferItemAt(CImageController* controller, int index, HWND owner, const wchar_t* folder, bool copy,
                   int action, IImageUpdate* update, ProgressObserver* progress,
                   const CImageUpdateList* updates = nullptr);

// --- by index, through the operations' service manager, on the main thread:
// -1 for a negative index, a missing item or an item without an address ---

// The item's decoded image encoded for extension (-1 without one, -13
// without an encoder) and created in folder as name; the record's index is
// -1, the created item being new.
int CreateItemCopy(CImageController* controller, int index, HWND owner, const wchar_t* folder,
                   const wchar_t* name, const wchar_t* extension, const wchar_t* extraText, int action,
                   IImageUpdate* update, ProgressObserver* progress);
// CreateItemCopy with the further text of the item's source.
int CreateItemCopyAt(CImageController* controller, int index, HWND owner, const wchar_t* folder,
                     const wchar_t* name, const wchar_t* extension, int action, IImageUpdate* update,
                     ProgressObserver* progress);
// DeleteStorageItem for the item; on success the item's modified-image
// record goes too.
int DeleteItemAt(CImageController* controller, int index, HWND owner, bool permanent, IImageUpdate* update,
                 const CImageUpdateList* updates, ProgressObserver* progress);
// -15 when no storage provider of the item's address renames; on success
// the record's index is the item's.
int RenameItemAt(CImageController* controller, int index, HWND owner, const wchar_t* newName, int action,
                 IImageUpdate* update);
// Writes the item's decoded image, encoded for its extension text, over its
// file (conflict action 1); on success the modified-image record is marked
// saved and the record's index is the item's.
int UpdateItemAt(CImageController* controller, int index, IImageUpdate* update, ProgressObserver* progress);
// UpdateItemAt for an item of the controller; -1 when it is not one or has no
// decoded image.
int UpdateItem(CImageController* controller, CImageItem* item, IImageUpdate* update,
               ProgressObserver* progress);
// As UpdateItemAt with the caller's encoded data (read from its start) and
// request values: extension the data's format, newName (null keeps the
// name), keepOriginal writes beside the file. -1 without data.
int UpdateItemData(CImageController* controller, int index, HWND owner, IImageData* data,
                   const wchar_t* extension, const wchar_t* newName, bool keepOriginal, int action,
                   IImageUpdate* update, ProgressObserver* progress);
