#pragma once

#include "base/core/Platform.h"

#include "base/streams/Stream.h"
#include "base/text/String.h"
#include "operations/implementers/ImplementerBase.h"
#include "program/update/UpdateIndex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CHttpRequest;

// Downloads the chosen update components on the operation's worker thread:
// each component's archive is fetched over HTTP (its secondary address
// first, then its primary one) into a "pvx" temporary file and unpacked
// flat into the download folder, a fresh folder of the temporary folder
// that nobody else can have prepared. Nothing downloaded runs here: the
// caller checks the folder against the signed component list before it
// starts anything. A run that fails or is cancelled leaves neither the
// temporary files nor the download folder behind.
//
// Only https addresses are fetched: the packages are checked against the
// signed list afterwards, but nothing of them travels in the clear.
//
// Results: 0; -1 an address that is not an https web link, a file that cannot be
// made or written, an unpacking failure (an entry whose name could reach
// outside the folder among them) or a body cut short; -2 the request cannot
// be opened; -3 cancelled; -8 a send that failed or an answer other than
// 200.
//
// Threads: made, started and destroyed on the main thread; Execute on the
// worker. The folder and the results are read after Join.
class CImplementerUpdate : public CImplementerBase
{
public:
    static constexpr DWORD kSendTimeout = 30000;
    static constexpr DWORD kReceiveTimeout = 30000;
    static constexpr uint32_t kReadPiece = 4096;
    static const wchar_t kLabel[];

    CImplementerUpdate();
    ~CImplementerUpdate() override;

    // Copied; before Start.
    void SetComponents(const CUpdateComponentList& components) { m_components = components; }
    // Tests only: where a request for an (https) address really goes, for a
    // local plain server; the program never sets one. Before Start.
    void SetWireRoute(std::function<CString(const CString&)> route) { m_wireRoute = std::move(route); }
    const CUpdateComponentList& GetComponents() const { return m_components; }

    // Makes the fresh download folder (PixavonUpdate-<pid>-<n>); false when
    // it cannot be made. Execute makes one when none was made.
    bool CreateDownloadFolder();
    // The download folder with its trailing backslash; empty before it was
    // made and after it was removed.
    const CString& GetExtractFolder() const { return m_folder; }
    // Deletes the download folder with what was unpacked into it.
    void RemoveDownloadFolder();

    // Every component's size as the index gave it, corrected by the sizes
    // the server announced.
    int64_t GetTotalBytes() const { return m_totalBytes; }
    int64_t GetDoneBytes() const { return m_doneBytes; }

    // The request flags for an address: reload, no cache write and keep
    // connection, and the secure flag for https.
    static DWORD GetRequestFlags(const wchar_t* address);
    // Whether the final path of an entry lies directly in folder (a full path
    // with its trailing backslash).
    static bool IsInsideFolder(const CString& folder, const CString& path);

protected:
    int Execute() override;

    // The file the download or an unpacked entry is written to; null when
    // it cannot be made.
    virtual std::unique_ptr<CStream> CreateOutputFile(const CString& path);

private:
    // Fetches component index from address into a temporary file and unpacks
    // it.
    int DownloadComponent(size_t index, const CString& address);
    int HttpGet(const CString& address, CUpdateComponent& component, Stream* stream);
    int ReadBody(CHttpRequest& request, CUpdateComponent& component, Stream* stream);
    int Unpack(const CString& archive);
    // Posts the byte sizes as the second line (and the first when given).
    void PostBytes(int64_t done, const wchar_t* first);
    // A cancel ends a send that is still waiting at once.
    static int OnCancel(void* context);
    void SetRequest(CHttpRequest* request);

    CUpdateComponentList m_components;
    std::function<CString(const CString&)> m_wireRoute;
    CString m_folder;
    int64_t m_totalBytes = 0;
    int64_t m_doneBytes = 0;
    int64_t m_currentBytes = 0;
    std::mutex m_requestLock;
    CHttpRequest* m_request = nullptr;
};
