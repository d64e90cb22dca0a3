#include "base/core/Platform.h"

#include "services/basic/explorers/ContextMenuExplorersBasic.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/explorers/ExplorerPrompter.h"
#include "services/basic/explorers/NewImageFile.h"
#include "services/basic/dialogs/NewImageOptions.h"
#include "services/model/ServiceManager.h"

#include <new>

namespace {

constexpr UINT kFolderNameCaptionId = 1904;
constexpr UINT kNewFolderNameId = 1905;
constexpr UINT kCreateFolderFailedId = 1906;
constexpr int kMaxFolderNumber = 100;

CString JoinPath(const CString& folder, const CString& name)
{
    CString path = folder;
    const size_t length = path.GetLength();
    if (length != 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        path += L'\\';
    path += name;
    return path;
}

bool Exists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// "New Folder", else the first free "New Folder (n)"; when every number is
// taken the plain name stays and creating it fails with its message.
CString ProposeFolderName(const CString& folder)
{
    CString name;
    LoadBasicText(kNewFolderNameId, name);
    if (!Exists(JoinPath(folder, name)))
        return name;
    for (int number = 1; number <= kMaxFolderNumber; ++number) {
        CString candidate;
        candidate.Format(L"%s (%d)", name.GetText(), number);
        if (!Exists(JoinPath(folder, candidate)))
            return candidate;
    }
    return name;
}

} // namespace

bool GetContextMenuFolder(const wchar_t* uri, int flag, CString& folder)
{
    if (flag != 0 || uri == nullptr)
        return false;
    bool isFolder = false;
    int kind = -1;
    CString path;
    if (!ParseLocalLocation(uri, &isFolder, &kind, &path) || !isFolder || kind != kLocationPlain)
        return false;
    folder = path;
    return true;
}

int CFileNewContextExplorerServiceBasic::Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection*)
{
    CString folder;
    if (!GetContextMenuFolder(uri, flag, folder))
        return 0;
    IServiceManager* manager = GetServiceManager();
    CString filter;
    if (manager != nullptr) {
        CKnownPtr<CStringImpl> joined(new (std::nothrow) CStringImpl);
        if (joined && manager->GetSaveFilter(joined.Get()))
            filter = joined->GetValue();
    }
    CExplorerPrompter& prompter = GetExplorerPrompter();
    CString path;
    if (!prompter.ChooseSaveFile(owner, CString(), filter, kExplorerSaveFlags, folder, path))
        return 0;
    CNewImageOptions options = NewImageStartOptions();
    if (!prompter.ChooseNewImage(owner, 0, options))
        return 0;
    return CreateNewImageFile(manager, path, options);
}

int CFolderNewExplorerServiceBasic::Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection*)
{
    CString folder;
    if (!GetContextMenuFolder(uri, flag, folder))
        return 0;
    CString name = ProposeFolderName(folder);
    CString caption;
    LoadBasicText(kFolderNameCaptionId, caption);
    CExplorerPrompter& prompter = GetExplorerPrompter();
    if (!prompter.EnterName(owner, caption, name))
        return 0;
    // A name of forbidden characters only still makes a folder of
    // underscores; an empty one makes nothing.
    if (!name.MakeValidFileName())
        return 0;
    if (!CreateDirectoryW(JoinPath(folder, name), nullptr)) {
        CString format;
        LoadBasicText(kCreateFolderFailedId, format);
        CString text;
        text.Format(format, name.GetText());
        prompter.ShowError(owner, text);
        return 0;
    }
    return 1;
}
