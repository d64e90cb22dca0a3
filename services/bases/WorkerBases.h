#pragma once

#include "base/core/Platform.h"

#include "services/model/RequestCheck.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <tuple>

class CImage;

// The first operations every worker shares: identity, release, its provider
// and its controller. A worker class derives from the base of its kind and
// adds only its operation, which the base calls once the request passed
// CheckRequest. Plug-in libraries link their own copy of these classes, so a
// worker and the cancel function it registers always run the code of the
// library that made them.
//
// A worker runs on its caller's thread and serves one request; only the
// cancel function may run on another thread (the cancelling one).

// Registers with controller a function that sets image's cancel flag, so a
// codec running on image stops with -3 when the controller is cancelled.
// Nothing happens without a controller. The function answers -1 for a null
// context, else 0.
void TieCancelToImage(IController* controller, CImage* image);
// Removes that registration again; call it before the image goes away.
void UntieCancel(IController* controller);

template <class TInterface, const GUID& Iid, class TProvider, class TController>
class CServiceBase : public TInterface
{
public:
    CServiceBase(const CServiceBase&) = delete;
    CServiceBase& operator=(const CServiceBase&) = delete;

    // IKnown and the worker's own interface, with the object.
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, Iid))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    TProvider* GetProvider() override { return m_provider; }
    void SetController(TController* controller) override { m_controller = controller; }

protected:
    explicit CServiceBase(TProvider* provider) : m_provider(provider) {}
    virtual ~CServiceBase() = default;

    TController* GetController() const { return m_controller; }

private:
    TProvider* m_provider;
    TController* m_controller = nullptr;
};

class CSourceServiceBase
    : public CServiceBase<ISourceService, IID_ISourceService, ISourceProvider, ISourceServiceController>
{
public:
    // -1 for a null URI; otherwise the worker's search.
    int Search(const wchar_t* uri) final;

protected:
    using CServiceBase::CServiceBase;
    virtual int OnSearch(const wchar_t* uri) = 0;
};

class CDataServiceBase
    : public CServiceBase<IDataService, IID_IDataService, IDataProvider, IDataServiceController>
{
public:
    int Execute(CDataServiceParam* param) final;

protected:
    using CServiceBase::CServiceBase;
    virtual int OnExecute(CDataServiceParam& param) = 0;

    void TieCancelToImage(CImage* image) { ::TieCancelToImage(GetController(), image); }
    void UntieCancel() { ::UntieCancel(GetController()); }
};

// A data worker that runs a codec on the way (an icon file's entries are
// decoded to be handed out as data).
class CDataServiceImageBase : public CDataServiceBase
{
protected:
    using CDataServiceBase::CDataServiceBase;
};

class CDecodeServiceBase
    : public CServiceBase<IDecodeService, IID_IDecodeService, IDecodeProvider, IDecodeServiceController>
{
public:
    int Decode(CDecodeServiceParam* param) final;

protected:
    using CServiceBase::CServiceBase;
    virtual int OnDecode(CDecodeServiceParam& param) = 0;

    void TieCancelToImage(CImage* image) { ::TieCancelToImage(GetController(), image); }
    void UntieCancel() { ::UntieCancel(GetController()); }
};

class CEncodeServiceBase
    : public CServiceBase<IEncodeService, IID_IEncodeService, IEncodeProvider, IDataServiceController>
{
public:
    int Encode(CEncodeServiceParam* param) final;

protected:
    using CServiceBase::CServiceBase;
    virtual int OnEncode(CEncodeServiceParam& param) = 0;

    void TieCancelToImage(CImage* image) { ::TieCancelToImage(GetController(), image); }
    void UntieCancel() { ::UntieCancel(GetController()); }
};

class CAttributeServiceBase : public CServiceBase<IAttributeService, IID_IAttributeService,
                                                  IAttributeProvider, IDataServiceController>
{
public:
    int Execute(CAttributeServiceParam* param) final;

protected:
    using CServiceBase::CServiceBase;
    virtual int OnExecute(CAttributeServiceParam& param) = 0;
};

class CMonitorServiceBase
    : public CServiceBase<IMonitorService, IID_IMonitorService, IMonitorProvider, IMonitorServiceController>
{
public:
    // -1 for a null URI; otherwise the worker's start.
    int Start(const wchar_t* uri) final;

protected:
    using CServiceBase::CServiceBase;
    virtual int OnStart(const wchar_t* uri) = 0;
};

// The identity of each storage worker interface.
template <class T> inline constexpr const GUID* kStorageIid = nullptr;
template <> inline constexpr const GUID* kStorageIid<ICreateStorageService> = &IID_ICreateStorageService;
template <> inline constexpr const GUID* kStorageIid<IDeleteStorageService> = &IID_IDeleteStorageService;
template <> inline constexpr const GUID* kStorageIid<IRenameStorageService> = &IID_IRenameStorageService;
template <> inline constexpr const GUID* kStorageIid<IUpdateStorageService> = &IID_IUpdateStorageService;
template <> inline constexpr const GUID* kStorageIid<IMoveStorageService> = &IID_IMoveStorageService;

// A storage worker that carries the storage interfaces in Parts as parts of one
// object: QueryInterface on any part answers every part (IKnown with the
// first), and Release on any part deletes the object. The worker implements
// each part's operation and checks its request with CheckRequest first.
template <class... Parts> class CStorageServiceBase : public Parts...
{
    static_assert(sizeof...(Parts) > 0);

public:
    CStorageServiceBase(const CStorageServiceBase&) = delete;
    CStorageServiceBase& operator=(const CStorageServiceBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown))
            part = static_cast<First*>(this);
        const auto match = [&](void* candidate, const GUID* candidateIid) {
            if (part == nullptr && SameGuid(iid, *candidateIid))
                part = candidate;
        };
        if (part == nullptr)
            (match(static_cast<Parts*>(this), kStorageIid<Parts>), ...);
        if (part == nullptr)
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override { delete this; }
    IStorageProvider* GetProvider() override { return m_provider; }
    void SetController(IController* controller) override { m_controller = controller; }

protected:
    explicit CStorageServiceBase(IStorageProvider* provider) : m_provider(provider) {}
    virtual ~CStorageServiceBase() = default;

    IController* GetController() const { return m_controller; }

private:
    using First = std::tuple_element_t<0, std::tuple<Parts...>>;

    IStorageProvider* m_provider;
    IController* m_controller = nullptr;
};
