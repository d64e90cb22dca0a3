#include "base/core/Platform.h"

#include "plugins/Archive/space/ArchiveExplorerSpace.h"

#include "base/collections/StringHashMap.h"
#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/shell/ShellNamespace.h"
#include "base/text/StringUtilities.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/model/ExtractorChoice.h"
#include "plugins/Archive/model/FolderDirectory.h"
#include "plugins/Archive/model/FolderVirtual.h"
#include "plugins/Archive/model/OpenEncryptedArchive.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"

#include <shlobj.h>

#include <new>
#include <utility>
#include <vector>

namespace archive {

namespace {

const wchar_t kRecentArchivesKey[] = L"RecentArchives";

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

// An existing file (not a folder) whose extension is that of an archive.
bool IsArchiveFile(const CString& path)
{
    return GetArchiveFormat(path) != EArchiveFormat::None && IsDirectory(path) == 0;
}

} // namespace

// The folders of one archive by name, case-sensitively, each with its own
// sub-folders; kept in the order first met so that a load attaches them the
// same way every time (the tree pane sorts what it shows).
class CArchiveExplorerSpace::CLoadHandler::CFolderMap
{
public:
    // The sub-map of the folder called name, made (with an empty map) when
    // it is not there yet; null when memory ran out.
    CFolderMap* Enter(const CString& name)
    {
        int position = -1;
        if (m_index.Lookup(name, position))
            return m_folders[static_cast<size_t>(position)].second.get();
        std::unique_ptr<CFolderMap> folder(new (std::nothrow) CFolderMap);
        if (!folder || !m_index.SetAt(name, static_cast<int>(m_folders.size())))
            return nullptr;
        m_folders.emplace_back(name, std::move(folder));
        return m_folders.back().second.get();
    }

    // Depth is bounded by kMaxFolderDepth, so the recursion is too.
    int Attach(CArchiveFolder& parent) const
    {
        for (const auto& [name, folder] : m_folders) {
            std::unique_ptr<CArchiveFolder> node(new (std::nothrow) CFolderDirectory(name));
            if (!node)
                return kResultFail;
            node->SetFlag(kArchiveFolderListed, true);
            CArchiveFolder* attached = node.get();
            if (!parent.AttachChild(std::move(node)))
                return kResultFail;
            const int result = folder->Attach(*attached);
            if (result != kResultOk)
                return result;
        }
        return kResultOk;
    }

private:
    CStringHashMap<int> m_index{89};
    std::vector<std::pair<CString, std::unique_ptr<CFolderMap>>> m_folders;
};

CArchiveExplorerSpace::CLoadHandler::CLoadHandler(CArchiveServiceContext* service, CArchiveTask* task)
    : m_service(service), m_task(task), m_folders(new (std::nothrow) CFolderMap)
{}

CArchiveExplorerSpace::CLoadHandler::~CLoadHandler() = default;

bool CArchiveExplorerSpace::CLoadHandler::GetKnownPassword(const wchar_t* key, CString& password)
{
    return m_service != nullptr && m_service->GetKnownPassword(key, password);
}

bool CArchiveExplorerSpace::CLoadHandler::AskPassword(const wchar_t* key, CString& password)
{
    return m_service != nullptr &&
           m_service->AskPassword(m_task != nullptr ? m_task->GetOwnerWindow() : nullptr, key, password);
}

bool CArchiveExplorerSpace::CLoadHandler::IsCancelled()
{
    return m_task != nullptr && m_task->IsCancelled();
}

int CArchiveExplorerSpace::CLoadHandler::OnEntry(const CString& name, bool folder, uint64_t, const FILETIME*,
                                                 const FILETIME*)
{
    if (name.IsEmpty())
        return kResultSkipped;
    if (!m_folders)
        return kResultFail;
    m_scratch = name;
    m_scratch.Replace(L"/", L"\\");
    CStringArray components;
    if (!SplitString(m_scratch, components, L'\\'))
        return kResultFail;
    // A file's own name is no folder.
    const int count = folder ? components.GetSize() : components.GetSize() - 1;
    if (count > kMaxFolderDepth)
        return kResultSkipped;
    CFolderMap* map = m_folders.get();
    for (int i = 0; i < count && map != nullptr; ++i)
        map = map->Enter(components[i]);
    return map != nullptr ? kArchiveEntryContinue : kResultFail;
}

int CArchiveExplorerSpace::CLoadHandler::AttachFolders(CArchiveFolder& parent) const
{
    return m_folders ? m_folders->Attach(parent) : kResultFail;
}

CArchiveExplorerSpace::CArchiveExplorerSpace(CArchiveObjectMgr& manager) : m_manager(manager) {}

CArchiveExplorerSpace::~CArchiveExplorerSpace()
{
    // A list never read from the settings would overwrite the stored one
    // with nothing.
    if (m_recentLoaded)
        SaveRecent();
}

int CArchiveExplorerSpace::CreateRoot()
{
    CString name;
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !application->LoadString(IDS_ARCHIVE_EXPLORER_NAME, name) || name.IsEmpty())
        name = kit::GetSettingsSection();
    std::unique_ptr<CFolderVirtual> root(new (std::nothrow) CFolderVirtual(name));
    if (!root)
        return 0;
    m_root = std::move(root);
    return 1;
}

CArchiveServiceContext* CArchiveExplorerSpace::GetService() const noexcept
{
    return m_manager.GetService();
}

int CArchiveExplorerSpace::PopulateRoot()
{
    if (!m_recentLoaded)
        LoadRecent();
    for (int i = 0; i < m_recent.GetSize(); ++i)
        AddArchive(m_recent[i]);
    return 1;
}

int CArchiveExplorerSpace::AddArchive(const CString& path)
{
    if (!m_root)
        return 0;
    if (m_root->FindChild(path) >= 0)
        return 1;
    std::unique_ptr<CArchiveFolder> archive(new (std::nothrow) CFolderArchive(path));
    if (!archive)
        return 0;
    return m_root->AddChild(std::move(archive));
}

int CArchiveExplorerSpace::AddRecent(const CString& path)
{
    // The list in memory must hold the stored one before it is saved again.
    if (!m_recentLoaded)
        LoadRecent();
    if (m_recent.GetSize() > 0 && m_recent[0] == path)
        return 1;
    const int existing = m_recent.Find(path, false);
    if (existing >= 0)
        m_recent.RemoveAt(existing);
    m_recent.InsertAt(0, path);
    return 1;
}

int CArchiveExplorerSpace::ClearHistory()
{
    if (!m_recentLoaded)
        LoadRecent();
    if (m_root) {
        for (int i = 0; i < m_recent.GetSize(); ++i) {
            const int position = m_root->FindChild(m_recent[i]);
            if (position >= 0)
                m_root->RemoveChildAt(position);
        }
    }
    m_recent.RemoveAll();
    SaveRecent();
    return 1;
}

int CArchiveExplorerSpace::LoadRecent()
{
    m_recentLoaded = true;
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    CString stored;
    if (settings == nullptr || !settings->GetString(kRecentArchivesKey, stored) || stored.IsEmpty())
        return 1;
    CStringArray lines;
    if (!SplitString(stored, lines, L'\n'))
        return 1;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (IsArchiveFile(line) && m_recent.Find(line, false) < 0)
            m_recent.Add(line);
    }
    return 1;
}

int CArchiveExplorerSpace::SaveRecent()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return 0;
    CString text;
    const int count = m_recent.GetSize() < kMaxSavedRecent ? m_recent.GetSize() : kMaxSavedRecent;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += L'\n';
        text += m_recent[i];
    }
    return settings->SetString(kRecentArchivesKey, text);
}

int CArchiveExplorerSpace::GetSearchFolders(CStringArray& folders)
{
    folders.RemoveAll();
    CArchiveServiceContext* service = GetService();
    if (service == nullptr)
        return 1;
    CString documents;
    if (service->GetSearchMyDocuments() != 0 && GetSpecialFolderPath(CSIDL_PERSONAL, documents) &&
        !documents.IsEmpty())
        folders.Add(documents);
    const CString setting = service->GetSearchFoldersSetting();
    CStringArray pieces;
    if (!setting.IsEmpty() && SplitString(setting, pieces, L';')) {
        for (int i = 0; i < pieces.GetSize(); ++i) {
            if (IsDirectory(pieces[i]) == 1)
                folders.Add(pieces[i]);
        }
    }
    return 1;
}

int CArchiveExplorerSpace::ScanSearchFolders(CArchiveFolder*, CFoundArchives& found, CArchiveTask* task)
{
    CStringArray folders;
    GetSearchFolders(folders);
    for (int i = 0; i < folders.GetSize(); ++i) {
        if (ScanDirectory(folders[i], found, task) == kResultCancelled)
            return kResultCancelled;
    }
    return kResultOk;
}

int CArchiveExplorerSpace::ScanDirectory(const CString& directory, CFoundArchives& found, CArchiveTask* task)
{
    return ScanDirectoryAt(directory, found, task, 0);
}

int CArchiveExplorerSpace::ScanDirectoryAt(const CString& directory, CFoundArchives& found,
                                           CArchiveTask* task, int depth)
{
    CString folder(directory);
    if (folder.IsEmpty() || !IsSeparator(folder[folder.GetLength() - 1]))
        folder += L'\\';
    CString pattern(folder);
    pattern += L"*.*";
    WIN32_FIND_DATAW data;
    // The search closes with its owner on every way out.
    CFindHandle search(::FindFirstFileW(pattern, &data));
    if (!search)
        return kResultOk;
    do {
        if (task != nullptr && task->IsCancelled())
            return kResultCancelled;
        CString path(folder);
        path += data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            if (GetArchiveFormat(data.cFileName) != EArchiveFormat::None) {
                std::unique_ptr<CFolderArchive> archive(new (std::nothrow) CFolderArchive(path));
                if (archive)
                    found.push_back(std::move(archive));
            }
            continue;
        }
        if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0)
            continue;
        // Junctions and links may lead back up the tree or anywhere else on
        // the disk; system folders are not the user's. Neither is entered,
        // and nothing deeper than the limit, whatever the disk holds.
        if ((data.dwFileAttributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
            continue;
        if (depth >= kMaxScanDepth)
            continue;
        if (ScanDirectoryAt(path, found, task, depth + 1) == kResultCancelled)
            return kResultCancelled;
    } while (::FindNextFileW(search, &data));
    return kResultOk;
}

int CArchiveExplorerSpace::EnumerateArchive(const CString& archivePath, const CString& basePath,
                                            CArchiveEnumHandler& handler, CCryptoPasswordHandler& passwords)
{
    CArchiveServiceContext* service = GetService();
    std::unique_ptr<CArchiveExtractor> extractor;
    int result = CreateArchiveExtractor(
        archivePath, service != nullptr ? service->GetMaxEntrySize() : uint64_t(0), extractor);
    if (result < 0)
        return result;
    if (service != nullptr && service->IsEncryptedEnabled()) {
        result = OpenEncryptedArchive(*extractor, archivePath, passwords);
        if (result < 0)
            return result;
        // A question the user declined for the file must not silence the
        // archive's own.
        service->ResetPasswordDeclined();
    }
    result = extractor->SetArchivePath(archivePath, 0);
    if (result < 0)
        return result;
    result = extractor->Enumerate(basePath, true, &handler);
    extractor->Close();
    return result;
}

int CArchiveExplorerSpace::LoadArchive(CArchiveFolder* node, CArchiveTask* task)
{
    if (node == nullptr)
        return kResultFail;
    if (task != nullptr && task->IsCancelled())
        return kResultCancelled;
    CLoadHandler handler(GetService(), task);
    const int result = EnumerateArchive(node->GetFullPath(), CString(L""), handler, handler);
    if (result < 0)
        return result;
    return handler.AttachFolders(*node);
}

} // namespace archive
