#pragma once

// A prompter for the Basic explorers that records what each dialog was asked
// and answers from a script, so no dialog shows.
#include "base/core/Platform.h"

#include "services/basic/explorers/ExplorerPrompter.h"
#include "services/basic/dialogs/NewImageOptions.h"

#include <string>
#include <vector>

namespace test {

class CScriptedExplorerPrompter : public CExplorerPrompter
{
public:
    // Answers; an empty list or false answer cancels.
    std::vector<std::wstring> openPaths;
    bool confirmOpen = true;
    std::wstring savePath;
    std::wstring folder;
    bool confirmNewImage = true;
    CNewImageOptions newImage{16, 8, 24, 0xFFFFFFFFu};
    bool confirmName = true;
    std::wstring enteredName;

    // What was asked.
    std::vector<std::wstring> asked;
    std::wstring openFilter;
    std::wstring saveInitialName;
    std::wstring saveFilter;
    std::wstring saveFolder;
    DWORD saveFlags = 0;
    int newImageColorOption = -1;
    CNewImageOptions newImageStart{-1, -1, -1, 0};
    std::wstring nameCaption;
    std::wstring proposedName;
    std::vector<std::wstring> errors;

    CScriptedExplorerPrompter() { m_previous = SetExplorerPrompter(this); }
    ~CScriptedExplorerPrompter() override { SetExplorerPrompter(m_previous); }

    bool ChooseOpenFiles(HWND, const CString& filter, std::vector<CString>& paths) override
    {
        asked.push_back(L"open");
        openFilter = filter.GetText();
        if (!confirmOpen || openPaths.empty())
            return false;
        paths.clear();
        for (const std::wstring& path : openPaths)
            paths.emplace_back(path.c_str());
        return true;
    }
    bool ChooseSaveFile(HWND, const CString& initialName, const CString& filter, DWORD flags,
                        const CString& initialFolder, CString& path) override
    {
        asked.push_back(L"save");
        saveInitialName = initialName.GetText();
        saveFilter = filter.GetText();
        saveFlags = flags;
        saveFolder = initialFolder.GetText();
        if (savePath.empty())
            return false;
        path = savePath.c_str();
        return true;
    }
    bool ChooseFolder(HWND, CString& chosen) override
    {
        asked.push_back(L"folder");
        if (folder.empty())
            return false;
        chosen = folder.c_str();
        return true;
    }
    bool ChooseNewImage(HWND, int colorOption, CNewImageOptions& options) override
    {
        asked.push_back(L"new image");
        newImageColorOption = colorOption;
        newImageStart = options;
        if (!confirmNewImage)
            return false;
        options = newImage;
        return true;
    }
    bool EnterName(HWND, const CString& caption, CString& name) override
    {
        asked.push_back(L"name");
        nameCaption = caption.GetText();
        proposedName = name.GetText();
        if (!confirmName)
            return false;
        name = enteredName.c_str();
        return true;
    }
    void ShowError(HWND, const CString& text) override { errors.push_back(text.GetText()); }

private:
    CExplorerPrompter* m_previous;
};

} // namespace test
