#include "base/core/Platform.h"

#include "sources/shell/ShellExtensionFolderImageComposer.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/ComPtr.h"
#include "base/files/Path.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellIcons.h"
#include "base/shell/ShellNamespace.h"
#include "services/basic/LocationAddress.h"
#include "services/model/ServiceManager.h"
#include "sources/shell/ShellExtensionNamespace.h"

#include <commctrl.h>

namespace {

// The name the system's icon list knows an entry by: a path, or the parsing
// name inside a "shell" address.
CString IconName(const CString& address)
{
    CString name;
    if (GetShellUriPath(address, name))
        return name;
    return address;
}

} // namespace

CShellExtensionFolderImageComposer::CShellExtensionFolderImageComposer(
    const wchar_t* parsingName, IShellFolder* desktop, LPCITEMIDLIST absolute, IShellFolder* parent,
    LPCITEMIDLIST child, IServiceManager* manager, IController* outer, int lineHeight)
    : CFolderImageComposer(parsingName, manager, outer, lineHeight),
      m_parsingName(parsingName != nullptr ? parsingName : L""), m_desktop(desktop), m_absolute(absolute),
      m_parent(parent), m_child(child)
{}

CShellExtensionFolderImageComposer::~CShellExtensionFolderImageComposer() = default;

bool CShellExtensionFolderImageComposer::Gather()
{
    if (m_parent == nullptr || m_child == nullptr)
        return false;
    CString displayName;
    if (!GetShellDisplayName(m_parent, m_child, SHGDN_INFOLDER, displayName))
        displayName = m_parsingName;
    m_name = displayName;
    m_folder = m_parsingName;
    CComPtr<IShellFolder> folder(BindToShellFolder(m_parent, m_child));
    if (!folder)
        return false;
    return Collect(folder.Get());
}

bool CShellExtensionFolderImageComposer::Collect(IShellFolder* folder)
{
    DWORD flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    if (GetAppContext()->GetShowHidden() == 1)
        flags |= SHCONTF_INCLUDEHIDDEN;
    IEnumIDList* rawItems = nullptr;
    const HRESULT started = folder->EnumObjects(nullptr, flags, &rawItems);
    CComPtr<IEnumIDList> items(rawItems);
    if (FAILED(started))
        return false;

    m_totalSize = 0;
    m_fileCount = 0;
    m_folderCount = 0;
    m_sampleAddresses.RemoveAll();
    m_sampleNames.RemoveAll();
    m_fileAddresses.RemoveAll();
    m_fileNames.RemoveAll();
    m_folderAddresses.RemoveAll();
    m_folderNames.RemoveAll();
    if (!items)
        return true;

    for (;;) {
        if (IsCancelled() != 0)
            return false;
        LPITEMIDLIST raw = nullptr;
        const HRESULT next = items->Next(1, &raw, nullptr);
        CIdList child(raw);
        if (next != S_OK || !child)
            break;
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        LPCITEMIDLIST children[] = {child.Get()};
        CString displayName;
        CString parsingName;
        if (FAILED(folder->GetAttributesOf(1, children, &attributes)) ||
            !GetShellChildNames(folder, child, (attributes & SFGAO_FILESYSTEM) != 0, parsingName,
                                displayName))
            continue;
        CString address = parsingName;
        if ((attributes & SFGAO_FILESYSTEM) == 0) {
            CIdList full(CombineIdLists(m_absolute, child));
            MakeShellItemUri(m_desktop, parsingName, full, address);
        }
        if ((attributes & SFGAO_FOLDER) != 0) {
            ++m_folderCount;
            if (m_folderNames.GetSize() < GetListSlots()) {
                m_folderAddresses.Add(address);
                m_folderNames.Add(displayName);
            }
            continue;
        }
        ++m_fileCount;
        if (m_fileNames.GetSize() < GetListSlots()) {
            m_fileAddresses.Add(address);
            m_fileNames.Add(displayName);
        }
        if ((attributes & SFGAO_FILESYSTEM) != 0) {
            const int64_t size = GetFileLength(parsingName);
            if (size > 0)
                m_totalSize += static_cast<uint64_t>(size);
        }
        const CString extension = GetDisplayNameExtension(displayName);
        if (m_sampleAddresses.GetSize() < kMaxSamples && m_manager != nullptr && !extension.IsEmpty() &&
            m_manager->HasDataProvider(address) != 0 && m_manager->HasDecodeProvider(extension) != 0) {
            m_sampleAddresses.Add(address);
            m_sampleNames.Add(displayName);
        }
    }
    return true;
}

const CString* CShellExtensionFolderImageComposer::GetListAddress(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < m_folderAddresses.GetSize())
        return &m_folderAddresses[index];
    index -= m_folderAddresses.GetSize();
    return index < m_fileAddresses.GetSize() ? &m_fileAddresses[index] : nullptr;
}

int CShellExtensionFolderImageComposer::DrawIcon(HDC dc, POINT point)
{
    HIMAGELIST large = GetSystemImageList(false);
    if (large == nullptr)
        return 32;
    int index = GetShellIconIndex(m_parsingName, false, true);
    if (index < 0)
        index = GetFolderIconIndex(false, false);
    if (index >= 0)
        ImageList_Draw(large, index, dc, point.x, point.y, ILD_TRANSPARENT);
    int width = 0;
    int height = 0;
    if (!ImageList_GetIconSize(large, &width, &height) || height <= 0)
        return 32;
    return height;
}

int CShellExtensionFolderImageComposer::LoadSample(int index, IImage** image)
{
    if (image == nullptr || index < 0 || index >= m_sampleAddresses.GetSize() || m_manager == nullptr)
        return -1;
    const SIZE wanted{kSampleBox, kSampleBox};
    const CString extension = GetDisplayNameExtension(m_sampleNames[index]);
    return m_manager->LoadThumbnail(this, GetDecodeController(), m_sampleAddresses[index], nullptr, extension,
                                    &wanted, nullptr, image);
}

int CShellExtensionFolderImageComposer::ReadSampleData(int index, IImageData** data, CString& format)
{
    if (data == nullptr || index < 0 || index >= m_sampleAddresses.GetSize() || m_manager == nullptr)
        return -1;
    const CString extension = GetDisplayNameExtension(m_sampleNames[index]);
    if (extension.IsEmpty())
        return -1;
    format = extension;
    return m_manager->ReadData(this, m_sampleAddresses[index], nullptr, nullptr, data);
}

int CShellExtensionFolderImageComposer::GetListIcon(int index)
{
    const CString* address = GetListAddress(index);
    if (address == nullptr)
        return -1;
    return GetShellIconIndex(IconName(*address), true, true);
}

bool CShellExtensionFolderImageComposer::GetListName(int index, CString& name)
{
    if (index < 0)
        return false;
    if (index < m_folderNames.GetSize()) {
        name = m_folderNames[index];
        return true;
    }
    index -= m_folderNames.GetSize();
    if (index >= m_fileNames.GetSize())
        return false;
    name = m_fileNames[index];
    return true;
}

bool CShellExtensionFolderImageComposer::GetLabel(int code, CString& label)
{
    return LoadResultText(code, label);
}
