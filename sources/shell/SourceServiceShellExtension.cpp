#include "base/core/Platform.h"

#include "sources/shell/SourceServiceShellExtension.h"

#include "appcore/settings/AppContext.h"
#include "base/core/ComPtr.h"
#include "base/core/ComScope.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"
#include "services/basic/ImageSourceFile.h"
#include "services/basic/LocationAddress.h"
#include "services/model/ServiceManager.h"
#include "sources/shell/ImageSourceShellExtension.h"
#include "sources/shell/ShellExtensionNamespace.h"

#include <new>

namespace {

// How many children are looked at between two yields of the search thread:
// the window thread merges while the listing runs, and a thread that never
// yields keeps it waiting for a whole time slice on a busy core; a yield
// for every child costs more than the child itself under load.
constexpr int kYieldEvery = 64;

// The children of folder with flags, one at a time; an empty folder may
// answer S_FALSE and no enumerator, which lists nothing.
bool StartEnumeration(IShellFolder* folder, DWORD flags, CComPtr<IEnumIDList>& items)
{
    IEnumIDList* raw = nullptr;
    const HRESULT result = folder->EnumObjects(nullptr, flags, &raw);
    items.Attach(raw);
    return SUCCEEDED(result);
}

bool NextChild(IEnumIDList* items, CIdList& child)
{
    if (items == nullptr)
        return false;
    LPITEMIDLIST raw = nullptr;
    const HRESULT result = items->Next(1, &raw, nullptr);
    child.Reset(raw);
    return result == S_OK && child;
}

bool ReadAttributes(IShellFolder* folder, LPCITEMIDLIST child, SFGAOF& attributes)
{
    LPCITEMIDLIST children[] = {child};
    return SUCCEEDED(folder->GetAttributesOf(1, children, &attributes));
}

} // namespace

CSourceServiceShellExtension::CSourceServiceShellExtension(ISourceProvider* provider,
                                                           IServiceManager* manager)
    : CSourceServiceBase(provider), m_manager(manager)
{}

bool CSourceServiceShellExtension::IsCancelled() const
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr && controller->IsCancelled() != 0;
}

DWORD CSourceServiceShellExtension::EnumFlags(DWORD kind) const
{
    return GetAppContext()->GetShowHidden() == 1 ? kind | SHCONTF_INCLUDEHIDDEN : kind;
}

int CSourceServiceShellExtension::OnSearch(const wchar_t* uri)
{
    if (uri[0] == L'\0' || GetController() == nullptr)
        return kResultFail;
    CString parsingName;
    if (!GetShellUriPath(uri, parsingName))
        return kResultFail;

    CComScope com;
    CComPtr<IShellFolder> desktop(GetShellExtensionDesktop());
    if (!desktop)
        return kResultFail;
    CIdList absolute(ParseShellNameFromDesktop(desktop.Get(), parsingName));
    if (!absolute)
        return kResultFail;
    CComPtr<IShellFolder> folder;
    if (GetIdListCount(absolute) == 0)
        folder = desktop;
    else
        folder.Attach(BindToShellFolder(desktop.Get(), absolute));
    if (!folder)
        return kResultFail;

    const int folders = ListFolders(desktop.Get(), folder.Get(), absolute);
    if (folders < 0)
        return folders;
    return ListFiles(desktop.Get(), folder.Get(), absolute);
}

int CSourceServiceShellExtension::ListFolders(IShellFolder* desktop, IShellFolder* folder,
                                              LPCITEMIDLIST absolute)
{
    CComPtr<IEnumIDList> items;
    if (!StartEnumeration(folder, EnumFlags(SHCONTF_FOLDERS), items))
        return kResultFail;
    CIdList child;
    int looked = 0;
    while (NextChild(items.Get(), child)) {
        if (IsCancelled())
            return kResultCancelled;
        if (++looked % kYieldEvery == 0)
            Sleep(0);
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        if (!ReadAttributes(folder, child, attributes) || (attributes & SFGAO_FOLDER) == 0)
            continue;
        const bool inFileSystem = (attributes & SFGAO_FILESYSTEM) != 0;
        CString parsingName;
        CString displayName;
        if (!GetShellChildNames(folder, child, inFileSystem, parsingName, displayName))
            continue;
        CString address;
        if (inFileSystem) {
            address = parsingName;
        } else {
            CIdList full(CombineIdLists(absolute, child));
            MakeShellItemUri(desktop, parsingName, full, address);
        }
        // Only a cancel stops the pass: a folder the controller turns down
        // leaves the others listed.
        if (AddItem(address, displayName, inFileSystem, true, 0) == kResultCancelled)
            return kResultCancelled;
    }
    return IsCancelled() ? kResultCancelled : kResultOk;
}

int CSourceServiceShellExtension::ListFiles(IShellFolder* desktop, IShellFolder* folder,
                                            LPCITEMIDLIST absolute)
{
    if (m_manager == nullptr)
        return kResultFail;
    CComPtr<IEnumIDList> items;
    if (!StartEnumeration(folder, EnumFlags(SHCONTF_NONFOLDERS), items))
        return kResultFail;
    CIdList child;
    int looked = 0;
    while (NextChild(items.Get(), child)) {
        if (IsCancelled())
            return kResultCancelled;
        if (++looked % kYieldEvery == 0)
            Sleep(0);
        SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_STREAM;
        if (!ReadAttributes(folder, child, attributes))
            continue;
        const bool inFileSystem = (attributes & SFGAO_FILESYSTEM) != 0;
        CString parsingName;
        CString displayName;
        if (!GetShellChildNames(folder, child, inFileSystem, parsingName, displayName))
            continue;
        CString address;
        if (inFileSystem) {
            int containerKind = 0;
            if (m_manager->FindSourceProviderEx(parsingName, &containerKind) != nullptr) {
                if (AddItem(parsingName, displayName, true, true, containerKind) == kResultCancelled)
                    return kResultCancelled;
                continue;
            }
            address = parsingName;
        } else {
            // Outside the file system only a stream has bytes to show.
            if ((attributes & SFGAO_STREAM) == 0)
                continue;
            CIdList full(CombineIdLists(absolute, child));
            MakeShellItemUri(desktop, parsingName, full, address);
        }
        const CString extension = GetDisplayNameExtension(displayName);
        if (extension.IsEmpty() || m_manager->HasDataProvider(address) == 0 ||
            m_manager->HasDecodeProvider(extension) == 0)
            continue;
        const int result = AddItem(address, displayName, inFileSystem, false, 0);
        if (result < 0)
            return result;
    }
    return IsCancelled() ? kResultCancelled : kResultOk;
}

int CSourceServiceShellExtension::AddItem(const CString& address, const CString& displayName,
                                          bool inFileSystem, bool container, int containerKind)
{
    CKnownPtr<CImageSourceBase> source;
    if (inFileSystem)
        source.Attach(new (std::nothrow) CImageSourceFile(GetProvider()));
    else
        source.Attach(new (std::nothrow) CImageSourceShellExtension(GetProvider()));
    if (!source)
        return kResultOutOfMemory;
    source->SetUri(address);
    if (inFileSystem)
        source->UpdateFromFileSystem();
    if (container) {
        source->SetItemFlag(kItemFlagContainer, true);
        if (containerKind != 0)
            source->SetItemFlag(kItemFlagContainerFile, true);
    }
    const CString extension = GetDisplayNameExtension(displayName);
    source->SetName(displayName);
    source->SetExtension(extension);
    source->SetFormat(extension);
    const int result = GetController()->AddItem(source.Get());
    if (result < 0)
        return result;
    // The controller owns the item now.
    source.Detach();
    return kResultOk;
}
