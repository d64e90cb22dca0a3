#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceInterfaces.h"

#include <cstddef>
#include <cstdint>

// Workers, the controllers callers give them and the request records they
// read. A provider makes one worker per request; the caller sets its
// controller, calls its operation once on its own thread and releases it.
//
// Request records cross into separately built libraries: each begins with its
// own size in bytes and a reserved word, pointers and texts are 64 bits wide
// and reserved fields stay 0. The caller value-initialises a record (which
// sets the size), fills it, calls the worker and reads the out fields; a
// worker refuses a record that states a smaller size than its own and reads
// nothing beyond its own fields. Text fields point at the caller's texts.

class IImage;
class IImageData;
class IAttributes;
class ProgressObserver;
class CImageItem;
class CImageControllerObserver;

// The cancel function a worker registers with its controller, called with
// its context on the cancelling thread; it must only set flags.
using CancelCallback = int (*)(void* context);
// Called with (1, item count, index, context) when the user makes another
// item current while a search runs.
using PositionCallback = int (*)(int kind, int count, int index, void* context);

// The data request, read by IDataService::Execute.
struct CDataServiceParam
{
    uint32_t size = sizeof(CDataServiceParam);
    uint32_t reserved = 0;
    void* reserved2 = nullptr;
    const wchar_t* uri = nullptr;
    ILocation* location = nullptr;
    // Receives the IImageData the worker creates; the caller owns it.
    IImageData** data = nullptr;
    // What the worker learns about the item (detected format, sizes), or null.
    IImageUpdate* update = nullptr;
    // The item's last-write file time, 0 when unknown; cache readers ignore
    // older entries.
    uint64_t lastWriteTime = 0;
    // 0 and 0 for the full image.
    int32_t wantedWidth = 0;
    int32_t wantedHeight = 0;
    uint32_t flags = 0;
    uint32_t outFlags = 0;
    uint64_t reserved3 = 0;
};
static_assert(sizeof(CDataServiceParam) == 80);
static_assert(offsetof(CDataServiceParam, uri) == 16);
static_assert(offsetof(CDataServiceParam, location) == 24);
static_assert(offsetof(CDataServiceParam, data) == 32);
static_assert(offsetof(CDataServiceParam, update) == 40);
static_assert(offsetof(CDataServiceParam, lastWriteTime) == 48);
static_assert(offsetof(CDataServiceParam, wantedWidth) == 56);
static_assert(offsetof(CDataServiceParam, wantedHeight) == 60);
static_assert(offsetof(CDataServiceParam, flags) == 64);
static_assert(offsetof(CDataServiceParam, outFlags) == 68);
static_assert(offsetof(CDataServiceParam, reserved3) == 72);

// CDataServiceParam::flags.
enum : uint32_t
{
    // "EnableInputColorManagement" is on.
    kDataFlagColorManagement = 0x1,
    // A thumbnail is wanted: smaller data, such as a cached thumbnail, will do.
    kDataFlagThumbnail = 0x2,
    // The decoder takes a whole container's data (decode capability 3).
    kDataFlagWholeContainer = 0x4,
    kDataFlagsKnown = 0x7,
};

// CDataServiceParam::outFlags.
enum : uint32_t
{
    // The data is a cached thumbnail, not the item's own bytes.
    kDataOutThumbnail = 0x1,
    // The data is the whole container (only when asked with
    // kDataFlagWholeContainer).
    kDataOutWholeContainer = 0x2,
};

// The decode request, read by IDecodeService::Decode.
struct CDecodeServiceParam
{
    uint32_t size = sizeof(CDecodeServiceParam);
    uint32_t reserved = 0;
    const wchar_t* uri = nullptr;
    ILocation* location = nullptr;
    // Positioned at the start of the encoded image.
    IImageData* data = nullptr;
    // Without the dot.
    const wchar_t* extension = nullptr;
    int32_t wantedWidth = 0;
    int32_t wantedHeight = 0;
    uint32_t flags = 0;
    uint32_t reserved2 = 0;
    // A worker that answers -25 may record the format it detected here.
    IImageUpdate* update = nullptr;
    // Receives the IImage the worker creates; the caller owns it.
    IImage** image = nullptr;
};
static_assert(sizeof(CDecodeServiceParam) == 72);
static_assert(offsetof(CDecodeServiceParam, uri) == 8);
static_assert(offsetof(CDecodeServiceParam, location) == 16);
static_assert(offsetof(CDecodeServiceParam, data) == 24);
static_assert(offsetof(CDecodeServiceParam, extension) == 32);
static_assert(offsetof(CDecodeServiceParam, wantedWidth) == 40);
static_assert(offsetof(CDecodeServiceParam, wantedHeight) == 44);
static_assert(offsetof(CDecodeServiceParam, flags) == 48);
static_assert(offsetof(CDecodeServiceParam, update) == 56);
static_assert(offsetof(CDecodeServiceParam, image) == 64);

// CDecodeServiceParam::flags.
enum : uint32_t
{
    // Apply the image's embedded colour profile.
    kDecodeFlagColorManagement = 0x1,
    // Size and depth only, no pixels.
    kDecodeFlagInfoOnly = 0x2,
    // The data holds a whole container; pick the item the URI names.
    kDecodeFlagWholeContainer = 0x4,
    kDecodeFlagsKnown = 0x7,
};

// The encode request, read by IEncodeService::Encode.
struct CEncodeServiceParam
{
    uint32_t size = sizeof(CEncodeServiceParam);
    uint32_t reserved = 0;
    // The image in the image model's frame container, at its start.
    IImageData* source = nullptr;
    // The target format, without the dot.
    const wchar_t* extension = nullptr;
    // 0xAARRGGBB with alpha 0xFF: what a transparent image is flattened on.
    uint32_t backgroundColor = 0;
    // Quality 1 to 100 in the low 16 bits; the high 16 bits, when not 0, a
    // per-request format option (the encoding service's setting value + 1).
    uint32_t options = 0;
    // kEncodeOmitExif.
    int32_t metadataFlags = 0;
    uint32_t reserved2 = 0;
    // Given by the caller; the worker writes the encoded bytes into it.
    IImageData* destination = nullptr;
};
static_assert(sizeof(CEncodeServiceParam) == 48);
static_assert(offsetof(CEncodeServiceParam, source) == 8);
static_assert(offsetof(CEncodeServiceParam, extension) == 16);
static_assert(offsetof(CEncodeServiceParam, backgroundColor) == 24);
static_assert(offsetof(CEncodeServiceParam, options) == 28);
static_assert(offsetof(CEncodeServiceParam, metadataFlags) == 32);
static_assert(offsetof(CEncodeServiceParam, destination) == 40);

// CEncodeServiceParam::metadataFlags: the writer leaves the source's EXIF
// block out.
inline constexpr int32_t kEncodeOmitExif = 0x1;
inline constexpr int32_t kEncodeMetadataFlagsKnown = kEncodeOmitExif;
inline constexpr uint32_t kEncodeQualityMask = 0xFFFF;

// The metadata flag that the setting "EncodingExif" asks for: 1 (any value
// but 0) keeps the EXIF block, 0 leaves it out. Every encoding caller that
// follows the setting takes the flag from here.
constexpr int32_t EncodeMetadataFlagsFromExifSetting(int encodingExif)
{
    return encodingExif != 0 ? 0 : kEncodeOmitExif;
}

// The attribute request, read by IAttributeService::Execute.
struct CAttributeServiceParam
{
    uint32_t size = sizeof(CAttributeServiceParam);
    uint32_t reserved = 0;
    void* reserved2 = nullptr;
    const wchar_t* uri = nullptr;
    ILocation* location = nullptr;
    // Without the dot.
    const wchar_t* extension = nullptr;
    void* reserved3 = nullptr;
    // Receives the image size when the worker reads no attribute set.
    IImageUpdate* update = nullptr;
    // Receives the IAttributes the worker creates; the caller owns it.
    IAttributes** attributes = nullptr;
};
static_assert(sizeof(CAttributeServiceParam) == 64);
static_assert(offsetof(CAttributeServiceParam, uri) == 16);
static_assert(offsetof(CAttributeServiceParam, location) == 24);
static_assert(offsetof(CAttributeServiceParam, extension) == 32);
static_assert(offsetof(CAttributeServiceParam, update) == 48);
static_assert(offsetof(CAttributeServiceParam, attributes) == 56);

// Conflict modes of the storage requests: what happens when a name is taken.
enum : int32_t
{
    kConflictLeave = 0,
    kConflictOverwrite = 1,
    kConflictFreeName = 2,
};

// The create request, read by ICreateStorageService::CreateItem.
struct CCreateStorageParam
{
    uint32_t size = sizeof(CCreateStorageParam);
    uint32_t reserved = 0;
    // Owns any dialog the worker shows; may be null.
    HWND owner = nullptr;
    // A path or a location URI.
    const wchar_t* targetFolder = nullptr;
    IImageData* data = nullptr;
    // With its extension.
    const wchar_t* fileName = nullptr;
    // Null when empty; no worker of the program reads it.
    const wchar_t* extraText = nullptr;
    // The format of the data, without the dot; container storages use it.
    const wchar_t* extension = nullptr;
    // Given to the new file; may be null.
    const uint64_t* creationTime = nullptr;
    int32_t conflictMode = kConflictLeave;
    uint32_t reserved2 = 0;
    IImageUpdate* update = nullptr;
    // May be null; no worker of the program reads it.
    ProgressObserver* progress = nullptr;
};
static_assert(sizeof(CCreateStorageParam) == 88);
static_assert(offsetof(CCreateStorageParam, owner) == 8);
static_assert(offsetof(CCreateStorageParam, targetFolder) == 16);
static_assert(offsetof(CCreateStorageParam, data) == 24);
static_assert(offsetof(CCreateStorageParam, fileName) == 32);
static_assert(offsetof(CCreateStorageParam, extraText) == 40);
static_assert(offsetof(CCreateStorageParam, extension) == 48);
static_assert(offsetof(CCreateStorageParam, creationTime) == 56);
static_assert(offsetof(CCreateStorageParam, conflictMode) == 64);
static_assert(offsetof(CCreateStorageParam, update) == 72);
static_assert(offsetof(CCreateStorageParam, progress) == 80);

// The delete request, read by IDeleteStorageService::DeleteItem.
struct CDeleteStorageParam
{
    uint32_t size = sizeof(CDeleteStorageParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    const wchar_t* path = nullptr;
    // A cached-file storage takes the file's path from its
    // ICachedFileLocation.
    ILocation* location = nullptr;
    // 0 moves the item to the recycle bin, non-zero deletes it.
    int32_t permanent = 0;
    uint32_t reserved2 = 0;
    IImageUpdate* update = nullptr;
    ProgressObserver* progress = nullptr;
};
static_assert(sizeof(CDeleteStorageParam) == 56);
static_assert(offsetof(CDeleteStorageParam, owner) == 8);
static_assert(offsetof(CDeleteStorageParam, path) == 16);
static_assert(offsetof(CDeleteStorageParam, location) == 24);
static_assert(offsetof(CDeleteStorageParam, permanent) == 32);
static_assert(offsetof(CDeleteStorageParam, update) == 40);
static_assert(offsetof(CDeleteStorageParam, progress) == 48);

// The rename request, read by IRenameStorageService::RenameItem.
struct CRenameStorageParam
{
    uint32_t size = sizeof(CRenameStorageParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    const wchar_t* path = nullptr;
    ILocation* location = nullptr;
    // Without folder.
    const wchar_t* newFileName = nullptr;
    int32_t conflictMode = kConflictLeave;
    uint32_t reserved2 = 0;
    IImageUpdate* update = nullptr;
};
static_assert(sizeof(CRenameStorageParam) == 56);
static_assert(offsetof(CRenameStorageParam, owner) == 8);
static_assert(offsetof(CRenameStorageParam, path) == 16);
static_assert(offsetof(CRenameStorageParam, location) == 24);
static_assert(offsetof(CRenameStorageParam, newFileName) == 32);
static_assert(offsetof(CRenameStorageParam, conflictMode) == 40);
static_assert(offsetof(CRenameStorageParam, update) == 48);

// The update request, read by IUpdateStorageService::UpdateItem.
struct CUpdateStorageParam
{
    uint32_t size = sizeof(CUpdateStorageParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    const wchar_t* path = nullptr;
    ILocation* location = nullptr;
    // The new encoded bytes.
    IImageData* data = nullptr;
    // The format of the data, without the dot.
    const wchar_t* extension = nullptr;
    // Null keeps the name.
    const wchar_t* newFileName = nullptr;
    void* reserved2 = nullptr;
    // Non-zero writes beside the old item instead of replacing it.
    int32_t keepExisting = 0;
    int32_t conflictMode = kConflictLeave;
    void* reserved3 = nullptr;
    IImageUpdate* update = nullptr;
    ProgressObserver* progress = nullptr;
};
static_assert(sizeof(CUpdateStorageParam) == 96);
static_assert(offsetof(CUpdateStorageParam, owner) == 8);
static_assert(offsetof(CUpdateStorageParam, path) == 16);
static_assert(offsetof(CUpdateStorageParam, location) == 24);
static_assert(offsetof(CUpdateStorageParam, data) == 32);
static_assert(offsetof(CUpdateStorageParam, extension) == 40);
static_assert(offsetof(CUpdateStorageParam, newFileName) == 48);
static_assert(offsetof(CUpdateStorageParam, keepExisting) == 64);
static_assert(offsetof(CUpdateStorageParam, conflictMode) == 68);
static_assert(offsetof(CUpdateStorageParam, update) == 80);
static_assert(offsetof(CUpdateStorageParam, progress) == 88);

// The move or copy request, read by IMoveStorageService::MoveItem.
struct CMoveStorageParam
{
    uint32_t size = sizeof(CMoveStorageParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    const wchar_t* sourcePath = nullptr;
    ILocation* location = nullptr;
    const wchar_t* targetFolder = nullptr;
    // Null keeps the name.
    const wchar_t* newFileName = nullptr;
    // Non-zero copies, 0 moves.
    int32_t copy = 0;
    int32_t conflictMode = kConflictLeave;
    void* reserved2 = nullptr;
    IImageUpdate* update = nullptr;
    ProgressObserver* progress = nullptr;
};
static_assert(sizeof(CMoveStorageParam) == 80);
static_assert(offsetof(CMoveStorageParam, owner) == 8);
static_assert(offsetof(CMoveStorageParam, sourcePath) == 16);
static_assert(offsetof(CMoveStorageParam, location) == 24);
static_assert(offsetof(CMoveStorageParam, targetFolder) == 32);
static_assert(offsetof(CMoveStorageParam, newFileName) == 40);
static_assert(offsetof(CMoveStorageParam, copy) == 48);
static_assert(offsetof(CMoveStorageParam, conflictMode) == 52);
static_assert(offsetof(CMoveStorageParam, update) == 64);
static_assert(offsetof(CMoveStorageParam, progress) == 72);

// Controllers: the caller's side of a worker's request. The caller keeps a
// controller alive until it has released the worker.

inline constexpr GUID IID_IController = MakeGuid("{04A43241-07A5-4305-BD7A-9449B8490E64}");
inline constexpr GUID IID_IInteractiveController = MakeGuid("{E8E5AB26-C315-4F08-AA28-B3787AC9B803}");
inline constexpr GUID IID_IDataServiceController = MakeGuid("{63A79E2D-DB51-48B0-939E-49AEA9ABEF7B}");
inline constexpr GUID IID_IDecodeServiceController = MakeGuid("{3690386D-57AD-4327-969B-3A55BDE2B93B}");
inline constexpr GUID IID_ISourceServiceController = MakeGuid("{B86BCF31-3DD3-44E2-B1B5-C29E994CB5F0}");
inline constexpr GUID IID_IMonitorServiceController = MakeGuid("{68D0A4FF-5AD3-4DDB-8697-17E6505A6EDA}");
inline constexpr GUID IID_IImageController = MakeGuid("{94EFD92C-A0B3-43DB-AA9A-481D031D5506}");

class IController : public IKnown
{
public:
    // 1 when the worker is to stop; it then answers -3.
    virtual int IsCancelled() = 0;
    // Registers callback(context) for the moment the work is cancelled; a
    // null callback removes the registration. A worker keeps one registered
    // while a long call (a codec) runs and removes it afterwards.
    virtual int SetCancelCallback(CancelCallback callback, void* context) = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IController() = default;
};

class IInteractiveController : public IController
{
public:
    // 1 when the worker must not show any dialog; it then proceeds as if the
    // user had cancelled the question.
    virtual int IsSilent() = 0;
    virtual HWND GetOwnerWindow() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IInteractiveController() = default;
};

class IDataServiceController : public IInteractiveController
{
protected:
    virtual ~IDataServiceController() = default;
};

class IDecodeServiceController : public IInteractiveController
{
protected:
    virtual ~IDecodeServiceController() = default;
};

// Receives what a search finds. Both add operations answer -1 and leave the
// source to the caller when it is null or its GetUri or GetFormat gives null;
// otherwise the controller takes the source (0), releases a source that fails
// the browse's filter itself (0), or answers a negative code and leaves the
// source to the caller.
class ISourceServiceController : public IInteractiveController
{
public:
    // Before the items found so far.
    virtual int InsertItem(IImageSource* source) = 0;
    // After them; what every built-in source calls.
    virtual int AddItem(IImageSource* source) = 0;
    virtual int SetPositionCallback(PositionCallback callback, void* context) = 0;

protected:
    virtual ~ISourceServiceController() = default;
};

// Receives what a watch sees. Events are queued to the main thread: 0 when
// queued (the controller then owns what it was given), -1 otherwise.
class IMonitorServiceController : public IInteractiveController
{
public:
    virtual int ItemAdded(IImageSource* source) = 0;
    virtual int ItemRemoved(const wchar_t* uri) = 0;
    virtual int ItemChanged(const wchar_t* uri, IImageUpdate* update) = 0;

protected:
    virtual ~IMonitorServiceController() = default;
};

// The browsed item list as the image browser offers it to services and the
// viewer. Release does nothing: the browser owns its controller.
class IImageController : public IKnown
{
public:
    virtual int GetCount() = 0;
    // Lent; null outside the list.
    virtual CImageItem* GetItem(int position) = 0;
    // The item's decoded full image when it is loaded, else null; lent.
    virtual IImage* GetImage(int position) = 0;
    virtual int Subscribe(CImageControllerObserver* observer) = 0;
    virtual int Unsubscribe(CImageControllerObserver* observer) = 0;
    virtual int Initialize() = 0;
    virtual int Uninitialize() = 0;
    virtual HWND GetOwnerWindow() = 0;

protected:
    virtual ~IImageController() = default;
};

// Workers. After IKnown every worker has GetProvider (lent), SetController
// (kept, not owned) and its operation.

inline constexpr GUID IID_ISourceService = MakeGuid("{E13B9487-0F58-4495-8312-A523AE141CED}");
inline constexpr GUID IID_IDataService = MakeGuid("{2AEE9D5C-C851-4E53-956E-E00DA33A8A80}");
inline constexpr GUID IID_IDecodeService = MakeGuid("{FDBF60F7-4510-45EE-861E-C9AEA135998B}");
inline constexpr GUID IID_IEncodeService = MakeGuid("{82DDDB86-C11A-4A0A-B7F3-4794024A023A}");
inline constexpr GUID IID_IAttributeService = MakeGuid("{39982F47-BD85-4BD3-A648-802F7287CA4E}");
inline constexpr GUID IID_IMonitorService = MakeGuid("{3E2ACD46-403F-46A1-9B26-A4CE608F2904}");
// The five storage workers; also the operation identities that
// IStorageProvider takes.
inline constexpr GUID IID_ICreateStorageService = MakeGuid("{B3B08ACA-E06A-4191-A2CA-65AE1CB8A520}");
inline constexpr GUID IID_IDeleteStorageService = MakeGuid("{24BF513E-1A44-4665-B241-1839B9D8A685}");
inline constexpr GUID IID_IRenameStorageService = MakeGuid("{AB7187FA-1D9C-4555-9FB0-E6B8AA38A6CC}");
inline constexpr GUID IID_IUpdateStorageService = MakeGuid("{320FA6E4-5D16-401E-BAD1-590B1495B6C4}");
inline constexpr GUID IID_IMoveStorageService = MakeGuid("{D2B5BB2E-CB77-489E-8DCA-54CB6B6F39F2}");

class ISourceService : public IKnown
{
public:
    virtual ISourceProvider* GetProvider() = 0;
    virtual void SetController(ISourceServiceController* controller) = 0;
    // Lists the location and hands each item to the controller.
    virtual int Search(const wchar_t* uri) = 0;

protected:
    virtual ~ISourceService() = default;
};

class IDataService : public IKnown
{
public:
    virtual IDataProvider* GetProvider() = 0;
    virtual void SetController(IDataServiceController* controller) = 0;
    virtual int Execute(CDataServiceParam* param) = 0;

protected:
    virtual ~IDataService() = default;
};

class IDecodeService : public IKnown
{
public:
    virtual IDecodeProvider* GetProvider() = 0;
    virtual void SetController(IDecodeServiceController* controller) = 0;
    virtual int Decode(CDecodeServiceParam* param) = 0;

protected:
    virtual ~IDecodeService() = default;
};

class IEncodeService : public IKnown
{
public:
    virtual IEncodeProvider* GetProvider() = 0;
    virtual void SetController(IDataServiceController* controller) = 0;
    virtual int Encode(CEncodeServiceParam* param) = 0;

protected:
    virtual ~IEncodeService() = default;
};

class IAttributeService : public IKnown
{
public:
    virtual IAttributeProvider* GetProvider() = 0;
    virtual void SetController(IDataServiceController* controller) = 0;
    virtual int Execute(CAttributeServiceParam* param) = 0;

protected:
    virtual ~IAttributeService() = default;
};

// Serves one watch: Start, later Stop.
class IMonitorService : public IKnown
{
public:
    virtual IMonitorProvider* GetProvider() = 0;
    virtual void SetController(IMonitorServiceController* controller) = 0;
    virtual int Start(const wchar_t* uri) = 0;
    virtual int Stop() = 0;

protected:
    virtual ~IMonitorService() = default;
};

// The storage workers. One object may carry several of the five as parts of
// itself: QueryInterface on any part answers for the whole object and Release
// on any part deletes it. The program gives them no controller. A null
// request answers -17.

class ICreateStorageService : public IKnown
{
public:
    virtual IStorageProvider* GetProvider() = 0;
    virtual void SetController(IController* controller) = 0;
    virtual int CreateItem(CCreateStorageParam* param) = 0;

protected:
    virtual ~ICreateStorageService() = default;
};

class IDeleteStorageService : public IKnown
{
public:
    virtual IStorageProvider* GetProvider() = 0;
    virtual void SetController(IController* controller) = 0;
    virtual int DeleteItem(CDeleteStorageParam* param) = 0;

protected:
    virtual ~IDeleteStorageService() = default;
};

class IRenameStorageService : public IKnown
{
public:
    virtual IStorageProvider* GetProvider() = 0;
    virtual void SetController(IController* controller) = 0;
    virtual int RenameItem(CRenameStorageParam* param) = 0;

protected:
    virtual ~IRenameStorageService() = default;
};

class IUpdateStorageService : public IKnown
{
public:
    virtual IStorageProvider* GetProvider() = 0;
    virtual void SetController(IController* controller) = 0;
    virtual int UpdateItem(CUpdateStorageParam* param) = 0;

protected:
    virtual ~IUpdateStorageService() = default;
};

class IMoveStorageService : public IKnown
{
public:
    virtual IStorageProvider* GetProvider() = 0;
    virtual void SetController(IController* controller) = 0;
    virtual int MoveItem(CMoveStorageParam* param) = 0;

protected:
    virtual ~IMoveStorageService() = default;
};
