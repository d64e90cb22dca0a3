#include "base/core/Platform.h"

#include "services/basic/MonitorServiceBasic.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "services/basic/ImageSourceFile.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/MonitorProviderBasic.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"
#include "services/basic/SourceServiceBasic.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"

#include <new>

namespace {

// The extension of the file name without its dot; empty when it has none.
CString ExtensionOf(const wchar_t* path)
{
    CString extension;
    GetPathExtension(path, extension);
    if (!extension.IsEmpty() && extension[0] == L'.')
        extension.Delete(0, 1);
    return extension;
}

bool HasDecoder(IServiceManager* manager, const wchar_t* path)
{
    const CString extension = ExtensionOf(path);
    return !extension.IsEmpty() && manager->HasDecodeProvider(extension) != 0;
}

bool IsContainerFile(IServiceManager* manager, const wchar_t* path)
{
    int kind = 0;
    return manager->FindSourceProviderEx(path, &kind) != nullptr;
}

bool IsExistingFile(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

CMonitorServiceBasic::CMonitorServiceBasic(CMonitorProviderBasic* provider)
    : CMonitorServiceBase(provider), m_basicProvider(provider)
{}

CMonitorServiceBasic::~CMonitorServiceBasic()
{
    // The watcher's thread calls this object: end it while all of it exists.
    m_watcher.RemoveAll();
}

IServiceManager* CMonitorServiceBasic::GetManager() const
{
    return m_basicProvider != nullptr ? m_basicProvider->GetServiceManager() : nullptr;
}

int CMonitorServiceBasic::OnStart(const wchar_t* uri)
{
    if (*uri == L'\0' || GetController() == nullptr || m_started != 0)
        return kResultFail;
    bool isFolder = false;
    int kind = kLocationPlain;
    CString path;
    if (!ParseLocalLocation(uri, &isFolder, &kind, &path) || !isFolder)
        return kResultFail;
    m_subtree = kind == kLocationFolders ? 1 : 0;
    m_plainFolder = kind == kLocationFiles || kind == kLocationFolders ? 0 : 1;
    m_folder = path;
    if (m_watcher.AddWatch(m_folder, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME,
                           static_cast<CDirectoryChangeHandler*>(this), m_subtree) != 0)
        return kResultFail;
    m_started = 1;
    return kResultOk;
}

int CMonitorServiceBasic::Stop()
{
    if (m_started == 0)
        return kResultFail;
    m_watcher.RemoveWatch(m_folder);
    m_watcher.RemoveAll();
    return kResultOk;
}

bool CMonitorServiceBasic::WaitUntilReadable(const wchar_t* path)
{
    // Reading is all the item needs: asking for write access would never
    // succeed on a read-only file and could break the writer's own reopen.
    for (int attempt = 0; attempt < kReadyAttempts; ++attempt) {
        IMonitorServiceController* controller = GetController();
        if (controller != nullptr && controller->IsCancelled() == 1)
            return false;
        CKernelHandle file;
        file.Attach(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return true;
        // Only a writer still holding the file is worth waiting for.
        if (GetLastError() != ERROR_SHARING_VIOLATION)
            return true;
        Sleep(kReadyPauseMs);
    }
    return true;
}

void CMonitorServiceBasic::OnFileAdded(const wchar_t* path)
{
    IServiceManager* manager = GetManager();
    if (manager == nullptr || GetController() == nullptr)
        return;
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        if (m_plainFolder != 0)
            ReportAdded(path, true, 0, false);
        return;
    }
    int containerKind = 0;
    const bool isContainer = manager->FindSourceProviderEx(path, &containerKind) != nullptr;
    if (!isContainer && CSourceServiceBasic::IsDecodableFile(manager, path) != 1)
        return;
    if (!WaitUntilReadable(path))
        return;
    ReportAdded(path, isContainer, containerKind, true);
}

void CMonitorServiceBasic::ReportAdded(const wchar_t* path, bool isContainer, int containerKind,
                                       bool hasExtension)
{
    CSourceProviderBasic* sourceProvider =
        m_basicProvider != nullptr ? m_basicProvider->GetSourceProvider() : nullptr;
    CKnownPtr<CImageSourceFile> source(new (std::nothrow) CImageSourceFile(sourceProvider));
    if (!source)
        return;
    CString name;
    GetPathFileName(path, name);
    const CString extension = hasExtension ? ExtensionOf(path) : CString();
    source->SetUri(path);
    source->SetName(name);
    source->SetExtension(extension);
    source->SetFormat(extension);
    if (isContainer) {
        source->SetItemFlag(kItemFlagContainer, true);
        if (containerKind != 0)
            source->SetItemFlag(kItemFlagContainerFile, true);
    }
    source->UpdateFromFileSystem();

    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    CString clearName;
    if (service != nullptr && service->DecryptItemName(CString(path), name, this, clearName, nullptr) == 1)
        source->SetDecryptedName(clearName);

    if (GetController()->ItemAdded(source.Get()) >= 0)
        source.Detach();
}

void CMonitorServiceBasic::OnFileRemoved(const wchar_t* path)
{
    IServiceManager* manager = GetManager();
    IMonitorServiceController* controller = GetController();
    if (manager == nullptr || controller == nullptr)
        return;
    // Removed and made again: only what the browser would list is reported.
    if (IsExistingFile(path) && !HasDecoder(manager, path) && !IsContainerFile(manager, path))
        return;
    controller->ItemRemoved(path);
}

void CMonitorServiceBasic::OnFileRenamed(const wchar_t* oldPath, const wchar_t* newPath)
{
    IServiceManager* manager = GetManager();
    IMonitorServiceController* controller = GetController();
    if (manager == nullptr || controller == nullptr)
        return;
    if (IsExistingFile(newPath)) {
        if (!HasDecoder(manager, oldPath)) {
            // The old name was never listed: writers that finish a file under
            // a temporary name and then rename it (our own conversions among
            // them) make a new picture this way.
            if (IsContainerFile(manager, newPath) || HasDecoder(manager, newPath)) {
                OnFileAdded(newPath);
                return;
            }
        } else if (!HasDecoder(manager, newPath)) {
            OnFileRemoved(oldPath);
            return;
        }
    }
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return;
    CString name;
    GetPathFileName(newPath, name);
    const CString oldExtension = ExtensionOf(oldPath);
    const CString newExtension = ExtensionOf(newPath);
    update->SetUri(newPath);
    update->SetName(name);
    if (oldExtension == newExtension) {
        update->SetMask(kUpdateUri | kUpdateName);
    } else {
        update->SetFormat(newExtension);
        update->SetExtension(newExtension);
        update->SetMask(kUpdateUri | kUpdateFormat | kUpdateName | kUpdateExtension);
    }
    if (controller->ItemChanged(oldPath, update.Get()) >= 0)
        update.Detach();
}

bool CMonitorServiceBasic::GetKnownPassword(const wchar_t* keyText, CString& password)
{
    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    return service != nullptr && service->LookupPassword(keyText, password) == 1;
}

bool CMonitorServiceBasic::AskPassword(const wchar_t* keyText, CString& password)
{
    IMonitorServiceController* controller = GetController();
    if (controller == nullptr || controller->IsSilent() == 1)
        return false;
    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    return service != nullptr && service->AskPassword(controller->GetOwnerWindow(), keyText, password) == 1;
}
