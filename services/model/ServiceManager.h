#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ItemInterfaces.h"
#include "base/core/PersistentKey.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <cstdint>

class IPasswordProvider;
class IProgressTaskService;

// The service manager as every service and plug-in sees it: the lookups
// that answer which provider serves a URI, an extension or an operation, and
// the conveniences that do a whole job with whatever providers are
// registered. Plug-ins call it by slot, so the order is fixed. Release does
// nothing: the manager lives until the process ends.
//
// Lookups lend what they find and answer null (0 for the Has tests) when
// nothing serves. The conveniences run synchronously on the caller's thread
// and answer result codes; controllers may be null, "out" arguments receive
// objects the caller owns.
class IServiceManager : public IKnown
{
public:
    virtual int GetServiceCount() = 0;
    virtual IService* GetService(int index) = 0;

    // 1 when the matching Find operation finds a provider.
    virtual int HasSourceProvider(const wchar_t* uri) = 0;
    virtual int HasSourceProviderEx(const wchar_t* uri, int* containerKind) = 0;
    virtual int HasDataProvider(const wchar_t* uri) = 0;
    virtual int HasDecodeProvider(const wchar_t* extension) = 0;
    virtual int HasEncodeProvider(const wchar_t* extension) = 0;
    virtual int HasReservedKindProvider(const wchar_t* argument) = 0;
    virtual int HasAttributeProvider(const wchar_t* path, const wchar_t* extension) = 0;

    // The last registered enabled provider of the kind that accepts the
    // arguments.
    virtual ISourceProvider* FindSourceProvider(const wchar_t* uri) = 0;
    virtual ISourceProvider* FindSourceProviderEx(const wchar_t* uri, int* containerKind) = 0;
    virtual IDataProvider* FindDataProvider(const wchar_t* uri) = 0;
    virtual IDecodeProvider* FindDecodeProvider(const wchar_t* extension) = 0;
    virtual IEncodeProvider* FindEncodeProvider(const wchar_t* extension) = 0;
    virtual IProvider* FindReservedKindProvider(const wchar_t* argument) = 0;
    virtual IAttributeProvider* FindAttributeProvider(const wchar_t* path, const wchar_t* extension) = 0;
    virtual IStorageProvider* FindStorageProvider(const wchar_t* uri, const wchar_t* name,
                                                  const GUID* operation) = 0;
    // The first off-site viewer in list order with a non-zero score.
    virtual IOffSiteViewer* FindViewer(const wchar_t* extension) = 0;

    // -1 for a null URI, extension or out-pointer.
    virtual int LoadImage(IDataServiceController* dataController, IDecodeServiceController* decodeController,
                          const wchar_t* uri, ILocation* location, const wchar_t* extension,
                          IImageUpdate* update, IImage** image) = 0;
    // wantedSize: width and height, or null.
    virtual int LoadThumbnail(IDataServiceController* dataController,
                              IDecodeServiceController* decodeController, const wchar_t* uri,
                              ILocation* location, const wchar_t* extension, const SIZE* wantedSize,
                              IImageUpdate* update, IImage** image) = 0;
    // -1 for a null URI or out-pointer.
    virtual int ReadData(IDataServiceController* controller, const wchar_t* uri, ILocation* location,
                         IImageUpdate* update, IImageData** data) = 0;
    // source holds a frame container. metadataFlags as in
    // CEncodeServiceParam. -1 for a null source, extension or destination.
    virtual int EncodeImage(IDataServiceController* controller, IImageData* source, const wchar_t* extension,
                            uint32_t backgroundColor, uint32_t options, int metadataFlags,
                            IImageData* destination) = 0;
    // Colour, quality and metadata flag from the encoding settings.
    virtual int EncodeImageDefault(IDataServiceController* controller, IImageData* source,
                                   const wchar_t* extension, IImageData* destination) = 0;
    virtual int DecodeImageData(IDecodeServiceController* controller, IImageData* data,
                                const wchar_t* extension, const SIZE* wantedSize, uint32_t flags,
                                IImageUpdate* update, IImage** image) = 0;
    virtual int ConvertImageData(IDecodeServiceController* decodeController,
                                 IDataServiceController* encodeController, IImageData* source,
                                 const wchar_t* sourceExtension, const wchar_t* targetExtension,
                                 IImageData* destination) = 0;
    // Stores data as a new file through the storage provider of the folder.
    virtual int StoreImageData(HWND owner, const wchar_t* targetFolder, IImageData* data,
                               const wchar_t* fileName, const wchar_t* extension, const wchar_t* extraText,
                               const uint64_t* creationTime, int conflictMode, IImageUpdate* update,
                               ProgressObserver* progress) = 0;
    // The settings facade; lent.
    virtual IPersistentKeyService* GetSettings() = 0;
    // A new progress dialog service owned by the caller, or null.
    virtual IProgressTaskService* CreateProgressTaskService() = 0;
    // The joined filters of every service; 0 for a null out.
    virtual int GetOpenFilter(IString* filter) = 0;
    virtual int GetSaveFilter(IString* filter) = 0;
    virtual IPasswordProvider* GetPasswordProvider() = 0;
    // Through the main window's open handler: -1, null and 0 before the
    // main window registered it.
    virtual int OpenLocation(const wchar_t* uri) = 0;
    virtual HWND GetMainWindow() = 0;
    virtual int GetDpi() = 0;

protected:
    virtual ~IServiceManager() = default;
};
