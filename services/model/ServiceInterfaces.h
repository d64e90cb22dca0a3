#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceGuid.h"

// Services, their providers, the enumerators and the file type: the part of
// the service model that the program and separately built plug-in libraries
// share. The libraries call each other's objects by slot, so the operation
// order of every interface below is fixed and each interface is named by its
// identity alone.
//
// Common rules:
// - One owner, no count. Release deletes the object inside the library that
//   made it; QueryInterface hands out a part of the object without counting.
//   A secondary part of an object answers and releases for the whole object.
// - A create operation hands its object to the caller. Get, find and
//   enumerate operations and the enumerators' Next lend what they hand out.
// - Texts are UTF-16 and zero-terminated. A text result stays owned by the
//   object, valid until the same operation is called on it again or it is
//   released, and is never null (an empty text means "none").
// - An operation that writes through a null out-pointer answers 0 (or -1
//   where it answers a result code) and does nothing.
// - Icons come from the library's own resources and are shared: callers pass
//   0 as the reserved argument and never destroy the handle.
//
// Every interface declares its destructor protected, so nothing outside the
// object's library deletes it directly. An interface that others derive from
// keeps it non-virtual, because g++ gives a virtual destructor two slots that
// would push the derived interface's operations off their places (see
// IKnown); the interfaces that end a chain declare it virtual after their
// operations.

class IServiceManager;
class IEnumProviders;
class IEnumFileTypes;
class IEnumExplorers;
class IEnumEditors;
class IEnumViewers;
class IEnumProcessors;
class IProvider;
class IFileType;
class IExplorer;
class IEditor;
class IViewer;
class IProcessor;
class ISourceService;
class IDataService;
class IDecodeService;
class IEncodeService;
class IMonitorService;
class IAttributeService;

inline constexpr GUID IID_IInterfaceFactory = MakeGuid("{DC4015F0-8577-46B4-95D4-44ADD44C636C}");
inline constexpr GUID IID_IService = MakeGuid("{A9E74ED1-3CD1-4B5B-A181-BC5861981980}");
inline constexpr GUID IID_IFilterStringService = MakeGuid("{D5D56F8B-836A-47E6-9904-B1EDB7260112}");
inline constexpr GUID IID_IFileTypeService = MakeGuid("{3D52C245-2E2D-455C-BCA6-C4750070E46A}");
inline constexpr GUID IID_ISettingService = MakeGuid("{6AC4441F-3B88-44B6-904A-D234582BE786}");
inline constexpr GUID IID_ITempFileService = MakeGuid("{680E557E-3D30-42CB-92B3-CD3DA7CC1A93}");
inline constexpr GUID IID_IServiceManager = MakeGuid("{32DC40EF-F857-44B3-B6FA-5ACE7C9ACA9C}");
inline constexpr GUID IID_IProvider = MakeGuid("{C12C0753-741C-4E0D-8F38-CDBF8C503533}");
inline constexpr GUID IID_ISourceProvider = MakeGuid("{5D92FB5C-98D8-4622-A8AE-598D281BE202}");
inline constexpr GUID IID_IDataProvider = MakeGuid("{464F5E90-A3DC-404D-9652-2BFD621720E3}");
inline constexpr GUID IID_IDecodeProvider = MakeGuid("{7287333F-7BE6-4016-9C5C-89F02FE2181F}");
inline constexpr GUID IID_IEncodeProvider = MakeGuid("{F8147D31-85DB-4769-B8AC-9C624CBD88FD}");
inline constexpr GUID IID_IStorageProvider = MakeGuid("{F28D848F-7AEA-479D-B798-EA8633EA667C}");
inline constexpr GUID IID_IMonitorProvider = MakeGuid("{025CB858-DA69-4A66-B0AF-60DFBBBC19B8}");
inline constexpr GUID IID_IAttributeProvider = MakeGuid("{43A2CC1D-A487-44DB-9361-47A01A041A01}");
inline constexpr GUID IID_IExplorerProvider = MakeGuid("{9BB52D02-E573-402D-AD88-0C62BA4D93BC}");
inline constexpr GUID IID_IProcessorProvider = MakeGuid("{95776B83-13DD-4FE6-82B5-09E61237FE91}");
inline constexpr GUID IID_IViewerProvider = MakeGuid("{FC961C10-F467-4373-92A6-0F710E50D24F}");
inline constexpr GUID IID_IEditorProvider = MakeGuid("{1D6036F9-0B8D-4256-A466-2B797ECA9EAB}");
inline constexpr GUID IID_IEnumProviders = MakeGuid("{729D472E-B3C0-4830-A998-B8022061DAB4}");
inline constexpr GUID IID_IEnumExplorers = MakeGuid("{E2BDC13C-E054-493E-B567-43430EFA9E9F}");
inline constexpr GUID IID_IEnumEditors = MakeGuid("{9D203368-C81B-4EEF-A5BA-0671D7B61850}");
inline constexpr GUID IID_IEnumViewers = MakeGuid("{D8C704F9-DBAC-4B33-8CAC-72231C577153}");
inline constexpr GUID IID_IEnumProcessors = MakeGuid("{487EFC49-F9E4-4037-AB89-147D5741837F}");
// The file type and its enumerator share one value: a file type answers it,
// and nothing asks an enumerator for it.
inline constexpr GUID IID_IEnumFileTypes = MakeGuid("{22EB4A94-A460-4D9E-9784-38EAB7D52DD2}");
inline constexpr GUID IID_IFileType = IID_IEnumFileTypes;
// A provider kind that the service manager files and looks up although no
// interface and no provider of it exists.
inline constexpr GUID kReservedProviderKind = MakeGuid("{DAE9A9BE-C553-4627-8955-11B0D8CEBFD9}");

// What a plug-in library's export DllGetInterfaceFactory hands out.
class IInterfaceFactory : public IKnown
{
public:
    // Creates a new object answering iid (plug-ins make only IService) and
    // hands it to the caller. A result code.
    virtual int CreateInterface(const GUID* iid, void** object) = 0;

protected:
    virtual ~IInterfaceFactory() = default;
};

// The export of a plug-in library: a negative code for a null out-pointer
// (-17), for an identity other than IKnown and IService (-7) and when memory
// runs out (-20); otherwise a new factory owned by the caller and 0.
using DllGetInterfaceFactoryFn = int (*)(const GUID* iid, IInterfaceFactory** factory);

class IService : public IKnown
{
public:
    // Keeps the manager, loads the service's settings and builds its
    // providers; 0 refuses, and the manager drops the service.
    virtual int Initialize(IServiceManager* manager) = 0;
    // The fixed key, also the service's settings section under "Services".
    virtual const wchar_t* GetKey() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual int IsEnabled() = 0;
    // Stores the flag and writes it at once as "ServiceEnabled"; 1.
    virtual int SetEnabled(int enabled) = 0;
    virtual IServiceManager* GetServiceManager() = 0;
    // Rewinds the service's own enumerator and lends it; 0 for a null
    // out-pointer or a service without providers.
    virtual int EnumProviders(IEnumProviders** providers) = 0;
    // The first provider of that kind; 0 when none. A service may search its
    // whole list from the first provider, or go on from its enumerator's
    // current position without rewinding (the Basic service walks so on
    // purpose); a caller that must see every provider rewinds first through
    // EnumProviders.
    virtual int FindProvider(const GUID* kind, IProvider** provider) = 0;
    virtual void SetLanguage(LANGID language) = 0;
    virtual void OnSettingChanged() = 0;

protected:
    virtual ~IService() = default;
};

// Secondary parts a service may carry inside the same object.

class IFilterStringService : public IKnown
{
public:
    // Pairs of description and patterns separated by "|", as the open and
    // save dialogs' filters take them.
    virtual const wchar_t* GetOpenFilter() = 0;
    virtual const wchar_t* GetSaveFilter() = 0;

protected:
    virtual ~IFilterStringService() = default;
};

class IFileTypeService : public IKnown
{
public:
    // A new enumerator over the service's file types, owned by the caller.
    virtual int EnumFileTypes(IEnumFileTypes** fileTypes) = 0;

protected:
    virtual ~IFileTypeService() = default;
};

class ISettingService : public IKnown
{
public:
    virtual int HasSettings() = 0;
    virtual int ShowSettings(HWND owner) = 0;

protected:
    virtual ~ISettingService() = default;
};

class ITempFileService : public IKnown
{
public:
    virtual int HasTempFiles() = 0;
    virtual int ClearTempFiles() = 0;

protected:
    virtual ~ITempFileService() = default;
};

// Slots 0 to 7 of every provider kind.
class IProvider : public IKnown
{
public:
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDescription() = 0;
    // The provider's own flag; a provider counts as enabled only when its
    // service is enabled too.
    virtual int IsEnabled() = 0;
    // Stores the flag and writes it at once under the provider's kind name
    // ("SourceProvider", ...) in its service's section; 1.
    virtual int SetEnabled(int enabled) = 0;
    // Writes the identity of the kind interface; 0 for a null pointer.
    virtual int GetKind(GUID* kind) = 0;
    virtual IService* GetService() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IProvider() = default;
};

// Lists the images of a location.
class ISourceProvider : public IProvider
{
public:
    virtual HICON GetIcon(int reserved, int size) = 0;
    virtual int CanSearch(const wchar_t* uri) = 0;
    // 1 when the URI names a container this provider opens; kind receives 0
    // for a folder-like location, 1 for a file that holds images.
    virtual int IsContainer(const wchar_t* uri, int* kind) = 0;
    // 1 when searching needs the user (capture, scanner, clipboard).
    virtual int IsInteractive() = 0;
    virtual int GetParentUri(const wchar_t* uri, IString* parent) = 0;
    virtual int CreateService(ISourceService** worker) = 0;
    // The location the URI stands for (shell items, shortcuts); 0 when there
    // is nothing to resolve.
    virtual int ResolveUri(const wchar_t* uri, IString* resolved) = 0;

protected:
    virtual ~ISourceProvider() = default;
};

// Reads an item's encoded bytes.
class IDataProvider : public IProvider
{
public:
    virtual int CanRead(const wchar_t* uri) = 0;
    virtual int CanReadFile(const wchar_t* path) = 0;
    virtual int CreateService(IDataService** worker) = 0;

protected:
    virtual ~IDataProvider() = default;
};

// HasCapability's questions.
enum : int
{
    // The thumbnail worker serves the extension.
    kDecodeCapabilityThumbnail = 0,
    // Input colour management applies to the extension.
    kDecodeCapabilityColorManagement = 1,
    // The decoder reads the item itself from URI and location; no data is
    // read for it.
    kDecodeCapabilityReadsItself = 2,
    // The decoder takes a whole container's data and picks the item the URI
    // names.
    kDecodeCapabilityWholeContainer = 3,
};

// Decodes bytes of given extensions (compared without the dot and without
// regard to case).
class IDecodeProvider : public IProvider
{
public:
    virtual int IsSupported(const wchar_t* extension) = 0;
    virtual int HasCapability(int capability, const wchar_t* extension) = 0;
    virtual int CreateService(IDecodeService** worker) = 0;
    // A worker that produces a reduced image quickly.
    virtual int CreateThumbnailService(IDecodeService** worker) = 0;

protected:
    virtual ~IDecodeProvider() = default;
};

class IEncodeProvider : public IProvider
{
public:
    virtual int IsSupported(const wchar_t* extension) = 0;
    virtual int CreateService(IEncodeService** worker) = 0;

protected:
    virtual ~IEncodeProvider() = default;
};

// Creates, deletes, renames, replaces and moves items. operation is one of
// the five storage identities (IID_ICreateStorageService, ...).
class IStorageProvider : public IProvider
{
public:
    virtual int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) = 0;
    virtual int SupportsOperation(const GUID* operation) = 0;
    virtual int GetStorageLevel() = 0;
    virtual int IsContainerStorage() = 0;
    // Writes the worker's part for that operation; 0 for an operation the
    // provider does not support.
    virtual int CreateService(const GUID* operation, void** worker) = 0;

protected:
    virtual ~IStorageProvider() = default;
};

// GetStartMode's answers.
enum : int
{
    kMonitorStartWithBrowse = 0,
    kMonitorStartAfterSearch = 1,
};

// Watches a location for changes.
class IMonitorProvider : public IProvider
{
public:
    virtual int CanMonitor(const wchar_t* uri) = 0;
    virtual int GetStartMode() = 0;
    virtual int CreateService(IMonitorService** worker) = 0;

protected:
    virtual ~IMonitorProvider() = default;
};

// Reads an item's metadata.
class IAttributeProvider : public IProvider
{
public:
    virtual int IsSupported(const wchar_t* path, const wchar_t* extension) = 0;
    virtual int CreateService(IAttributeService** worker) = 0;

protected:
    virtual ~IAttributeProvider() = default;
};

// The providers that offer objects rather than workers lend their own
// enumerator, made on the first call. The processor, viewer and editor
// providers rewind it on every call; the explorer providers do not.

class IExplorerProvider : public IProvider
{
public:
    virtual int EnumExplorers(IEnumExplorers** explorers) = 0;

protected:
    virtual ~IExplorerProvider() = default;
};

class IProcessorProvider : public IProvider
{
public:
    virtual int EnumProcessors(IEnumProcessors** processors) = 0;

protected:
    virtual ~IProcessorProvider() = default;
};

class IViewerProvider : public IProvider
{
public:
    virtual int EnumViewers(IEnumViewers** viewers) = 0;

protected:
    virtual ~IViewerProvider() = default;
};

class IEditorProvider : public IProvider
{
public:
    virtual int EnumEditors(IEnumEditors** editors) = 0;

protected:
    virtual ~IEditorProvider() = default;
};

// Enumerators. Next advances and lends the next element (with a null
// out-pointer it only advances); at the end it answers 0 and stays there
// until Reset rewinds to before the first element.

class IEnumProviders : public IKnown
{
public:
    virtual int Next(IProvider** provider) = 0;
    virtual void Reset() = 0;

protected:
    virtual ~IEnumProviders() = default;
};

class IEnumExplorers : public IKnown
{
public:
    virtual int Next(IExplorer** explorer) = 0;
    virtual void Reset() = 0;

protected:
    virtual ~IEnumExplorers() = default;
};

class IEnumEditors : public IKnown
{
public:
    virtual int Next(IEditor** editor) = 0;
    virtual void Reset() = 0;

protected:
    virtual ~IEnumEditors() = default;
};

class IEnumViewers : public IKnown
{
public:
    virtual int Next(IViewer** viewer) = 0;
    virtual void Reset() = 0;

protected:
    virtual ~IEnumViewers() = default;
};

class IEnumProcessors : public IKnown
{
public:
    virtual int Next(IProcessor** processor) = 0;
    virtual void Reset() = 0;

protected:
    virtual ~IEnumProcessors() = default;
};

class IEnumFileTypes : public IKnown
{
public:
    virtual int Next(IFileType** fileType) = 0;
    virtual void Reset() = 0;

protected:
    virtual ~IEnumFileTypes() = default;
};

// Flag bits of a file type.
enum : int
{
    // Bits 0 and 1 travel into the type's file-type registration record.
    kFileTypeRegistrationBits = 0x3,
    // A folder-like pseudo type ("Directory").
    kFileTypeFolder = 0x8,
};

// One file type of a service.
class IFileType : public IKnown
{
public:
    // With the leading dot (".jpg"), or a pseudo type name ("Directory").
    virtual const wchar_t* GetExtension() = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual int GetFlags() = 0;
    // The number of the type in the Basic service's table, which is also its
    // icon index (never the codecs' own numbering); -1 for pseudo types.
    virtual int GetFormatId() = 0;

protected:
    virtual ~IFileType() = default;
};
