#include "base/core/Platform.h"

#include "services/basic/explorers/OpenExplorersBasic.h"

#include "services/basic/explorers/ExplorerPrompter.h"
#include "services/basic/explorers/NewImageFile.h"
#include "services/basic/dialogs/NewImageOptions.h"

#include <vector>

namespace {

constexpr UINT kAllFilesFilterId = 1133;

} // namespace

int CFileNewExplorerServiceBasic::Run(COpenExplorerParam* param)
{
    if (param == nullptr)
        return 0;
    CExplorerPrompter& prompter = GetExplorerPrompter();
    CString path;
    if (!prompter.ChooseSaveFile(param->owner, CString(), CString(param->filter), kExplorerSaveFlags,
                                 CString(), path))
        return 0;
    CNewImageOptions options = NewImageStartOptions();
    if (!prompter.ChooseNewImage(param->owner, static_cast<int>(param->flags & 1), options))
        return 0;
    if (!CreateNewImageFile(GetServiceManager(), path, options))
        return 0;
    if (param->address != nullptr)
        param->address->SetString(path);
    return 1;
}

int CFileOpenExplorerServiceBasic::Run(COpenExplorerParam* param)
{
    if (param == nullptr || param->address == nullptr)
        return 0;
    CString filter;
    LoadBasicText(kAllFilesFilterId, filter);
    filter += param->filter;
    std::vector<CString> paths;
    if (!GetExplorerPrompter().ChooseOpenFiles(param->owner, filter, paths) || paths.empty())
        return 0;
    CString address;
    if (paths.size() == 1) {
        address = paths.front();
    } else {
        for (const CString& path : paths) {
            if (!address.IsEmpty())
                address += L' ';
            address += L'"';
            address += path;
            address += L'"';
        }
    }
    param->address->SetString(address);
    return 1;
}

int CFolderOpenExplorerServiceBasic::Run(COpenExplorerParam* param)
{
    if (param == nullptr || param->address == nullptr)
        return 0;
    CString folder;
    if (!GetExplorerPrompter().ChooseFolder(param->owner, folder))
        return 0;
    param->address->SetString(folder);
    return 1;
}
