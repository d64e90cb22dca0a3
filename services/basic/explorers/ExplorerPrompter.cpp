#include "base/core/Platform.h"

#include "services/basic/explorers/ExplorerPrompter.h"

#include "appcore/settings/AppContext.h"
#include "controls/input/DialogInputName.h"
#include "services/basic/BasicText.h"
#include "services/basic/dialogs/DialogNewImageOption.h"
#include "services/basic/dialogs/NewImageOptions.h"
#include "window/dialogs/FileDialog.h"
#include "window/dialogs/FolderDialog.h"
#include "window/dialogs/MessageBoxEx.h"

namespace {

constexpr const wchar_t* kProductName = L"Pixavon";
constexpr UINT kSelectFolderTextId = 1308;

CExplorerPrompter* g_prompter = nullptr;

} // namespace

bool CExplorerPrompter::ChooseOpenFiles(HWND owner, const CString& filter, std::vector<CString>& paths)
{
    CFileDialog dialog(true, nullptr, nullptr,
                       OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       filter.IsEmpty() ? nullptr : filter.GetText(), nullptr, owner, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    std::vector<CString> chosen;
    const wchar_t* position = dialog.GetFileBuffer();
    while (position != nullptr) {
        CString path = dialog.GetNextPathName(position);
        if (!path.IsEmpty())
            chosen.push_back(path);
    }
    if (chosen.empty())
        return false;
    paths = std::move(chosen);
    return true;
}

bool CExplorerPrompter::ChooseSaveFile(HWND owner, const CString& initialName, const CString& filter,
                                       DWORD flags, const CString& initialFolder, CString& path)
{
    return ShowSaveFileDialogEx(owner, initialName, CString(), filter, flags, initialFolder, path);
}

bool CExplorerPrompter::ChooseFolder(HWND owner, CString& folder)
{
    // It starts at the folder it remembers and remembers the choice, as the
    // program's other folder choosers do.
    CAppContext* settings = m_settings != nullptr ? m_settings : GetAppContext();
    CString title;
    LoadBasicText(kSelectFolderTextId, title);
    CString chosen;
    if (!ShowFolderDialog(owner, settings->GetCurrentDirectory(), title, chosen) || chosen.IsEmpty())
        return false;
    settings->SetCurrentDirectory(chosen);
    folder = chosen;
    return true;
}

bool CExplorerPrompter::ChooseNewImage(HWND owner, int colorOption, CNewImageOptions& options)
{
    return RunNewImageDialog(owner, colorOption, options, m_resources) == 1;
}

bool CExplorerPrompter::EnterName(HWND owner, const CString& caption, CString& name)
{
    CDialogInputName dialog(owner, m_resources);
    dialog.SetName(name);
    dialog.SetCaption(caption);
    dialog.SetSelectTitle(true);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetName();
    return true;
}

void CExplorerPrompter::ShowError(HWND owner, const CString& text)
{
    ShowMessageBoxEx(owner, text, kProductName, MB_OK | MB_ICONERROR);
}

CExplorerPrompter& GetExplorerPrompter()
{
    static CExplorerPrompter program;
    return g_prompter != nullptr ? *g_prompter : program;
}

CExplorerPrompter* SetExplorerPrompter(CExplorerPrompter* prompter)
{
    CExplorerPrompter* previous = g_prompter;
    g_prompter = prompter;
    return previous;
}
