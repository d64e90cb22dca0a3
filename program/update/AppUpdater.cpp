#include "base/core/Platform.h"

#include "program/update/AppUpdater.h"

#include "program/folders/AppFolders.h"
#include "appcore/resources/ResourcePictures.h"
#include "appcore/settings/AppContext.h"
#include "program/update/UpdateDocument.h"
#include "program/update/UpdateTrust.h"
#include "program/update/WebPicture.h"
#include "base/net/HttpRequest.h"
#include "base/net/Url.h"
#include "base/streams/LinkedMemoryStream.h"
#include "base/text/Compare.h"
#include "base/threads/ScopedLock.h"
#include "base/xml/XMLDocument.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "services/manager/ServiceMgr.h"

#include <memory>
#include <new>

const wchar_t kUpdateAddressSetting[] = L"UpdateAddress";

namespace {

// Each kind's id is the address of a static object of its own.
char g_backgroundKind, g_updateAvailableKind, g_messagesKind;

int KindOf(const char* object)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(object) & 0xFFFFFFFF);
}

// The service's index address, kept back to front.
const wchar_t kStoredAddress[] = L"xedni/etadpu/gro.novaxip.etadpu//:sptth";

const DWORD kRequestFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION; // 0x84400000

// The extension of an address's last path segment, without query or
// fragment; empty for none.
CString GetAddressExtension(const wchar_t* address)
{
    CString path(address);
    const wchar_t* text = path;
    size_t end = path.GetLength();
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == L'?' || text[i] == L'#') {
            end = i;
            break;
        }
    }
    for (size_t i = end; i > 0; --i) {
        if (text[i - 1] == L'/')
            break;
        if (text[i - 1] == L'.')
            return CString(text, i, end);
    }
    return CString();
}

} // namespace

// --- seams ---

DWORD CAppUpdaterSeams::Wait(DWORD count, const HANDLE* handles, DWORD milliseconds)
{
    return ::WaitForMultipleObjects(count, handles, FALSE, milliseconds);
}

CAppContext* CAppUpdaterSeams::GetSettings()
{
    return GetAppContext();
}

CString CAppUpdaterSeams::GetAppFolder()
{
    // Only the folder is wanted: whether a file of no name exists is not.
    CString folder;
    GetAppFolderFile(nullptr, folder);
    return folder;
}

IImage* CAppUpdaterSeams::LoadDefaultBackground()
{
    std::unique_ptr<CImage> picture;
    if (!LoadDefaultBackgroundImage(picture))
        return nullptr;
    CKnownPtr<CImageImpl> image(new (std::nothrow) CImageImpl);
    if (!image)
        return nullptr;
    image->SetImage(picture.release());
    return image.Detach();
}

IImage* CAppUpdaterSeams::DecodePicture(IImageData* data, const wchar_t* extension)
{
    CServiceMgr* manager = CServiceMgr::GetInstance();
    IImage* image = nullptr;
    if (manager == nullptr ||
        manager->DecodeImageData(nullptr, data, extension, nullptr, 0, nullptr, &image) < 0)
        return nullptr;
    return image;
}

// --- construction ---

int CAppUpdater::UpdaterKindBackground()
{
    return KindOf(&g_backgroundKind);
}

int CAppUpdater::UpdaterKindUpdateAvailable()
{
    return KindOf(&g_updateAvailableKind);
}

int CAppUpdater::UpdaterKindMessages()
{
    return KindOf(&g_messagesKind);
}

CAppUpdater::CAppUpdater(CAppUpdaterSeams* seams) : CAppUpdater(seams, kUpdateSigningKey) {}

CAppUpdater::CAppUpdater(CAppUpdaterSeams* seams, const wchar_t* builtInKeyForTests)
    : m_seams(seams), m_builtInKey(builtInKeyForTests != nullptr ? builtInKeyForTests : L"")
{
    if (m_seams == nullptr) {
        m_ownSeams = std::make_unique<CAppUpdaterSeams>();
        m_seams = m_ownSeams.get();
    }
}

CAppUpdater::~CAppUpdater()
{
    // The owner stops first; a thread left running would outlive the object
    // it works on.
    if (m_started)
        Stop();
    if (m_subscribed) {
        Unsubscribe(this, UpdaterKindBackground());
        Unsubscribe(this, UpdaterKindUpdateAvailable());
        Unsubscribe(this, UpdaterKindMessages());
    }
}

bool CAppUpdater::AddObserver(CAppUpdaterObserver* observer)
{
    return CSingleObserverTarget::AddObserver(observer, nullptr, 0);
}

bool CAppUpdater::RemoveObserver(CAppUpdaterObserver* observer)
{
    return CSingleObserverTarget::RemoveObserver(observer);
}

int CAppUpdater::Subscribe(CMessageService* service)
{
    if (service == nullptr)
        return 0;
    m_messageService = service;
    m_subscribed = CThreadSingleObserverTarget::Subscribe(this, UpdaterKindBackground()) &&
                   CThreadSingleObserverTarget::Subscribe(this, UpdaterKindUpdateAvailable()) &&
                   CThreadSingleObserverTarget::Subscribe(this, UpdaterKindMessages());
    return 1;
}

// --- thread ---

int CAppUpdater::Start()
{
    if (m_started)
        return -1;
    m_startEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_stopEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_checkNowEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_startEvent || !m_stopEvent || !m_checkNowEvent)
        return -1;
    m_stopFlag = 0;
    m_thread.Attach(::CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr));
    if (!m_thread)
        return -1;
    if (::WaitForSingleObject(m_startEvent, INFINITE) != WAIT_OBJECT_0)
        return -1;
    m_startEvent.Close();
    m_started = 1;
    return 0;
}

DWORD WINAPI CAppUpdater::ThreadProc(void* parameter)
{
    CAppUpdater* updater = static_cast<CAppUpdater*>(parameter);
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    ::SetEvent(updater->m_startEvent);
    updater->RunCycle();
    return 0;
}

int CAppUpdater::Stop()
{
    if (!m_started)
        return -1;
    ::InterlockedExchange(&m_stopFlag, 1);
    ::SetEvent(m_stopEvent);
    {
        // A send or a body the server holds back would keep the worker for
        // the whole time-out; cancelling closes the request's handles.
        CScopedLock lock(m_requestLock);
        if (m_inFlight != nullptr)
            m_inFlight->Cancel();
    }
    if (::WaitForSingleObject(m_thread, INFINITE) != WAIT_OBJECT_0)
        return -1;
    m_thread.Close();
    m_started = 0;
    return 0;
}

int CAppUpdater::CheckNow()
{
    if (m_checkNowEvent)
        ::SetEvent(m_checkNowEvent);
    return 0;
}

void CAppUpdater::OnRequestStarted(CHttpRequest* request)
{
    CScopedLock lock(m_requestLock);
    m_inFlight = request;
    // Stop may have looked for a request just before this one began.
    if (m_stopFlag != 0)
        request->Cancel();
}

void CAppUpdater::OnRequestFinished(CHttpRequest* request)
{
    CScopedLock lock(m_requestLock);
    if (m_inFlight == request)
        m_inFlight = nullptr;
}

int CAppUpdater::RunCycle()
{
    const int runMode = m_seams->GetRunMode();
    HANDLE stop[1] = {m_stopEvent.Get()};
    if (m_seams->Wait(1, stop, kFirstWait) == WAIT_OBJECT_0)
        return -3;
    ApplyLocalBackground();
    m_serverBackgroundShown = 0;
    if (m_seams->Wait(1, stop, kSecondWait) == WAIT_OBJECT_0)
        return -3;
    for (;;) {
        int seconds = kFailedCheckInterval;
        if (runMode == 0) {
            CUpdateIndex index;
            if (RunCheck(index) >= 0)
                seconds = index.GetCheckInterval();
        }
        HANDLE events[2] = {m_stopEvent.Get(), m_checkNowEvent.Get()};
        const DWORD ended = m_seams->Wait(2, events, static_cast<DWORD>(seconds) * 1000);
        if (ended == WAIT_OBJECT_0 || ended == WAIT_FAILED || m_stopFlag != 0)
            return -3;
        if (m_serverBackgroundShown == 0)
            ApplyLocalBackground();
    }
}

int CAppUpdater::RunCheck(CUpdateIndex& index)
{
    index.fetched = FetchIndex(index, this) == 0 ? 1 : 0;
    if (!index.fetched) {
        // Nothing of a document that did not read is used.
        CUpdateIndex empty;
        index = empty;
    }
    return ProcessIndex(index);
}

int CAppUpdater::ProcessIndex(CUpdateIndex& index)
{
    if (index.fetched && ReadRootInt(L"CheckUpdate", 1) != 0) {
        if (ReadRootString(L"Updated") != index.updated)
            AnnounceUpdate(index);
    }
    if (IsCancelled())
        return -3;
    if (index.fetched && index.updated != m_lastIndexStamp) {
        ApplyServerBackground(index.background);
        m_lastIndexStamp = index.updated;
    }
    if (IsCancelled())
        return -3;
    DeliverMessages(index);
    return IsCancelled() ? -3 : 0;
}

int CAppUpdater::AnnounceUpdate(CUpdateIndex& index)
{
    const CString shown = ReadRootString(L"UpdateShown");
    if (!shown.IsEmpty() && !IsTimeTextElapsed(shown, kUpdateShownQuiet))
        return -4;
    if (index.updates.IsEmpty())
        return -4;
    const int result = FetchComponents(index, this);
    if (result < 0)
        return result;
    std::unique_ptr<CUpdateIndex> copy(new (std::nothrow) CUpdateIndex(index));
    return PostPayload(UpdaterKindUpdateAvailable(), copy) ? 0 : -1;
}

// A payload that could not be posted stays with the worker, which frees it
// (releasing a picture in it).
template <typename T> bool CAppUpdater::PostPayload(int kind, std::unique_ptr<T>& payload)
{
    if (payload == nullptr || !Post(kind, reinterpret_cast<LPARAM>(payload.get())))
        return false;
    payload.release();
    return true;
}

bool CAppUpdater::PostBackground(IImage* image, const CString& link, const RECT& hotSpot)
{
    CKnownPtr<IImage> picture(image);
    std::unique_ptr<CBackgroundData> data(new (std::nothrow) CBackgroundData);
    if (data == nullptr)
        return false;
    data->image = std::move(picture);
    data->link = link;
    data->hotSpot = hotSpot;
    return PostPayload(UpdaterKindBackground(), data);
}

int CAppUpdater::ApplyLocalBackground()
{
    const RECT none = {};
    if (ReadRootInt(L"ShowBkgndImage", 1) == 0)
        return PostBackground(nullptr, CString(), none) ? 0 : -1;
    const CString own = ReadRootString(L"BkgndImage");
    if (!own.IsEmpty()) {
        CString path = m_seams->GetAppFolder();
        path += own;
        if (::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
            CKnownPtr<CImageDataFile> file(new (std::nothrow) CImageDataFile);
            if (file && file->Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) {
                IImage* image = m_seams->DecodePicture(file.Get(), GetAddressExtension(own));
                if (image != nullptr && PostBackground(image, CString(), none))
                    return 0;
            }
        }
    }
    IImage* image = m_seams->LoadDefaultBackground();
    if (image == nullptr)
        return -1;
    return PostBackground(image, m_seams->GetHomePageLink(), none) ? 0 : -1;
}

int CAppUpdater::ApplyServerBackground(const CUpdateBackground& background)
{
    m_serverBackgroundShown = 0;
    if (ReadRootInt(L"ShowBkgndImage", 1) == 0 || !ReadRootString(L"BkgndImage").IsEmpty())
        return -4;
    SYSTEMTIME now = {};
    ::GetSystemTime(&now);
    if (background.image.IsEmpty() || CompareSystemTimes(background.expire, now, 0) <= 0)
        return -4;
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    if (!data)
        return -1;
    const int result = HttpGet(background.image, data.Get(), this, kMaxPictureBytes);
    if (result < 0)
        return result;
    // Read by its signature bytes as PNG or JPEG alone, whatever the
    // address's extension says.
    IImage* image = DecodeWebPicture(data.Get());
    if (image == nullptr)
        return -1;
    if (!PostBackground(image, background.link, background.hotSpot))
        return -1;
    m_serverBackgroundShown = 1;
    return 0;
}

int CAppUpdater::DeliverMessages(CUpdateIndex& index)
{
    if (index.fetched && !index.messages.IsEmpty()) {
        if (FetchMessages(index, this) < 0)
            return -1;
    }
    std::vector<CUpdateMessage>& messages = index.messageList.messages;
    for (size_t i = messages.size(); i > 0; --i) {
        if (messages[i - 1].type != 0)
            messages.erase(messages.begin() + static_cast<ptrdiff_t>(i - 1));
    }
    std::unique_ptr<CUpdateMessageList> copy(new (std::nothrow) CUpdateMessageList(index.messageList));
    return PostPayload(UpdaterKindMessages(), copy) ? 0 : -1;
}

int CAppUpdater::FetchUpdate(CUpdateIndex& index)
{
    const int result = FetchIndex(index, nullptr);
    if (result < 0)
        return result;
    if (index.updates.IsEmpty())
        return -4;
    return FetchComponents(index, nullptr);
}

int CAppUpdater::OnMessage(int kind, LPARAM payload)
{
    if (payload == 0)
        return -1;
    CAppUpdaterObserver* observer = static_cast<CAppUpdaterObserver*>(GetObserver());
    if (kind == UpdaterKindBackground()) {
        std::unique_ptr<CBackgroundData> data(reinterpret_cast<CBackgroundData*>(payload));
        if (observer != nullptr)
            observer->OnBackground(data.get());
        return 0;
    }
    if (kind == UpdaterKindUpdateAvailable()) {
        std::unique_ptr<CUpdateIndex> index(reinterpret_cast<CUpdateIndex*>(payload));
        return observer != nullptr ? observer->OnUpdateAvailable(index.get()) : 0;
    }
    if (kind == UpdaterKindMessages()) {
        std::unique_ptr<CUpdateMessageList> list(reinterpret_cast<CUpdateMessageList*>(payload));
        return observer != nullptr ? observer->OnMessages(list.get()) : 0;
    }
    return -4;
}

// --- documents ---

int CAppUpdater::HttpGet(const wchar_t* address, Stream* stream, CAppUpdaterHttpObserver* hooks,
                         uint32_t maxBytes)
{
    // Whatever the caller passes, nothing is fetched in the clear.
    if (!IsSecureWebLink(address))
        return -1;
    const CString wire = m_seams->GetWireAddress(address);
    CUrl url;
    if (!IsWebLink(wire) || !url.CrackUrl(wire, 0))
        return -1;
    const bool secure = url.GetSchemeNumber() == INTERNET_SCHEME_HTTPS;
    CString path = url.GetUrlPath();
    path += url.GetExtraInfo();
    CHttpRequest request;
    if (!request.Open(url.GetHostName(), url.GetPort(), L"GET", path, nullptr,
                      kRequestFlags | (secure ? INTERNET_FLAG_SECURE : 0), 0, 0, kReceiveTimeout))
        return -2;
    // The request stays registered through the body, so Stop also ends a
    // transfer that is still coming in.
    if (hooks != nullptr)
        hooks->OnRequestStarted(&request);
    int result = 0;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!request.SendRequest(nullptr, 0, nullptr, 0, kSendTimeout, 1) ||
        !request.QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size) || status != 200)
        result = -8;
    else if ((hooks != nullptr && hooks->IsCancelled()) || !request.ReadToStream(stream, maxBytes))
        result = -2;
    if (hooks != nullptr)
        hooks->OnRequestFinished(&request);
    request.Close();
    return result;
}

int CAppUpdater::FetchDocument(const wchar_t* address, CXMLDocument& document, CAppUpdaterHttpObserver* hooks,
                               std::string* text)
{
    CLinkedMemoryStream stream(0, 4096);
    const int result = HttpGet(address, &stream, hooks, kMaxDocumentBytes);
    if (result < 0)
        return result;
    const uint32_t size = stream.GetSize();
    const uint8_t* body = stream.Flatten();
    if (body == nullptr)
        return -1;
    return ParseUpdateDocument(body, size, document, text);
}

CString CAppUpdater::GetDefaultAddress()
{
    CString address;
    RestoreAddress(kStoredAddress, static_cast<int>(wcslen(kStoredAddress)), address);
    return address;
}

int CAppUpdater::RestoreAddress(const wchar_t* stored, int count, CString& address)
{
    address = CString();
    if (stored == nullptr || count <= 0)
        return 0;
    address.Reserve(static_cast<size_t>(count));
    for (int i = count; i > 0; --i)
        address.AppendChar(stored[i - 1]);
    return count;
}

CString CAppUpdater::GetIndexAddress()
{
    CString address = GetDefaultAddress();
    if (CAppContext* settings = m_seams->GetSettings())
        settings->ReadString(nullptr, kUpdateAddressSetting, address);
    if (_wcsnicmp(address, L"http://", 7) == 0) {
        CString secure(L"https://");
        secure += address.GetText() + 7;
        address = secure;
    }
    LANGID language = m_seams->GetLanguageId();
    if (language == 0)
        language = 1033;
    CString suffix;
    suffix.Format(L".%u.xml", static_cast<unsigned>(language));
    address += suffix;
    return address;
}

int CAppUpdater::FetchIndex(CUpdateIndex& index, CAppUpdaterHttpObserver* hooks)
{
    CXMLDocument document;
    const int result = FetchDocument(GetIndexAddress(), document, hooks);
    if (result < 0)
        return result;
    return ReadUpdateIndex(GetUpdateRoot(document), index) ? 0 : -1;
}

int CAppUpdater::FetchComponents(CUpdateIndex& index, CAppUpdaterHttpObserver* hooks)
{
    CString address;
    if (!GetComponentListAddress(index.updates, address))
        return -1;
    CXMLDocument document;
    std::string text;
    int result = FetchDocument(address, document, hooks, &text);
    if (result < 0)
        return result;
    // The list names the files that will replace the program's own: it is
    // taken only with the service's signature over exactly these bytes.
    CString signatureAddress = address;
    signatureAddress += L".sig";
    CLinkedMemoryStream signature(0, 4096);
    result = HttpGet(signatureAddress, &signature, hooks, 64 * 1024);
    if (result < 0)
        return result;
    const uint32_t signatureSize = signature.GetSize();
    const char* signatureText = reinterpret_cast<const char*>(signature.Flatten());
    CUpdateTrust trust(m_builtInKey, m_seams->GetSettings());
    // A hand-over to a new key comes with the index, signed by the key in
    // force; it counts from this list on.
    trust.AcceptKeyChanges(index.keyChanges);
    if (trust.CheckList(text, GetUpdateRoot(document), signatureText,
                        signatureText != nullptr ? signatureSize : 0, index.listSequence, index.listExpires,
                        index.refusal) != 0)
        return -1;
    index.verified = 1;
    ReadUpdateComponents(GetUpdateRoot(document), index.components);
    return 0;
}

int CAppUpdater::FetchMessages(CUpdateIndex& index, CAppUpdaterHttpObserver* hooks)
{
    CXMLDocument document;
    const int result = FetchDocument(index.messages, document, hooks);
    if (result < 0)
        return result;
    CUpdateMessageList list;
    ReadUpdateMessages(GetUpdateRoot(document), list);
    index.messageList = list;
    return 0;
}

int CAppUpdater::ReadRootInt(const wchar_t* name, int defaultValue)
{
    int value = defaultValue;
    if (CAppContext* settings = m_seams->GetSettings())
        settings->ReadInt(nullptr, name, &value);
    return value;
}

CString CAppUpdater::ReadRootString(const wchar_t* name)
{
    CString value;
    if (CAppContext* settings = m_seams->GetSettings())
        settings->ReadString(nullptr, name, value);
    return value;
}
