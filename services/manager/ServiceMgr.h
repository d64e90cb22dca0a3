#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"
#include "base/text/String.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ProviderReg.h"
#include "services/manager/ServiceOpenHandler.h"
#include "services/manager/ServiceReg.h"
#include "services/basic/PasswordHandler.h"
#include "services/model/ServiceManager.h"

#include <memory>
#include <vector>

class IMonitorProvider;

// The provider kind that has no interface of its own (kReservedProviderKind)
// as the manager calls it: its first test slot takes the lookup's one
// argument. Declared here, with external linkage, because a compiler that
// saw no implementation of an interface private to one file may treat every
// call through it as unreachable.
class IReservedKindProvider : public IProvider
{
public:
    virtual int Accepts(const wchar_t* argument) = 0;

protected:
    ~IReservedKindProvider() = default;
};

// Run modes as the service manager sees them: they decide which built-in
// services are registered and whether plug-in libraries are loaded.
enum : int
{
    // The ordinary program: all built-in services, then the plug-ins.
    kServiceRunModeNormal = 0,
    // An image package: Basic, List and Self, no plug-in.
    kServiceRunModePackage = 1,
    // The screen saver: as an image package.
    kServiceRunModeScreenSaver = 2,
};

// What the creator tells the service manager before it starts.
struct CServiceMgrOptions
{
    int runMode = kServiceRunModeNormal;
    // The program's executable: plug-ins are looked for in its folder, and
    // its file title names the language libraries there, which are skipped.
    // Empty: the running program.
    CString programPath;
    // The settings facade handed out by GetSettings; lent, it must outlive
    // the manager's services. Null: services run on their defaults.
    IPersistentKeyService* settings = nullptr;
    // Whether the scanner interface of the system can be reached; null asks
    // the system. The scanner service refuses to start without it.
    bool (*scannerProbe)() = nullptr;
    // Makes the built-in source services by key (the program gives the
    // sources library's, which lives above the manager), handed the probe
    // above; null, or a null answer, registers a placeholder under the key.
    IService* (*sourceFactory)(const wchar_t* key, bool (*scannerProbe)()) = nullptr;
    // Makes the built-in file-system service; null makes the real one. Tests
    // of the manager's own lists give a service without providers, so only
    // the providers they register answer.
    IService* (*basicFactory)() = nullptr;
    // Makes the progress dialog service handed out by
    // CreateProgressTaskService; null hands out none. The program gives the
    // file operations' one, which lives above the manager.
    IProgressTaskService* (*progressTaskFactory)() = nullptr;
};

// The one service manager of the program. It registers the built-in services
// and the plug-in libraries' services, files every provider into a list by
// kind, answers which provider serves a URI, an extension or an operation,
// and is handed to every service as its IServiceManager. It owns the provider
// object manager and keeps the main window's open handler.
//
// Threads: created, started, broadcast to, collected from and unloaded on the
// main thread. From the end of Start until UnloadServices the registrations
// and provider lists do not change, so the find and has operations and the
// decodable tests take no lock and may be called from any thread.
class CServiceMgr final : public IServiceManager
{
public:
    // Options for the manager that the first GetInstance creates; call before
    // it. Later calls change nothing once the manager exists.
    static void Configure(const CServiceMgrOptions& options);
    // Creates and starts the manager on the first call; the same manager
    // afterwards. Deleted when the process ends.
    static CServiceMgr* GetInstance();

    // A manager of its own, not the program's one (tests, tools). Start
    // registers the services.
    explicit CServiceMgr(const CServiceMgrOptions& options);
    ~CServiceMgr() override;

    CServiceMgr(const CServiceMgr&) = delete;
    CServiceMgr& operator=(const CServiceMgr&) = delete;

    // Registers the built-in services by run mode, in run mode 0 the
    // plug-ins, and files the providers; 0.
    int Start();

    const CServiceMgrOptions& GetOptions() const { return m_options; }
    CProviderObjectMgr* GetProviderObjectMgr() { return &m_objectMgr; }
    // The store of passwords handed out as IPasswordProvider.
    CPasswordHandler* GetPasswordHandler() { return &m_passwords; }

    int GetServiceRegCount() const { return static_cast<int>(m_registrations.size()); }
    // Null for an index outside the list.
    CServiceReg* GetServiceReg(int index) const;
    // The first registration whose service's key equals the key without
    // regard to case; null when none.
    CServiceReg* FindServiceRegByKey(const wchar_t* key) const;

    // Null clears the handler (the main window going away).
    void SetOpenHandler(CServiceOpenHandler* handler) { m_openHandler = handler; }
    CServiceOpenHandler* GetOpenHandler() const { return m_openHandler; }

    // SetLanguage / OnSettingChanged on every service in registration order.
    void BroadcastLanguage(LANGID language);
    void BroadcastSettingChanged();

    // The open (save) filters of every service that has them, joined in
    // registration order; 1.
    int CollectOpenFilters(CString& filter);
    int CollectSaveFilters(CString& filter);

    // Every object of every provider of that kind, in registration,
    // provider and enumeration order; only enabled services unless
    // includeDisabled. 1.
    int CollectEditors(std::vector<IEditor*>& editors, bool includeDisabled);
    int CollectExplorers(std::vector<IExplorer*>& explorers, bool includeDisabled);
    int CollectProcessors(std::vector<IProcessor*>& processors, bool includeDisabled);
    int CollectViewers(std::vector<IViewer*>& viewers, bool includeDisabled);

    // Unloads and deletes every registration in registration order, which
    // frees the plug-in libraries, and empties the provider lists and the
    // provider object manager; 0. No lookup may run during or after it.
    int UnloadServices();

    // Wraps the service in a local registration and starts it; -1 (and the
    // service released) when it is null or refuses to start.
    int RegisterLocalService(IService* service);
    // Every plug-in library of the program's folder, in listing order; 0
    // when the folder was listed, -1 when it could not be determined.
    int LoadPlugins();
    // Loads and registers one plug-in library; 0 when registered, -1
    // otherwise.
    int RegisterPlugin(const wchar_t* path);
    // The plug-in libraries of the folder in the order the file system lists
    // them: files with the extension "dll" in any case, except those whose
    // names begin with "MSVC" in any case and the language libraries of the
    // program (programTitle). 1 when the listing ended normally.
    static int FindPluginFiles(const wchar_t* folder, const wchar_t* programTitle, CStringArray& paths);
    // Rebuilds the provider lists from the registered services.
    void FileProviders();

    // The provider is not null, enabled, and its service is enabled.
    static int IsProviderEnabled(IProvider* provider);
    // The path's data is readable and its extension decodable.
    static int IsDecodableFile(IServiceManager* manager, const wchar_t* path);
    static int IsDecodableFileAs(IServiceManager* manager, const wchar_t* path, const wchar_t* extension);

    IMonitorProvider* FindMonitorProvider(const wchar_t* uri);

    // IKnown; Release does nothing, the manager lives until process exit.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}

    // IServiceManager
    int GetServiceCount() override;
    IService* GetService(int index) override;
    int HasSourceProvider(const wchar_t* uri) override;
    int HasSourceProviderEx(const wchar_t* uri, int* containerKind) override;
    int HasDataProvider(const wchar_t* uri) override;
    int HasDecodeProvider(const wchar_t* extension) override;
    int HasEncodeProvider(const wchar_t* extension) override;
    int HasReservedKindProvider(const wchar_t* argument) override;
    int HasAttributeProvider(const wchar_t* path, const wchar_t* extension) override;
    ISourceProvider* FindSourceProvider(const wchar_t* uri) override;
    ISourceProvider* FindSourceProviderEx(const wchar_t* uri, int* containerKind) override;
    IDataProvider* FindDataProvider(const wchar_t* uri) override;
    IDecodeProvider* FindDecodeProvider(const wchar_t* extension) override;
    IEncodeProvider* FindEncodeProvider(const wchar_t* extension) override;
    IProvider* FindReservedKindProvider(const wchar_t* argument) override;
    IAttributeProvider* FindAttributeProvider(const wchar_t* path, const wchar_t* extension) override;
    IStorageProvider* FindStorageProvider(const wchar_t* uri, const wchar_t* name,
                                          const GUID* operation) override;
    IOffSiteViewer* FindViewer(const wchar_t* extension) override;
    int LoadImage(IDataServiceController* dataController, IDecodeServiceController* decodeController,
                  const wchar_t* uri, ILocation* location, const wchar_t* extension, IImageUpdate* update,
                  IImage** image) override;
    int LoadThumbnail(IDataServiceController* dataController, IDecodeServiceController* decodeController,
                      const wchar_t* uri, ILocation* location, const wchar_t* extension,
                      const SIZE* wantedSize, IImageUpdate* update, IImage** image) override;
    int ReadData(IDataServiceController* controller, const wchar_t* uri, ILocation* location,
                 IImageUpdate* update, IImageData** data) override;
    int EncodeImage(IDataServiceController* controller, IImageData* source, const wchar_t* extension,
                    uint32_t backgroundColor, uint32_t options, int metadataFlags,
                    IImageData* destination) override;
    int EncodeImageDefault(IDataServiceController* controller, IImageData* source, const wchar_t* extension,
                           IImageData* destination) override;
    int DecodeImageData(IDecodeServiceController* controller, IImageData* data, const wchar_t* extension,
                        const SIZE* wantedSize, uint32_t flags, IImageUpdate* update,
                        IImage** image) override;
    int ConvertImageData(IDecodeServiceController* decodeController, IDataServiceController* encodeController,
                         IImageData* source, const wchar_t* sourceExtension, const wchar_t* targetExtension,
                         IImageData* destination) override;
    int StoreImageData(HWND owner, const wchar_t* targetFolder, IImageData* data, const wchar_t* fileName,
                       const wchar_t* extension, const wchar_t* extraText, const uint64_t* creationTime,
                       int conflictMode, IImageUpdate* update, ProgressObserver* progress) override;
    IPersistentKeyService* GetSettings() override;
    IProgressTaskService* CreateProgressTaskService() override;
    int GetOpenFilter(IString* filter) override;
    int GetSaveFilter(IString* filter) override;
    IPasswordProvider* GetPasswordProvider() override;
    int OpenLocation(const wchar_t* uri) override;
    HWND GetMainWindow() override;
    int GetDpi() override;

private:
    // The provider lists, one per kind the manager looks up.
    enum ProviderList : int
    {
        kSourceList,
        kDataList,
        kStorageList,
        kEncodeList,
        kDecodeList,
        kMonitorList,
        kReservedKindList,
        kAttributeList,
        kProviderListCount,
    };
    using ProviderRegs = std::vector<std::unique_ptr<CProviderReg>>;

    void RegisterBuiltInServices();
    bool HasServiceKey(const wchar_t* key) const;
    template <class TProvider, class TTest> TProvider* FindLastAccepting(ProviderList list, TTest test) const;

    CServiceMgrOptions m_options;
    std::vector<std::unique_ptr<CServiceReg>> m_registrations;
    ProviderRegs m_providers[kProviderListCount];
    CProviderObjectMgr m_objectMgr;
    CServiceOpenHandler* m_openHandler = nullptr;
    CPasswordHandler m_passwords;
};
