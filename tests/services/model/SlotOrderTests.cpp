// Separately built libraries call each other's objects by table slot, so a
// moved, added or dropped operation (or a destructor that takes two slots in
// the middle of a chain) breaks every plug-in silently. These tables pin the
// slot of each operation as the interfaces promise it.
#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

#include "services/support/VirtualSlot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SlotCase
{
    const char* name;
    int slot;
    int expected;
};

#define SLOT(Interface, Member, expected)                                                                    \
    {                                                                                                        \
#Interface "::" #Member, test::VirtualSlot(&Interface::Member), expected                             \
    }

void ExpectSlots(const std::vector<SlotCase>& cases)
{
    for (const SlotCase& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}

TEST(SlotOrder, ServicesAndTheirPartsKeepTheirSlots)
{
    ExpectSlots({
        SLOT(IInterfaceFactory, QueryInterface, 0),
        SLOT(IInterfaceFactory, Release, 1),
        SLOT(IInterfaceFactory, CreateInterface, 2),
        SLOT(IService, Initialize, 2),
        SLOT(IService, GetKey, 3),
        SLOT(IService, GetName, 4),
        SLOT(IService, GetDescription, 5),
        SLOT(IService, IsEnabled, 6),
        SLOT(IService, SetEnabled, 7),
        SLOT(IService, GetServiceManager, 8),
        SLOT(IService, EnumProviders, 9),
        SLOT(IService, FindProvider, 10),
        SLOT(IService, SetLanguage, 11),
        SLOT(IService, OnSettingChanged, 12),
        SLOT(IFilterStringService, GetOpenFilter, 2),
        SLOT(IFilterStringService, GetSaveFilter, 3),
        SLOT(IFileTypeService, EnumFileTypes, 2),
        SLOT(ISettingService, HasSettings, 2),
        SLOT(ISettingService, ShowSettings, 3),
        SLOT(ITempFileService, HasTempFiles, 2),
        SLOT(ITempFileService, ClearTempFiles, 3),
    });
}

TEST(SlotOrder, EveryProviderKindContinuesAfterTheCommonSlots)
{
    ExpectSlots({
        SLOT(IProvider, GetName, 2),
        SLOT(IProvider, GetDescription, 3),
        SLOT(IProvider, IsEnabled, 4),
        SLOT(IProvider, SetEnabled, 5),
        SLOT(IProvider, GetKind, 6),
        SLOT(IProvider, GetService, 7),
        SLOT(ISourceProvider, GetIcon, 8),
        SLOT(ISourceProvider, CanSearch, 9),
        SLOT(ISourceProvider, IsContainer, 10),
        SLOT(ISourceProvider, IsInteractive, 11),
        SLOT(ISourceProvider, GetParentUri, 12),
        SLOT(ISourceProvider, CreateService, 13),
        SLOT(ISourceProvider, ResolveUri, 14),
        SLOT(IDataProvider, CanRead, 8),
        SLOT(IDataProvider, CanReadFile, 9),
        SLOT(IDataProvider, CreateService, 10),
        SLOT(IDecodeProvider, IsSupported, 8),
        SLOT(IDecodeProvider, HasCapability, 9),
        SLOT(IDecodeProvider, CreateService, 10),
        SLOT(IDecodeProvider, CreateThumbnailService, 11),
        SLOT(IEncodeProvider, IsSupported, 8),
        SLOT(IEncodeProvider, CreateService, 9),
        SLOT(IStorageProvider, CanStore, 8),
        SLOT(IStorageProvider, SupportsOperation, 9),
        SLOT(IStorageProvider, GetStorageLevel, 10),
        SLOT(IStorageProvider, IsContainerStorage, 11),
        SLOT(IStorageProvider, CreateService, 12),
        SLOT(IMonitorProvider, CanMonitor, 8),
        SLOT(IMonitorProvider, GetStartMode, 9),
        SLOT(IMonitorProvider, CreateService, 10),
        SLOT(IAttributeProvider, IsSupported, 8),
        SLOT(IAttributeProvider, CreateService, 9),
        SLOT(IExplorerProvider, EnumExplorers, 8),
        SLOT(IProcessorProvider, EnumProcessors, 8),
        SLOT(IViewerProvider, EnumViewers, 8),
        SLOT(IEditorProvider, EnumEditors, 8),
    });
}

TEST(SlotOrder, EnumeratorsAndFileTypesKeepTheirSlots)
{
    ExpectSlots({
        SLOT(IEnumProviders, Next, 2),
        SLOT(IEnumProviders, Reset, 3),
        SLOT(IEnumExplorers, Next, 2),
        SLOT(IEnumExplorers, Reset, 3),
        SLOT(IEnumEditors, Next, 2),
        SLOT(IEnumEditors, Reset, 3),
        SLOT(IEnumViewers, Next, 2),
        SLOT(IEnumViewers, Reset, 3),
        SLOT(IEnumProcessors, Next, 2),
        SLOT(IEnumProcessors, Reset, 3),
        SLOT(IEnumFileTypes, Next, 2),
        SLOT(IEnumFileTypes, Reset, 3),
        SLOT(IFileType, GetExtension, 2),
        SLOT(IFileType, GetDescription, 3),
        SLOT(IFileType, GetFlags, 4),
        SLOT(IFileType, GetFormatId, 5),
    });
}

TEST(SlotOrder, TheServiceManagerKeepsEverySlot)
{
    ExpectSlots({
        SLOT(IServiceManager, GetServiceCount, 2),
        SLOT(IServiceManager, GetService, 3),
        SLOT(IServiceManager, HasSourceProvider, 4),
        SLOT(IServiceManager, HasSourceProviderEx, 5),
        SLOT(IServiceManager, HasDataProvider, 6),
        SLOT(IServiceManager, HasDecodeProvider, 7),
        SLOT(IServiceManager, HasEncodeProvider, 8),
        SLOT(IServiceManager, HasReservedKindProvider, 9),
        SLOT(IServiceManager, HasAttributeProvider, 10),
        SLOT(IServiceManager, FindSourceProvider, 11),
        SLOT(IServiceManager, FindSourceProviderEx, 12),
        SLOT(IServiceManager, FindDataProvider, 13),
        SLOT(IServiceManager, FindDecodeProvider, 14),
        SLOT(IServiceManager, FindEncodeProvider, 15),
        SLOT(IServiceManager, FindReservedKindProvider, 16),
        SLOT(IServiceManager, FindAttributeProvider, 17),
        SLOT(IServiceManager, FindStorageProvider, 18),
        SLOT(IServiceManager, FindViewer, 19),
        SLOT(IServiceManager, LoadImage, 20),
        SLOT(IServiceManager, LoadThumbnail, 21),
        SLOT(IServiceManager, ReadData, 22),
        SLOT(IServiceManager, EncodeImage, 23),
        SLOT(IServiceManager, EncodeImageDefault, 24),
        SLOT(IServiceManager, DecodeImageData, 25),
        SLOT(IServiceManager, ConvertImageData, 26),
        SLOT(IServiceManager, StoreImageData, 27),
        SLOT(IServiceManager, GetSettings, 28),
        SLOT(IServiceManager, CreateProgressTaskService, 29),
        SLOT(IServiceManager, GetOpenFilter, 30),
        SLOT(IServiceManager, GetSaveFilter, 31),
        SLOT(IServiceManager, GetPasswordProvider, 32),
        SLOT(IServiceManager, OpenLocation, 33),
        SLOT(IServiceManager, GetMainWindow, 34),
        SLOT(IServiceManager, GetDpi, 35),
    });
}

TEST(SlotOrder, ItemsLocationsAndUpdatesKeepTheirSlots)
{
    ExpectSlots({
        SLOT(ILocation, Clone, 2),
        SLOT(ILocation, GetText3, 3),
        SLOT(ILocation, GetValue4, 4),
        SLOT(ILocation, GetText5, 5),
        SLOT(ICachedFileLocation, GetPath, 6),
        SLOT(ICachedFileLocation, SetPath, 7),
        SLOT(IImageSource, GetProvider, 2),
        SLOT(IImageSource, SetUri, 5),
        SLOT(IImageSource, SetLocation, 7),
        SLOT(IImageSource, SetName, 9),
        SLOT(IImageSource, SetWidth, 15),
        SLOT(IImageSource, SetFileSize, 19),
        SLOT(IImageSource, SetCreatedTime, 23),
        SLOT(IImageSource, Reserved24, 24),
        SLOT(IImageSource, GetParentUri, 25),
        SLOT(IImageSource, SetItemFlags, 27),
        SLOT(IImageSource, RevealInShell, 28),
        SLOT(IImageSource, CopyUriTo, 29),
        SLOT(IImageSource, SetAttributes, 31),
        SLOT(IImageSource, SetDescription, 33),
        SLOT(IImageSource, SetDecryptedName, 35),
        SLOT(IImageSource, GetFrameCount, 36),
        SLOT(IImageSource, SetFrameCount, 37),
        SLOT(IImageUpdate, GetMask, 2),
        SLOT(IImageUpdate, SetMask, 3),
        SLOT(IImageUpdate, SetIndex, 5),
        SLOT(IImageUpdate, SetSourceUri, 7),
        SLOT(IImageUpdate, SetLocation, 11),
        SLOT(IImageUpdate, SetExtension, 17),
        SLOT(IImageUpdate, GetImageSize, 18),
        SLOT(IImageUpdate, SetCreatedTime, 25),
        SLOT(IImageUpdate, GetText7, 28),
        SLOT(IImageUpdate, GetItemFlags, 30),
        SLOT(IImageUpdate, SetItemFlags, 31),
        SLOT(IImageUpdate, CopyFrom, 32),
        SLOT(IImageUpdate, Merge, 33),
        SLOT(IImageUpdate, GetNested, 34),
        SLOT(IImageUpdate, SetNested, 35),
        SLOT(IImageUpdate, Clone, 36),
        SLOT(IImageUpdate, GetFrameCount, 37),
        SLOT(IImageUpdate, SetFrameCount, 38),
    });
}

TEST(SlotOrder, WorkersAndControllersKeepTheirSlots)
{
    ExpectSlots({
        SLOT(ISourceService, GetProvider, 2),
        SLOT(ISourceService, SetController, 3),
        SLOT(ISourceService, Search, 4),
        SLOT(IDataService, Execute, 4),
        SLOT(IDecodeService, Decode, 4),
        SLOT(IEncodeService, Encode, 4),
        SLOT(IAttributeService, Execute, 4),
        SLOT(IMonitorService, Start, 4),
        SLOT(IMonitorService, Stop, 5),
        SLOT(ICreateStorageService, CreateItem, 4),
        SLOT(IDeleteStorageService, DeleteItem, 4),
        SLOT(IRenameStorageService, RenameItem, 4),
        SLOT(IUpdateStorageService, UpdateItem, 4),
        SLOT(IMoveStorageService, MoveItem, 4),
        SLOT(IController, IsCancelled, 2),
        SLOT(IController, SetCancelCallback, 3),
        SLOT(IInteractiveController, IsSilent, 4),
        SLOT(IInteractiveController, GetOwnerWindow, 5),
        SLOT(ISourceServiceController, InsertItem, 6),
        SLOT(ISourceServiceController, AddItem, 7),
        SLOT(ISourceServiceController, SetPositionCallback, 8),
        SLOT(IMonitorServiceController, ItemAdded, 6),
        SLOT(IMonitorServiceController, ItemRemoved, 7),
        SLOT(IMonitorServiceController, ItemChanged, 8),
        SLOT(IImageController, GetCount, 2),
        SLOT(IImageController, GetItem, 3),
        SLOT(IImageController, GetImage, 4),
        SLOT(IImageController, Subscribe, 5),
        SLOT(IImageController, Unsubscribe, 6),
        SLOT(IImageController, Initialize, 7),
        SLOT(IImageController, Uninitialize, 8),
        SLOT(IImageController, GetOwnerWindow, 9),
        SLOT(IWindowController, GetPlacement, 4),
        SLOT(IWindowController, HideMainWindow, 5),
        SLOT(IWindowController, ShowMainWindow, 6),
        SLOT(IWindowController, Reserved7, 7),
    });
}

TEST(SlotOrder, ExplorersEditorsViewersAndProcessorsKeepTheirSlots)
{
    ExpectSlots({
        SLOT(IExplorer, GetKey, 2),
        SLOT(IExplorer, GetProvider, 8),
        SLOT(IOffSiteExplorer, OpensDialog, 9),
        SLOT(IOpenExplorer, CreatesNew, 10),
        SLOT(IOpenExplorer, CreateService, 11),
        SLOT(IStorageFolderExplorer, CreateService, 10),
        SLOT(IStorageFileExplorer, CreateService, 10),
        SLOT(IContextMenuExplorer, UsesSelection, 10),
        SLOT(IContextMenuExplorer, IsApplicable, 12),
        SLOT(IContextMenuExplorer, CreateService, 13),
        SLOT(IOpenExplorerService, Run, 3),
        SLOT(IContextMenuExplorerService, Run, 3),
        SLOT(IOnSiteExplorer, GetTitle, 9),
        SLOT(IOnSiteExplorer, CreateService, 11),
        SLOT(IOnSiteExplorerService, Create, 3),
        SLOT(IOnSiteExplorerService, OpenSelection, 8),
        SLOT(IOnSiteExplorerService, Rename, 18),
        SLOT(IOnSiteExplorerService, GetSelectedUri, 20),
        SLOT(IOnSiteExplorerService, SetOption, 24),
        SLOT(IExplorerSite, GetTitle, 2),
        SLOT(IExplorerSite, DropData, 9),
        SLOT(IExplorerSite, PasteTo, 10),
        SLOT(IEditor, GetCommandStyle, 5),
        SLOT(IEditor, CanEditUri, 9),
        SLOT(IEditor, CreateService, 11),
        SLOT(IEditorService, SetController, 4),
        SLOT(IEditorService, Open, 5),
        SLOT(IViewer, GetProvider, 4),
        SLOT(IViewHandler, Accepts, 5),
        SLOT(IViewHandler, CreateService, 7),
        SLOT(IViewHandlerService, Open, 4),
        SLOT(IViewHandlerService, Draw, 6),
        SLOT(IViewHandlerServiceController, GetFrameRect, 4),
        SLOT(IViewHandlerServiceController, OnPlaybackEnded, 7),
        SLOT(IOffSiteViewer, GetIcon, 5),
        SLOT(IOffSiteViewer, CanViewLocation, 10),
        SLOT(IOffSiteViewer, CreateService, 11),
        SLOT(IOffSiteViewerService, SetController, 4),
        SLOT(IOffSiteViewerService, View, 5),
        SLOT(IOffSiteViewerService, Reserved6, 6),
        SLOT(IOnSiteViewer, GetKey, 5),
        SLOT(IOnSiteViewer, CreateService, 10),
        SLOT(IOnSiteViewerService, Create, 4),
        SLOT(IOnSiteViewerService, GetImageData, 12),
        SLOT(IOnSiteViewerService, RunCommand, 16),
        SLOT(IOnSiteViewerSite, GetSettingsPrefix, 2),
        SLOT(IOnSiteViewerSite, GetParentWindow, 3),
        SLOT(IOnSiteViewerSite, ShowStatusText, 4),
        SLOT(IProcessor, GetCategory, 4),
        SLOT(IProcessor, CreateService, 10),
        SLOT(IProcessorService, ShowOptions, 3),
        SLOT(IProcessorService, Apply, 6),
    });
}

TEST(Identities, AreDistinctExceptTheFileTypePair)
{
    const GUID* identities[] = {
        &IID_IKnown,
        &IID_IInterfaceFactory,
        &IID_IService,
        &IID_IFilterStringService,
        &IID_IFileTypeService,
        &IID_ISettingService,
        &IID_ITempFileService,
        &IID_IServiceManager,
        &IID_IProvider,
        &IID_ISourceProvider,
        &IID_IDataProvider,
        &IID_IDecodeProvider,
        &IID_IEncodeProvider,
        &IID_IStorageProvider,
        &IID_IMonitorProvider,
        &IID_IAttributeProvider,
        &IID_IExplorerProvider,
        &IID_IProcessorProvider,
        &IID_IViewerProvider,
        &IID_IEditorProvider,
        &IID_IEnumProviders,
        &IID_IEnumExplorers,
        &IID_IEnumEditors,
        &IID_IEnumViewers,
        &IID_IEnumProcessors,
        &IID_IEnumFileTypes,
        &kReservedProviderKind,
        &IID_IImageSource,
        &IID_ILocation,
        &IID_ICachedFileLocation,
        &IID_IImageUpdate,
        &IID_IController,
        &IID_IInteractiveController,
        &IID_IDataServiceController,
        &IID_IDecodeServiceController,
        &IID_ISourceServiceController,
        &IID_IMonitorServiceController,
        &IID_IImageController,
        &IID_ISourceService,
        &IID_IDataService,
        &IID_IDecodeService,
        &IID_IEncodeService,
        &IID_IAttributeService,
        &IID_IMonitorService,
        &IID_ICreateStorageService,
        &IID_IDeleteStorageService,
        &IID_IRenameStorageService,
        &IID_IUpdateStorageService,
        &IID_IMoveStorageService,
        &IID_IExplorer,
        &IID_IOffSiteExplorer,
        &IID_IOpenExplorer,
        &IID_IOpenExplorerService,
        &IID_IStorageFolderExplorer,
        &IID_IStorageFolderExplorerService,
        &IID_IStorageFileExplorer,
        &IID_IStorageFileExplorerService,
        &IID_IContextMenuExplorer,
        &IID_IContextMenuExplorerService,
        &IID_IOnSiteExplorer,
        &IID_IOnSiteExplorerService,
        &IID_IExplorerSite,
        &IID_IWindowController,
        &IID_IOffSiteViewerServiceController,
        &IID_IEditorServiceController,
        &IID_IEditor,
        &IID_IEditorService,
        &IID_IViewer,
        &IID_IViewHandler,
        &IID_IViewHandlerService,
        &IID_IViewHandlerServiceController,
        &IID_IOffSiteViewer,
        &IID_IOffSiteViewerService,
        &IID_IOnSiteViewer,
        &IID_IOnSiteViewerService,
        &IID_IOnSiteViewerSite,
        &IID_IProcessor,
        &IID_IProcessorService,
        &IID_IString,
        &IID_IPersistentKey,
        &IID_IPersistentKeyService,
    };
    const size_t count = sizeof(identities) / sizeof(identities[0]);
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j)
            EXPECT_FALSE(SameGuid(*identities[i], *identities[j])) << i << " and " << j;
    }
    EXPECT_TRUE(SameGuid(IID_IFileType, IID_IEnumFileTypes));
}

TEST(Identities, AreReadFromTheirRegistryForm)
{
    // The first bytes in memory are Data1 little-endian, then Data2, Data3
    // and Data4 as written.
    const GUID known = MakeGuid("{532A6A87-A9E0-4CE2-8B1C-37F68EE7BFFE}");
    const unsigned char bytes[16] = {0x87, 0x6A, 0x2A, 0x53, 0xE0, 0xA9, 0xE2, 0x4C,
                                     0x8B, 0x1C, 0x37, 0xF6, 0x8E, 0xE7, 0xBF, 0xFE};
    EXPECT_EQ(std::memcmp(&known, bytes, 16), 0);
    EXPECT_TRUE(SameGuid(known, IID_IKnown));
    EXPECT_TRUE(SameGuid(MakeGuid("{dc4015f0-8577-46b4-95d4-44add44c636c}"), IID_IInterfaceFactory));
}

} // namespace
