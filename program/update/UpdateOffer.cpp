#include "base/core/Platform.h"

#include "program/update/UpdateOffer.h"

#include "appcore/texts/TextHelpers.h"
#include "program/update/UpdateVerifier.h"
#include "base/core/HandleOwner.h"
#include "base/shell/SystemUtilities.h"
#include "base/text/Compare.h"
#include "services/manager/ServiceMgr.h"
#include "services/manager/ServiceReg.h"

#include <string>

const wchar_t kUpdaterResourceType[] = L"Binary";
const wchar_t kUpdaterFileName[] = L"PixavonUpdater.exe";
const wchar_t kUpdaterManifestName[] = L"PixavonUpdater.lst";

namespace {

bool ReadFileVersion(const CString& path, uint64_t& version)
{
    CString text;
    if (!GetFileVersionString(path, text) || text.IsEmpty())
        return false;
    version = ParseVersion(text);
    return true;
}

CString JoinPath(const CString& folder, const wchar_t* name)
{
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path += L"\\";
    path += name;
    return path;
}

CString GetFileNamePart(const CString& path)
{
    const wchar_t* text = path;
    const wchar_t* slash = wcsrchr(text, L'\\');
    const wchar_t* other = wcsrchr(text, L'/');
    if (other != nullptr && (slash == nullptr || other > slash))
        slash = other;
    return CString(slash != nullptr ? slash + 1 : text);
}

CString GetProgramPath()
{
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return length != 0 && length < MAX_PATH * 2 ? CString(path) : CString();
}

} // namespace

bool CreateUniqueFolder(CString& folder)
{
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH)
        return false;
    LARGE_INTEGER counter = {};
    ::QueryPerformanceCounter(&counter);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        CString name;
        name.Format(L"%lsPixavonUpdate-%lu-%08lx-%u\\", temp, ::GetCurrentProcessId(),
                    static_cast<unsigned long>(counter.LowPart), attempt);
        if (::CreateDirectoryW(name, nullptr)) {
            folder = name;
            return true;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

namespace {

bool WriteAll(HANDLE file, const void* bytes, DWORD size)
{
    DWORD written = 0;
    return ::WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

bool WriteUpdaterResource(HMODULE module, const wchar_t* path)
{
    if (module == nullptr)
        return false;
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(kUpdaterResourceId), kUpdaterResourceType);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = resource != nullptr ? ::SizeofResource(module, resource) : 0;
    if (bytes == nullptr || size == 0)
        return false;
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && WriteAll(file, bytes, size);
}

// The downloaded program when the signed list vouches for it, else null.
const CUpdateComponent* FindVerifiedProgram(const CUpdateIndex* index, const CString& folder,
                                            const CString& fileName)
{
    if (index == nullptr || !index->verified || !IsPlainFileName(fileName))
        return nullptr;
    const int at = FindComponent(index->components, fileName);
    if (at < 0)
        return nullptr;
    const CUpdateComponent& component = index->components[static_cast<size_t>(at)];
    return CUpdateVerifier::VerifyComponentFile(JoinPath(folder, fileName), component) ? &component : nullptr;
}

bool WriteManifest(const CString& path, const std::string& text)
{
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && (text.empty() || WriteAll(file, text.data(), static_cast<DWORD>(text.size())));
}

std::vector<CString> GetPluginPaths()
{
    std::vector<CString> plugins;
    if (CServiceMgr* manager = CServiceMgr::GetInstance()) {
        for (int i = 0; i < manager->GetServiceRegCount(); ++i) {
            const CServiceReg* registration = manager->GetServiceReg(i);
            if (registration != nullptr && !registration->GetPath().IsEmpty())
                plugins.push_back(registration->GetPath());
        }
    }
    return plugins;
}

CString GetProgramFolder()
{
    const CString program = GetProgramPath();
    const CString name = GetFileNamePart(program);
    return CString(program.GetText(), 0, program.GetLength() - name.GetLength());
}

} // namespace

bool CollectInstalledComponents(const CUpdateComponentList& components, CUpdateComponentList& installed,
                                const CString& appFolder, const std::vector<CString>& plugins)
{
    for (const CUpdateComponent& component : components) {
        if (!IsPlainFileName(component.id))
            continue;
        CUpdateComponent record;
        if (!ReadFileVersion(JoinPath(appFolder, component.id), record.version))
            continue;
        record.id = component.id;
        installed.push_back(record);
    }
    for (const CString& library : plugins) {
        const CString name = GetFileNamePart(library);
        CUpdateComponent record;
        if (name.IsEmpty() || FindComponent(installed, name) >= 0 ||
            !ReadFileVersion(library, record.version))
            continue;
        record.id = name;
        installed.push_back(record);
    }
    return true;
}

bool BuildUpdateOffer(const CUpdateComponentList* components, CUpdateComponentList* offer,
                      const CString& appFolder, const std::vector<CString>& plugins)
{
    if (components == nullptr || offer == nullptr)
        return false;
    CUpdateComponentList installed;
    CollectInstalledComponents(*components, installed, appFolder, plugins);
    for (const CUpdateComponent& component : *components) {
        // Its id becomes a file name in the program's folder.
        if (!IsPlainFileName(component.id))
            continue;
        uint64_t localVersion = 0;
        if (!IsNewerThanInstalled(component, installed, &localVersion))
            continue;
        CUpdateComponent copy = component;
        if (FindComponent(installed, component.id) < 0) {
            copy.SetFlag(CUpdateComponent::kNotInstalled | CUpdateComponent::kSelected, true);
        } else {
            copy.localVersion = localVersion;
            copy.SetFlag(CUpdateComponent::kSelected, true);
        }
        offer->push_back(copy);
    }
    return !offer->empty();
}

bool BuildUpdateOffer(const CUpdateComponentList* components, CUpdateComponentList* offer)
{
    return BuildUpdateOffer(components, offer, GetProgramFolder(), GetPluginPaths());
}

bool IsNewerThanInstalled(const CUpdateComponent& component, const CUpdateComponentList& installed,
                          uint64_t* localVersion)
{
    const int at = FindComponent(installed, component.id);
    const uint64_t version = at < 0 ? 0 : installed[static_cast<size_t>(at)].version;
    if (localVersion != nullptr)
        *localVersion = version;
    return at < 0 || version < component.version;
}

std::string BuildUpdateManifest(const CUpdateIndex* index, const CUpdateComponentList& kept,
                                const CString& downloads, const CUpdateComponentList& installed)
{
    std::string text;
    if (index == nullptr || !index->verified)
        return text;
    std::vector<CString> listed;
    for (const CUpdateComponent& choice : kept) {
        // The signed list's record counts, not the copy the dialog kept.
        const int at = FindComponent(index->components, choice.id);
        if (at < 0)
            continue;
        const CUpdateComponent& component = index->components[static_cast<size_t>(at)];
        if (!IsPlainFileName(component.id))
            continue;
        bool seen = false;
        for (const CString& id : listed)
            seen = seen || lstrcmpiW(id, component.id) == 0;
        if (seen || !IsNewerThanInstalled(component, installed) ||
            !CUpdateVerifier::VerifyComponentFile(JoinPath(downloads, component.id), component))
            continue;
        listed.push_back(component.id);
        CString line = component.id;
        line += L"\t";
        line += CUpdateVerifier::FormatDigest(component.sha256);
        line += L"\r\n";
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, line, static_cast<int>(line.GetLength()), nullptr,
                                               0, nullptr, nullptr);
        std::string bytes(static_cast<size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, line, static_cast<int>(line.GetLength()), bytes.data(), size,
                              nullptr, nullptr);
        text += bytes;
    }
    return text;
}

bool RunUpdater(HWND owner, const CString& folder, const CString& fileName, const CUpdateIndex* index,
                const CUpdateComponentList& kept, LANGID language, CString* updaterPath)
{
    // The updater starts the file of that name from the program's folder.
    if (!IsPlainFileName(fileName) || folder.IsEmpty())
        return false;
    CString unique;
    if (!CreateUniqueFolder(unique))
        return false;
    const CString updater = JoinPath(unique, kUpdaterFileName);
    bool written = false;
    if (FindVerifiedProgram(index, folder, fileName) != nullptr) {
        // As data only: nothing of the downloaded file runs in this process.
        CLibraryHandle program(::LoadLibraryExW(JoinPath(folder, fileName), nullptr,
                                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        written = program && WriteUpdaterResource(program, updater);
    }
    if (!written && !WriteUpdaterResource(::GetModuleHandleW(nullptr), updater))
        return false;
    // Installed as the offer counted it: the program's folder, then the
    // plug-ins' libraries.
    CUpdateComponentList installed;
    if (index != nullptr)
        CollectInstalledComponents(index->components, installed, GetProgramFolder(), GetPluginPaths());
    if (!WriteManifest(JoinPath(unique, kUpdaterManifestName),
                       BuildUpdateManifest(index, kept, folder, installed)))
        return false;
    if (updaterPath != nullptr)
        *updaterPath = updater;
    // A backslash before the closing quote would escape it.
    CString downloads = folder;
    while (downloads.GetLength() > 3 && downloads[downloads.GetLength() - 1] == L'\\')
        downloads.Delete(downloads.GetLength() - 1, 1);
    CString arguments;
    arguments.Format(L"\"%ls\" \"%ls\" \"%ls\" %u %lu", GetProgramPath().GetText(), downloads.GetText(),
                     fileName.GetText(), static_cast<unsigned>(language), ::GetCurrentProcessId());
    return ShellOpen(owner, updater, arguments);
}
