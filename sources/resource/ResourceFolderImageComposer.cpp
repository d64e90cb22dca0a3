#include "base/core/Platform.h"

#include "sources/resource/ResourceFolderImageComposer.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/shell/ShellIcons.h"
#include "services/model/ServiceManager.h"
#include "sources/resource/ResourceText.h"
#include "sources/resource/ResourceUri.h"

#include <commctrl.h>

namespace {

// The extension of a query's file-name part, empty when it has none.
CString QueryExtension(const CString& query)
{
    CString extension;
    GetPathExtension(query, extension);
    return extension;
}

void AddTypeName(void* context, const wchar_t* name)
{
    static_cast<CStringArray*>(context)->Add(name);
}

} // namespace

CResourceFolderImageComposer::CResourceFolderImageComposer(const wchar_t* path, IServiceManager* manager,
                                                           IController* outer, int lineHeight)
    : CFolderImageComposer(path, manager, outer, lineHeight), m_path(path != nullptr ? path : L"")
{}

CResourceFolderImageComposer::~CResourceFolderImageComposer() = default;

bool CResourceFolderImageComposer::Gather()
{
    GetPathFileName(m_path, m_name);
    CString folder;
    GetPathFolder(m_path, folder);
    m_folder = folder;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (GetFileAttributesExW(m_path, GetFileExInfoStandard, &attributes))
        m_created = attributes.ftCreationTime;
    const int64_t size = GetFileLength(m_path);
    m_totalSize = size > 0 ? static_cast<uint64_t>(size) : 0;

    m_fileCount = 0;
    m_folderCount = 0;
    m_images.RemoveAll();
    m_names.RemoveAll();
    m_types.RemoveAll();
    CHandler handler(*this);
    CResourceEnumerator enumerator(m_path, &handler);
    if (enumerator.Enumerate(nullptr) != kResultOk)
        return false;
    enumerator.CollectTypeNames(&AddTypeName, &m_types);
    return true;
}

int CResourceFolderImageComposer::OnResource(const wchar_t* query, const wchar_t* extension)
{
    if (query == nullptr || query[0] == 0)
        return kResultSkipped;
    ++m_fileCount;
    if (m_names.GetSize() < GetListSlots())
        m_names.Add(query);
    if (m_images.GetSize() < kMaxSamples && m_manager != nullptr && extension != nullptr &&
        m_manager->HasDecodeProvider(extension) != 0)
        m_images.Add(query);
    return kResultOk;
}

CString CResourceFolderImageComposer::ItemUri(const CString& query) const
{
    return MakeResourceUri(m_path, query);
}

int CResourceFolderImageComposer::DrawIcon(HDC dc, POINT point)
{
    int width = 32;
    int height = 32;
    GetSystemIconSize(false, false, width, height);
    HIMAGELIST large = GetSystemImageList(false);
    const int index = GetShellIconIndex(m_path, false, true);
    if (large != nullptr && index >= 0)
        ImageList_Draw(large, index, dc, point.x, point.y, ILD_TRANSPARENT);
    return height > 0 ? height : 32;
}

int CResourceFolderImageComposer::LoadSample(int index, IImage** image)
{
    if (image == nullptr || index < 0 || index >= m_images.GetSize() || m_manager == nullptr)
        return kResultFail;
    const SIZE wanted{kSampleBox, kSampleBox};
    const CString extension = QueryExtension(m_images[index]);
    return m_manager->LoadThumbnail(this, GetDecodeController(), ItemUri(m_images[index]), nullptr, extension,
                                    &wanted, nullptr, image);
}

int CResourceFolderImageComposer::ReadSampleData(int index, IImageData** data, CString& format)
{
    if (data == nullptr || index < 0 || index >= m_images.GetSize() || m_manager == nullptr)
        return kResultFail;
    const CString extension = QueryExtension(m_images[index]);
    if (extension.IsEmpty())
        return kResultFail;
    const int result = m_manager->ReadData(this, ItemUri(m_images[index]), nullptr, nullptr, data);
    if (result >= 0)
        format = extension;
    return result;
}

int CResourceFolderImageComposer::GetListIcon(int index)
{
    if (index < 0 || index >= m_names.GetSize())
        return -1;
    // Only the name is looked at: the system's icon for files of the
    // extension.
    CString name;
    GetPathFileName(m_names[index], name);
    return GetShellIconIndex(name, true, false);
}

bool CResourceFolderImageComposer::GetListName(int index, CString& name)
{
    if (index < 0 || index >= m_names.GetSize())
        return false;
    GetPathFileName(m_names[index], name);
    return true;
}

bool CResourceFolderImageComposer::GetLabel(int code, CString& label)
{
    return LoadResultText(code, label);
}

bool CResourceFolderImageComposer::GetColors(COLORREF& top, COLORREF& bottom)
{
    top = 0xC0C0FF;
    bottom = 0x7B7BFF;
    return true;
}

bool CResourceFolderImageComposer::GetExtraLine(CString& label, CString& value)
{
    if (m_types.GetSize() == 0)
        return false;
    LoadResourceText(kResourceTextNamesLabel, label);
    CString joined;
    for (int i = 0; i < m_types.GetSize(); ++i)
        joined += m_types[i];
    value = joined;
    return true;
}
