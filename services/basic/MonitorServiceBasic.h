#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "base/text/String.h"
#include "services/basic/DirectoryChangeHandler.h"
#include "services/basic/DirectoryChangeWatcher.h"
#include "services/bases/WorkerBases.h"

class CMonitorProviderBasic;

// Watches one local folder and turns its file-system changes into the
// controller's item events: new images and containers as image sources,
// removals by path, renames as update records.
//
// Start and Stop run on the owner's (the browser's) thread; the handler part
// runs on the watcher's thread and calls the manager's lookups and the
// controller from there. A worker is started once.
class CMonitorServiceBasic final : public CMonitorServiceBase,
                                   public CDirectoryChangeHandler,
                                   public CCryptoPasswordHandler
{
public:
    // Readiness probes of a new file still held open by its writer.
    static constexpr int kReadyAttempts = 1000;
    static constexpr DWORD kReadyPauseMs = 10;

    explicit CMonitorServiceBasic(CMonitorProviderBasic* provider);

    // -1 when not started; otherwise stops the watch and the watcher's thread.
    int Stop() override;

    // CDirectoryChangeHandler
    void OnFileAdded(const wchar_t* path) override;
    void OnFileRemoved(const wchar_t* path) override;
    void OnFileRenamed(const wchar_t* oldPath, const wchar_t* newPath) override;

    // CCryptoPasswordHandler: asking is skipped while the controller is
    // silent.
    bool GetKnownPassword(const wchar_t* keyText, CString& password) override;
    bool AskPassword(const wchar_t* keyText, CString& password) override;

protected:
    ~CMonitorServiceBasic() override;

    int OnStart(const wchar_t* uri) override;

private:
    IServiceManager* GetManager() const;
    bool WaitUntilReadable(const wchar_t* path);
    void ReportAdded(const wchar_t* path, bool isContainer, int containerKind, bool hasExtension);

    CMonitorProviderBasic* m_basicProvider;
    CString m_folder;
    int m_subtree = 0;
    int m_plainFolder = 1;
    CDirectoryChangeWatcher m_watcher;
    int m_started = 0;
};
