#include "base/core/Platform.h"

#include "program/application/ProgramFrameUpdates.h"

#include "program/application/StartupSeams.h"
#include "appcore/settings/AppContext.h"
#include "program/update/DialogUpdateOption.h"
#include "program/update/UpdateOffer.h"
#include "base/net/Url.h"
#include "base/text/Compare.h"
#include "base/text/String.h"
#include "base/files/Path.h"
#include "mainwindow/frame/MainFrame.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "program/update/ImplementerUpdate.h"

namespace {

// The progress dialog's caption.
const wchar_t kDownloadCaption[] = L"Software Update";

} // namespace

// --- the offer ---

CProgramUpdateOffer::CProgramUpdateOffer(const CUpdateIndex& index, CAppContext* settings, CModule* module,
                                         LANGID language)
    : m_index(index), m_settings(settings), m_module(module), m_language(language)
{}

CProgramUpdateOffer::~CProgramUpdateOffer() = default;

// --- the download ---

CProgramUpdateOffer::COwnedDownload::COwnedDownload(const CUpdateIndex* index,
                                                    const CUpdateComponentList& kept, const CString& folder,
                                                    const CString& fileName, LANGID language)
    : m_update(index, kept, folder, fileName, language), m_folder(folder)
{}

CProgramUpdateOffer::COwnedDownload::~COwnedDownload()
{
    if (!m_started)
        RemoveFolder();
}

void CProgramUpdateOffer::COwnedDownload::RemoveFolder()
{
    if (m_folder.IsEmpty())
        return;
    // The download was unpacked flat: files only.
    DeleteFiles(m_folder, L"*");
    ::RemoveFolder(m_folder);
    m_folder = CString();
}

bool CProgramUpdateOffer::COwnedDownload::IsVerified()
{
    if (m_folder.IsEmpty())
        return false;
    if (m_update.IsVerified())
        return true;
    // Nothing of a package that does not check out stays to be started
    // later.
    RemoveFolder();
    return false;
}

bool CProgramUpdateOffer::COwnedDownload::StartUpdater(HWND owner)
{
    if (m_folder.IsEmpty() || m_started)
        return false;
    m_started = m_update.StartUpdater(owner);
    return m_started;
}

CAppContext* CProgramUpdateOffer::GetSettings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

bool CProgramUpdateOffer::BuildOffer(const CUpdateComponentList& components, CUpdateComponentList& offer)
{
    return BuildUpdateOffer(&components, &offer);
}

bool CProgramUpdateOffer::CollectComponents()
{
    m_offer.clear();
    m_kept.clear();
    return BuildOffer(m_index.components, m_offer) && !m_offer.empty();
}

void CProgramUpdateOffer::MarkShown()
{
    CString now;
    FormatCurrentUtcTime(now);
    if (CAppContext* settings = GetSettings())
        settings->WriteString(nullptr, L"UpdateShown", now);
}

void CProgramUpdateOffer::MarkUpdated()
{
    if (CAppContext* settings = GetSettings())
        settings->WriteString(nullptr, L"Updated", m_index.updated);
}

int CProgramUpdateOffer::RunDialog(HWND owner)
{
    m_kept.clear();
    const int answer = RunUpdateDialog(owner, m_offer);
    if (answer != 1)
        return answer;
    for (const CUpdateComponent& component : m_offer)
        if (component.IsFlagSet(CUpdateComponent::kSelected))
            m_kept.push_back(component);
    return 1;
}

int CProgramUpdateOffer::RunUpdateDialog(HWND owner, CUpdateComponentList& offer)
{
    CDialogUpdateOption dialog(m_module, &offer, owner, m_settings);
    dialog.versionText = m_index.version;
    dialog.releaseNotes = m_index.releaseNotes;
    return dialog.DoModal();
}

int CProgramUpdateOffer::RunDownload(HWND owner, CImplementerUpdate& update)
{
    CDialogImplementerProgress dialog(owner, 0);
    dialog.SetCaption(kDownloadCaption);
    dialog.SetImplementer(&update);
    if (dialog.DoModal() != IDOK)
        return -1;
    return dialog.GetResult();
}

int CProgramUpdateOffer::DownloadComponents(HWND owner, const CUpdateComponentList& kept, CString& folder)
{
    if (kept.empty())
        return -1;
    CImplementerUpdate update;
    update.SetComponents(kept);
    if (!update.CreateDownloadFolder())
        return -1;
    const int result = RunDownload(owner, update);
    if (result != 0) {
        update.RemoveDownloadFolder();
        return result < 0 ? result : -1;
    }
    folder = update.GetExtractFolder();
    return 0;
}

int CProgramUpdateOffer::Download(HWND owner, IDownloadedUpdate** update)
{
    if (update == nullptr)
        return -1;
    *update = nullptr;
    CString folder;
    const int result = DownloadComponents(owner, m_kept, folder);
    if (result < 0)
        return result;
    m_downloaded =
        std::make_unique<COwnedDownload>(&m_index, m_kept, folder, m_index.executableName, m_language);
    *update = m_downloaded.get();
    return 0;
}

// --- the observer ---

CProgramFrameUpdates::CProgramFrameUpdates(CAppContext* settings, CModule* module, CAppUpdater* updater,
                                           LANGID language)
    : m_settings(settings), m_module(module), m_updater(updater), m_language(language)
{}

bool CProgramFrameUpdates::HasFrameWindow() const
{
    return m_frame != nullptr && m_frame->GetHandle() != nullptr && ::IsWindow(m_frame->GetHandle());
}

int CProgramFrameUpdates::OnBackground(CBackgroundData* data)
{
    if (data == nullptr || !HasFrameWindow())
        return -1;
    // The frame owns the picture from here; a payload without one removes
    // the picture shown so far.
    m_frame->SetBackgroundPicture(data->image.Detach(), data->link, data->hotSpot);
    return 0;
}

int CProgramFrameUpdates::OnUpdateAvailable(CUpdateIndex* index)
{
    if (index == nullptr || !HasFrameWindow())
        return -4;
    std::unique_ptr<IFrameUpdateOffer> offer = MakeOffer(*index);
    if (!offer)
        return -1;
    return m_frame->OnUpdateAvailable(offer.get());
}

int CProgramFrameUpdates::OnMessages(CUpdateMessageList* list)
{
    if (list == nullptr)
        return -1;
    if (!HasFrameWindow())
        return -4;
    const CNewsFeed feed = MakeNewsFeed(*list);
    return m_frame->ShowNews(&feed);
}

CNewsFeed CProgramFrameUpdates::MakeNewsFeed(const CUpdateMessageList& list)
{
    CNewsFeed feed;
    feed.showSeconds = list.play;
    feed.hideSeconds = list.idle;
    feed.identity = list.updated;
    for (const CUpdateMessage& message : list.messages) {
        if (message.text.IsEmpty())
            continue;
        CNewsMessage news;
        news.text = message.text;
        // The list is read from the network: a link that is not a web page
        // never reaches the ticker, whatever the reader let through.
        if (IsWebLink(message.link))
            news.link = message.link;
        news.expiry = message.expire;
        feed.messages.push_back(news);
    }
    return feed;
}

int CProgramFrameUpdates::FetchUpdate(std::unique_ptr<IFrameUpdateOffer>& offer)
{
    CAppUpdater* updater = m_updater != nullptr ? m_updater : GetAppUpdater();
    if (updater == nullptr)
        return -1;
    CUpdateIndex index;
    const int result = updater->FetchUpdate(index);
    m_lastRefusal = index.refusal;
    if (result < 0)
        return result;
    offer = MakeOffer(index);
    return offer ? 0 : -1;
}

std::unique_ptr<IFrameUpdateOffer> CProgramFrameUpdates::MakeOffer(const CUpdateIndex& index)
{
    return std::make_unique<CProgramUpdateOffer>(index, m_settings, m_module, m_language);
}

void CProgramFrameUpdates::WakeUpdater()
{
    CAppUpdater* updater = m_updater != nullptr ? m_updater : GetAppUpdater();
    if (updater != nullptr && updater->IsStarted())
        updater->CheckNow();
}
