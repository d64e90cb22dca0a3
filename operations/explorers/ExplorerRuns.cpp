#include "base/core/Platform.h"

#include "operations/explorers/ExplorerRuns.h"

#include "operations/explorers/ExplorerCatalog.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "operations/options/SaveTarget.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ExplorerParams.h"

#include <new>

namespace {

CExplorerCatalog* CatalogOrDefault(CExplorerCatalog* catalog)
{
    return catalog != nullptr ? catalog : GetExplorerCatalog();
}

template <typename T> T* AskPart(IExplorer* explorer, const GUID& iid)
{
    void* part = nullptr;
    if (explorer == nullptr || explorer->QueryInterface(iid, &part) == 0)
        return nullptr;
    return static_cast<T*>(part);
}

// The filters of all services with the closing "||" the explorers expect;
// empty when no service gives one.
CString CollectFilter(CExplorerCatalog* catalog, bool save)
{
    CString filter;
    catalog->CollectFilters(save, filter);
    if (!filter.IsEmpty())
        filter += L"||";
    return filter;
}

const wchar_t* TextOrNull(const CString& text)
{
    return text.IsEmpty() ? nullptr : text.GetText();
}

CKnownPtr<IString> MakeString()
{
    return CKnownPtr<IString>(new (std::nothrow) CStringImpl());
}

} // namespace

bool InvokeOpenExplorer(IExplorer* explorer, HWND owner, CString& address, bool saveFilter,
                        CExplorerCatalog* catalog)
{
    IOpenExplorer* open = AskPart<IOpenExplorer>(explorer, IID_IOpenExplorer);
    if (open == nullptr)
        return false;
    catalog = CatalogOrDefault(catalog);
    const CString filter = CollectFilter(catalog, saveFilter);
    CKnownPtr<IString> answer = MakeString();
    if (!answer)
        return false;
    COpenExplorerParam param;
    param.owner = owner;
    param.filter = TextOrNull(filter);
    param.flags = catalog->IsOutputColorManaged() ? uint32_t(kOpenExplorerFlagColorManagement) : 0u;
    param.address = answer.Get();
    CKnownPtr<IOpenExplorerService> session;
    if (open->CreateService(session.Out()) == 0 || !session)
        return false;
    const int ran = session->Run(&param);
    session.Reset();
    if (ran == 0)
        return false;
    address = answer->GetString();
    return true;
}

bool InvokeStorageFolderExplorer(IExplorer* explorer, HWND owner, CString& folder)
{
    IStorageFolderExplorer* storage = AskPart<IStorageFolderExplorer>(explorer, IID_IStorageFolderExplorer);
    if (storage == nullptr)
        return false;
    CKnownPtr<IString> answer = MakeString();
    if (!answer)
        return false;
    CStorageFolderExplorerParam param;
    param.owner = owner;
    param.folder = answer.Get();
    CKnownPtr<IStorageFolderExplorerService> session;
    if (storage->CreateService(session.Out()) == 0 || !session)
        return false;
    const int ran = session->Run(&param);
    session.Reset();
    if (ran == 0)
        return false;
    folder = answer->GetString();
    return true;
}

bool InvokeStorageFolderExplorerAt(int index, HWND owner, CString& folder, CExplorerCatalog* catalog)
{
    const CProviderPtrArray* list = CatalogOrDefault(catalog)->GetExplorerList(kExplorerListStorageFolder);
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return false;
    return InvokeStorageFolderExplorer(list->GetExplorerAt(index), owner, folder);
}

bool InvokeStorageFileExplorer(IExplorer* explorer, HWND owner, CString& folder, CString& fileName,
                               CString& extension, CString& extra, CExplorerCatalog* catalog)
{
    IStorageFileExplorer* storage = AskPart<IStorageFileExplorer>(explorer, IID_IStorageFileExplorer);
    if (storage == nullptr)
        return false;
    const CString filter = CollectFilter(CatalogOrDefault(catalog), true);
    CKnownPtr<IString> answers[4] = {MakeString(), MakeString(), MakeString(), MakeString()};
    for (const CKnownPtr<IString>& answer : answers) {
        if (!answer)
            return false;
    }
    CStorageFileExplorerParam param;
    param.owner = owner;
    param.filter = TextOrNull(filter);
    param.fileName = fileName.GetText();
    param.extension = extension.GetText();
    param.extra = extra.GetText();
    param.answerFolder = answers[0].Get();
    param.answerFileName = answers[1].Get();
    param.answerExtension = answers[2].Get();
    param.answerExtra = answers[3].Get();
    CKnownPtr<IStorageFileExplorerService> session;
    if (storage->CreateService(session.Out()) == 0 || !session)
        return false;
    const int ran = session->Run(&param);
    session.Reset();
    if (ran == 0)
        return false;
    folder = answers[0]->GetString();
    fileName = answers[1]->GetString();
    extension = answers[2]->GetString();
    extra = answers[3]->GetString();
    return true;
}

bool InvokeStorageFileExplorer(IExplorer* explorer, HWND owner, CSaveTarget& target,
                               CExplorerCatalog* catalog)
{
    CString folder = target.GetLocation();
    CString fileName = target.GetFileName();
    CString extension = target.GetExtension();
    CString description = target.GetDescription();
    if (!InvokeStorageFileExplorer(explorer, owner, folder, fileName, extension, description, catalog))
        return false;
    target.SetLocation(folder);
    target.SetFileName(fileName);
    target.SetExtension(extension);
    target.SetDescription(description);
    return true;
}
