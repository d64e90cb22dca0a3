#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "base/threads/Observer.h"
#include "image/interface/ImageInterfaces.h"
#include "window/core/ThreadSingleObserverTarget.h"

#include <cstdint>
#include <memory>
#include <string>

class CAppContext;
class CHttpRequest;
class CXMLDocument;
class IImageData;
class Stream;

// The address the index is fetched from (without the language and extension
// that are appended); default: the service's address. Only https is
// fetched: an "http:" address is taken as the same address over https (a
// settings file written for an http mirror keeps working, and nothing goes
// out in the clear); any other scheme fetches nothing. The key that
// verifies the lists is compiled in (UpdateTrust.h), never read from a
// setting.
extern const wchar_t kUpdateAddressSetting[];

// What the worker posts for the browser's empty area. A null image means "no
// background picture". The receiver may take the picture out (Detach); what
// is left is released with the payload.
class CBackgroundData
{
public:
    virtual ~CBackgroundData() = default;

    CKnownPtr<IImage> image;
    CString link;
    RECT hotSpot = {};
};

// The main frame's side of the updater; runs on the main thread.
class CAppUpdaterObserver : public CObserver
{
public:
    virtual int OnBackground(CBackgroundData* data) = 0;
    virtual int OnUpdateAvailable(CUpdateIndex* index) = 0;
    virtual int OnMessages(CUpdateMessageList* list) = 0;

protected:
    ~CAppUpdaterObserver() = default;
};

// The hooks given to every request of the worker's cycle.
class CAppUpdaterHttpObserver
{
public:
    virtual void OnRequestStarted(CHttpRequest* request) = 0;
    virtual void OnRequestFinished(CHttpRequest* request) = 0;
    virtual bool IsCancelled() = 0;

protected:
    ~CAppUpdaterHttpObserver() = default;
};

// Everything the worker needs from outside the updater: the waits of its
// cycle, the program's run mode and language, its folder, and the pictures.
// The program's own (made by the start-up seams) answers from the
// application; tests record the waits and answer them at once.
//
// Threading: Wait, the pictures and the getters run on the worker (the
// getters also on the main thread for the on-demand check).
class CAppUpdaterSeams
{
public:
    virtual ~CAppUpdaterSeams() = default;

    // As WaitForMultipleObjects without waiting for all.
    virtual DWORD Wait(DWORD count, const HANDLE* handles, DWORD milliseconds);
    // 0 the program, 1 an image package, 2 a screen saver.
    virtual int GetRunMode() { return 0; }
    // Of the current resource set; 0 counts as 1033.
    virtual LANGID GetLanguageId() { return 1033; }
    virtual CAppContext* GetSettings();
    // The program's folder with a trailing backslash.
    virtual CString GetAppFolder();
    // The decoded picture, chosen by extension; null when it does not decode.
    virtual IImage* DecodePicture(IImageData* data, const wchar_t* extension);
    // The program's default background picture (resource 149); null when it
    // cannot be had.
    virtual IImage* LoadDefaultBackground();
    // The product's home page, the default picture's link.
    virtual CString GetHomePageLink() { return CString(); }
    // Where a request for address (always https by then) really goes. The
    // program's own answers address itself; tests send it to their local
    // plain server, since no test can hold a certificate the system trusts.
    virtual CString GetWireAddress(const wchar_t* address) { return CString(address); }
};

// Keeps the running program in touch with the update service from a worker
// thread at the lowest priority: fetches the index at the service's
// interval, announces updates, keeps the background picture current and
// delivers the messages, each as a posted notification.
//
// Threading: the main thread constructs, subscribes, starts, stops and
// deletes it and receives the notifications (OnMessage); the worker only
// fetches and posts. Stop may end a request the worker is blocked in.
class CAppUpdater : public CThreadSingleObserverTarget, public CAppUpdaterHttpObserver
{
public:
    // The largest bodies read: documents are small, pictures bigger.
    static constexpr uint32_t kMaxDocumentBytes = 8u << 20;
    static constexpr uint32_t kMaxPictureBytes = 32u << 20;
    static constexpr DWORD kSendTimeout = 30000;
    // Bounds a read the server leaves hanging, which a cancel cannot end.
    static constexpr DWORD kReceiveTimeout = 30000;
    static constexpr DWORD kFirstWait = 1000;
    static constexpr DWORD kSecondWait = 10000;
    static constexpr int kFailedCheckInterval = 1800;
    static constexpr int kUpdateShownQuiet = 3600;

    static int UpdaterKindBackground();
    static int UpdaterKindUpdateAvailable();
    static int UpdaterKindMessages();

    // seams and settings: null for the program's own; the caller's stay the
    // caller's. The lists are verified with the built-in key
    // (kUpdateSigningKey).
    explicit CAppUpdater(CAppUpdaterSeams* seams = nullptr);
    // Tests only, which sign with a key of their own: the program never
    // passes a key.
    CAppUpdater(CAppUpdaterSeams* seams, const wchar_t* builtInKeyForTests);
    ~CAppUpdater() override;

    CAppUpdater(const CAppUpdater&) = delete;
    CAppUpdater& operator=(const CAppUpdater&) = delete;

    bool AddObserver(CAppUpdaterObserver* observer);
    bool RemoveObserver(CAppUpdaterObserver* observer);

    // 1, or 0 without a message service.
    int Subscribe(CMessageService* service);
    int Start();
    int Stop();
    int CheckNow();
    int IsStarted() const { return m_started; }
    // The on-demand check on the caller's thread, without hooks.
    int FetchUpdate(CUpdateIndex& index);

    int OnMessage(int kind, LPARAM payload) override;

    // The documents; hooks may be null.
    int FetchDocument(const wchar_t* address, CXMLDocument& document, CAppUpdaterHttpObserver* hooks,
                      std::string* text = nullptr);
    int FetchIndex(CUpdateIndex& index, CAppUpdaterHttpObserver* hooks);
    // Fetches the list and its signature, takes the key changes the index
    // carries and takes the components only when the key in force signed
    // the list and its sequence and expiry pass (UpdateTrust.h); -1 with
    // the index's refusal text set otherwise.
    int FetchComponents(CUpdateIndex& index, CAppUpdaterHttpObserver* hooks);
    int FetchMessages(CUpdateIndex& index, CAppUpdaterHttpObserver* hooks);
    int HttpGet(const wchar_t* address, Stream* stream, CAppUpdaterHttpObserver* hooks, uint32_t maxBytes);

    // The index's address: the setting (http taken as https), ".", the
    // language, ".xml".
    CString GetIndexAddress();
    static int RestoreAddress(const wchar_t* stored, int count, CString& address);
    static CString GetDefaultAddress();

    // CAppUpdaterHttpObserver.
    void OnRequestStarted(CHttpRequest* request) override;
    void OnRequestFinished(CHttpRequest* request) override;
    bool IsCancelled() override { return m_stopFlag != 0; }

    // The steps of the cycle, for tests that drive one without the thread.
    int RunCycle();
    int RunCheck(CUpdateIndex& index);
    int ProcessIndex(CUpdateIndex& index);
    int ApplyLocalBackground();
    int ApplyServerBackground(const CUpdateBackground& background);
    int AnnounceUpdate(CUpdateIndex& index);
    int DeliverMessages(CUpdateIndex& index);

private:
    static DWORD WINAPI ThreadProc(void* parameter);
    template <typename T> bool PostPayload(int kind, std::unique_ptr<T>& payload);
    bool PostBackground(IImage* image, const CString& link, const RECT& hotSpot);
    int ReadRootInt(const wchar_t* name, int defaultValue);
    CString ReadRootString(const wchar_t* name);

    CAppUpdaterSeams* m_seams;
    std::unique_ptr<CAppUpdaterSeams> m_ownSeams;
    CString m_builtInKey;
    int m_started = 0;
    CKernelHandle m_startEvent;
    CKernelHandle m_stopEvent;
    CKernelHandle m_checkNowEvent;
    CKernelHandle m_thread;
    volatile LONG m_stopFlag = 0;
    CCriticalSection m_requestLock;
    CHttpRequest* m_inFlight = nullptr;
    CString m_lastIndexStamp;
    int m_serverBackgroundShown = 0;
    bool m_subscribed = false;
};
