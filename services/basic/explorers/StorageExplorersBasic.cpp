#include "base/core/Platform.h"

#include "services/basic/explorers/StorageExplorersBasic.h"

#include "services/basic/explorers/ExplorerPrompter.h"
#include "window/dialogs/FileDialog.h"

namespace {

void WriteAnswer(IString* answer, const wchar_t* text)
{
    if (answer != nullptr)
        answer->SetString(text != nullptr ? text : L"");
}

void WriteAnswers(CStorageFileExplorerParam& param, const CString& folder, const CString& fileName,
                  const CString& extension)
{
    WriteAnswer(param.answerFolder, folder);
    WriteAnswer(param.answerFileName, fileName);
    WriteAnswer(param.answerExtension, extension);
    WriteAnswer(param.answerExtra, param.extra);
}

} // namespace

int CStorageFolderExplorerServiceBasic::Run(CStorageFolderExplorerParam* param)
{
    if (param == nullptr || param->folder == nullptr)
        return 0;
    CString folder;
    if (!GetExplorerPrompter().ChooseFolder(param->owner, folder))
        return 0;
    param->folder->SetString(folder);
    return 1;
}

int CStorageFileExplorerServiceBasic::Run(CStorageFileExplorerParam* param)
{
    if (param == nullptr)
        return 0;
    CString path;
    if (!GetExplorerPrompter().ChooseSaveFile(param->owner, CString(param->fileName), CString(param->filter),
                                              kExplorerSaveFlags, CString(), path))
        return 0;
    CString folder, title, extension;
    if (!SplitFilePath(path, folder, title, extension))
        return 0;
    CString fileName = title;
    if (!extension.IsEmpty()) {
        fileName += L'.';
        fileName += extension;
    }
    if (fileName.IsEmpty())
        return 0;
    WriteAnswers(*param, folder, fileName, extension);
    return 1;
}

int CStorageMailExplorerService::Run(CStorageFileExplorerParam* param)
{
    if (param == nullptr)
        return 0;
    CString fileName;
    CString extension(L"jpg");
    if (param->fileName != nullptr) {
        // A proposed name goes as it is, even an empty one (refused below).
        fileName = param->fileName;
        const wchar_t* dot = wcsrchr(param->fileName, L'.');
        if (dot != nullptr && dot[1] != 0 && wcspbrk(dot, L"\\/") == nullptr)
            extension = dot + 1;
    } else {
        fileName = L"Untitled.";
        fileName += extension;
    }
    if (fileName.IsEmpty())
        return 0;
    WriteAnswers(*param, CString(L"mail:"), fileName, extension);
    return 1;
}
