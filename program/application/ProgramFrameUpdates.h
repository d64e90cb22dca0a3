#pragma once

#include "base/core/Platform.h"

#include "program/application/DownloadedUpdate.h"
#include "program/update/AppUpdater.h"
#include "program/update/UpdateIndex.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "viewer/windows/ScrollTextWindow.h"

#include <memory>

class CAppContext;
class CImplementerUpdate;
class CMainFrame;
class CModule;

// One announced update as the frame handles it: the offer is built from the
// updater's record, the update dialog decides what is kept, and what was
// downloaded is checked before the updater program starts. The record is
// copied, so the offer outlives the updater's notification.
class CProgramUpdateOffer : public IFrameUpdateOffer
{
public:
    // settings and module: null for the program's facade and module;
    // language: the updater program's.
    CProgramUpdateOffer(const CUpdateIndex& index, CAppContext* settings, CModule* module, LANGID language);
    // A download that was not handed to a started updater is removed.
    ~CProgramUpdateOffer() override;

    bool CollectComponents() override;
    void MarkShown() override;
    int RunDialog(HWND owner) override;
    int GetKeptCount() override { return static_cast<int>(m_kept.size()); }
    int Download(HWND owner, IDownloadedUpdate** update) override;
    void MarkUpdated() override;

    const CUpdateComponentList& GetOffer() const { return m_offer; }
    const CUpdateComponentList& GetKept() const { return m_kept; }

protected:
    // The update dialog over the offer: 1 to go on; the kept components
    // are read afterwards from the offer's selected flags.
    virtual int RunUpdateDialog(HWND owner, CUpdateComponentList& offer);
    // Fetches the kept components into a new folder: 0 with the folder, -3
    // cancelled, another negative result on failure (nothing of the
    // download is left then). The folder is the offer's from then on.
    virtual int DownloadComponents(HWND owner, const CUpdateComponentList& kept, CString& folder);
    // Runs the update operation under the progress dialog ("Software
    // Update"): the operation's result, -1 when it could not run.
    virtual int RunDownload(HWND owner, CImplementerUpdate& update);
    // The installed components the offer is compared against.
    virtual bool BuildOffer(const CUpdateComponentList& components, CUpdateComponentList& offer);

    CAppContext* GetSettings() const;

    CUpdateIndex m_index;
    CAppContext* m_settings;
    CModule* m_module;
    LANGID m_language;
    CUpdateComponentList m_offer;
    CUpdateComponentList m_kept;

private:
    // The download as the frame sees it; its folder is removed when the
    // package fails its checks, and with the offer unless the updater was
    // started on it.
    class COwnedDownload : public IDownloadedUpdate
    {
    public:
        COwnedDownload(const CUpdateIndex* index, const CUpdateComponentList& kept, const CString& folder,
                       const CString& fileName, LANGID language);
        ~COwnedDownload();
        bool IsVerified() override;
        bool StartUpdater(HWND owner) override;

    private:
        void RemoveFolder();

        CDownloadedUpdate m_update;
        CString m_folder;
        bool m_started = false;
    };
    std::unique_ptr<COwnedDownload> m_downloaded;
};

// The main frame as the software updater's observer, and the frame's way to
// the updater for the on-demand check. The updater lies above the main
// window, so this adapter stands between them and forwards to the frame.
//
// Threading: main thread only; the updater posts its notifications there.
class CProgramFrameUpdates : public CAppUpdaterObserver, public IFrameUpdates
{
public:
    // settings and module: null for the program's facade and module;
    // updater: null for the program's (GetAppUpdater).
    explicit CProgramFrameUpdates(CAppContext* settings = nullptr, CModule* module = nullptr,
                                  CAppUpdater* updater = nullptr, LANGID language = 0);

    // Lent; null while there is no frame.
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

    // CAppUpdaterObserver: the frame takes the picture out of the payload
    // (-1 without a frame window: the payload keeps it); an update runs the
    // frame's offer; the messages run in the image window's news ticker
    // (-4 without a frame window).
    int OnBackground(CBackgroundData* data) override;
    int OnUpdateAvailable(CUpdateIndex* index) override;
    int OnMessages(CUpdateMessageList* list) override;

    // The ticker's feed for the updater's list: every message with a text,
    // in order, its link kept only when it is a web address; "play" is how
    // long the ticker shows, "idle" how long it hides, and the list's
    // "updated" text tells one feed from the next.
    static CNewsFeed MakeNewsFeed(const CUpdateMessageList& list);

    // IFrameUpdates.
    int FetchUpdate(std::unique_ptr<IFrameUpdateOffer>& offer) override;
    CString GetLastRefusal() const override { return m_lastRefusal; }
    void WakeUpdater() override;

protected:
    virtual std::unique_ptr<IFrameUpdateOffer> MakeOffer(const CUpdateIndex& index);

private:
    bool HasFrameWindow() const;

    CAppContext* m_settings;
    CModule* m_module;
    CAppUpdater* m_updater;
    LANGID m_language;
    CString m_lastRefusal;
    CMainFrame* m_frame = nullptr;
};
