#pragma once

// What the main frame's operations reach above the main window, played by
// recorders: the sheets answer as scripted (and may run a hook while they
// are open), the edits of the current image are noted, and the list view's
// item operations copy the files they are given, so a transfer can be seen
// arriving in a folder.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListOperations.h"
#include "mainwindow/frame/FrameOperations.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "services/processors/ProcessorServiceArray.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/QuietEditor.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

class CFrameRecordingOperations : public IFrameOperations
{
public:
    // Sheets: each answers sheetAnswer; the hook runs while one is open.
    bool sheetAnswer = true;
    std::function<void()> whileSheetOpen;
    std::vector<std::string> sheets;
    std::vector<int> startPages;
    COptionsOutcome optionsOutcome;
    // What the transformation sheet leaves in the setting on OK.
    std::function<void(CTransformationSetting&)> chooseTransformation;
    bool previewGiven = false;

    bool canTransform = true;
    bool hasImage = true;
    int transformationResult = 0;
    std::vector<int> transformedIndexes;
    std::vector<int> transformedRotations;
    bool processorsAnswer = true;
    std::vector<int> processorChainLengths;
    int encodes = 0;
    int editorResult = 1;
    std::vector<IEditorService*> editorSessions;
    bool lockedWhileEditing = false;
    CImageController* controller = nullptr;

    bool saveAnswer = true;
    std::vector<std::wstring> savedInto;

    int shortcutUpdates = 0;
    int associationAnswer = 0;
    int iconRefreshes = 0;
    int transitionReloads = 0;
    int transitionTheme = 0;
    std::vector<int> themesSet;

    bool ShowTransformationSheet(HWND, const CImage* preview, int startPage,
                                 CTransformationSetting& setting) override
    {
        previewGiven = preview != nullptr;
        if (!Sheet("transformation", startPage))
            return false;
        if (chooseTransformation)
            chooseTransformation(setting);
        return true;
    }
    bool ShowOptionsSheet(HWND, int startPage, COptionsOutcome& outcome) override
    {
        if (!Sheet("options", startPage))
            return false;
        outcome = optionsOutcome;
        return true;
    }
    bool ShowWallpaperSliderSheet(HWND, int startPage) override { return Sheet("slider", startPage); }

    std::vector<std::wstring> previews;
    bool previewAnswer = true;
    bool ShowPrintPreview(HWND, IImage*, const wchar_t* documentName) override
    {
        previews.emplace_back(documentName != nullptr ? documentName : L"");
        return previewAnswer;
    }

    bool CanTransformCurrentImage(CImageController*, int) override { return canTransform; }
    bool CopyCurrentImage(CImageController*, int, CImage&) override { return hasImage; }
    int ApplyTransformation(CImageController*, int index, const CTransformationSetting& setting) override
    {
        transformedIndexes.push_back(index);
        transformedRotations.push_back(setting.GetRotation());
        return transformationResult;
    }
    bool ApplyProcessors(CImageController*, int, CProcessorServiceArray& chain) override
    {
        processorChainLengths.push_back(chain.GetCount());
        return processorsAnswer;
    }
    bool EncodeCurrentImage(CImageController*, int, CKnownPtr<IImageData>&) override
    {
        ++encodes;
        return false;
    }
    int RunEditorService(CImageController*, int, IEditorService* session) override
    {
        editorSessions.push_back(session);
        lockedWhileEditing = controller != nullptr && controller->IsLocked();
        return editorResult;
    }
    bool SaveModifiedImages(CImageController*, const wchar_t* folder, HWND) override
    {
        savedInto.emplace_back(folder);
        return saveAnswer;
    }
    void UpdateShortcuts() override { ++shortcutUpdates; }
    int RewriteAssociations() override { return associationAnswer; }
    void RefreshIconCache() override { ++iconRefreshes; }
    void ReloadTransitionNames() override { ++transitionReloads; }
    int GetTransitionTheme() override { return transitionTheme; }
    bool SetTransitionTheme(int index) override
    {
        themesSet.push_back(index);
        transitionTheme = index;
        return true;
    }

private:
    bool Sheet(const char* name, int startPage)
    {
        sheets.emplace_back(name);
        startPages.push_back(startPage);
        if (whileSheetOpen) {
            // Once: a sheet the hook opens runs no hook of its own.
            std::function<void()> hook = std::move(whileSheetOpen);
            whileSheetOpen = nullptr;
            hook();
        }
        return sheetAnswer;
    }
};

// The list view's item operations: moves and copies really copy the files
// of the items (a move deletes the original afterwards), saves are noted.
class CCopyingItemOperations : public IImageListOperations
{
public:
    struct Transfer
    {
        std::wstring folder;
        std::vector<int> positions;
        bool copy = false;
    };
    std::vector<Transfer> transfers;
    std::vector<std::pair<int, IExplorer*>> saves;

    int MoveItems(CImageController* controller, const CString& folder, const CPositionSet& positions,
                  bool copy, HWND) override
    {
        Transfer transfer{folder.GetText(), {}, copy};
        int moved = 0;
        for (int i = 0; i < positions.GetSize(); ++i) {
            const int position = positions.GetAt(i);
            transfer.positions.push_back(position);
            CImageItem* item = controller->GetItem(position);
            if (item == nullptr || item->GetSource() == nullptr)
                continue;
            const std::wstring from = item->GetSource()->GetUri();
            std::wstring to = folder.GetText();
            if (!to.empty() && to.back() != L'\\')
                to += L'\\';
            to += from.substr(from.find_last_of(L'\\') + 1);
            if (!::CopyFileW(from.c_str(), to.c_str(), TRUE))
                continue;
            if (!copy)
                ::DeleteFileW(from.c_str());
            ++moved;
        }
        transfers.push_back(transfer);
        return moved;
    }
    int SaveItemWith(CImageController*, int index, HWND, IExplorer* explorer) override
    {
        saves.emplace_back(index, explorer);
        return 0;
    }
};

// A processor whose one service answers its options as scripted; the
// service's options call and releases are counted.
class CFakeProcessorService final : public IProcessorService
{
public:
    int optionsAnswer = 1;
    int optionsShown = 0;
    bool dataGiven = false;
    int* releases = nullptr;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override
    {
        if (releases != nullptr)
            ++*releases;
    }
    IProcessor* GetProcessor() override { return nullptr; }
    int ShowOptions(HWND, IImageData* image) override
    {
        ++optionsShown;
        dataGiven = image != nullptr;
        return optionsAnswer;
    }
    IProcessorService* Clone() override { return nullptr; }
    void SetController(IController*) override {}
    int Apply(IImageData*) override { return 1; }
};

class CFrameFakeProcessor final : public IProcessor
{
public:
    CFakeProcessorService* service = nullptr;
    int opensDialog = 1;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"Fake"; }
    const wchar_t* GetDescription() override { return L""; }
    const wchar_t* GetCategory() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int OpensDialog() override { return opensDialog; }
    IProcessorProvider* GetProvider() override { return nullptr; }
    int CreateService(IProcessorService** out) override
    {
        if (out == nullptr || service == nullptr)
            return 0;
        *out = service;
        return 1;
    }
};

// An editor whose session notes the controller it was given and its
// release.
class CFakeEditorSession final : public IEditorService
{
public:
    IEditorServiceController* controller = nullptr;
    int releases = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { ++releases; }
    IEditor* GetEditor() override { return nullptr; }
    IEditorService* Clone() override { return nullptr; }
    void SetController(IEditorServiceController* given) override { controller = given; }
    int Open(CEditorServiceParam*) override { return 1; }
};

class CFrameFakeEditor final : public test::CQuietEditor
{
public:
    CFrameFakeEditor() : CQuietEditor(L"Fake", 1) {}

    CFakeEditorSession* session = nullptr;

    int CreateService(IEditorService** out) override
    {
        if (out == nullptr || session == nullptr)
            return 0;
        *out = session;
        return 1;
    }
};

// The frame with the file dialog of the exports and the storage explorers'
// folder choice answered by the test (an empty answer is a cancel).
class COperationsFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    ~COperationsFrame() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    std::wstring exportPath;
    std::vector<UINT> exportFilters;
    std::vector<std::wstring> explorerFolders;
    std::vector<int> explorerRuns;
    // Explorers by list kind.
    std::map<int, std::vector<IExplorer*>> explorers;

protected:
    IExplorer* GetOpenExplorer(int kind, int index) const override
    {
        auto found = explorers.find(kind);
        if (found == explorers.end() || index < 0 || index >= static_cast<int>(found->second.size()))
            return nullptr;
        return found->second[static_cast<size_t>(index)];
    }
    bool AskExportPath(UINT filterId, const wchar_t*, CString& path) override
    {
        exportFilters.push_back(filterId);
        if (exportPath.empty())
            return false;
        path = exportPath.c_str();
        return true;
    }
    bool ChooseExplorerFolder(int index, CString& folder) override
    {
        explorerRuns.push_back(index);
        if (index < 0 || index >= static_cast<int>(explorerFolders.size()) ||
            explorerFolders[static_cast<size_t>(index)].empty())
            return false;
        folder = explorerFolders[static_cast<size_t>(index)].c_str();
        return true;
    }
};

} // namespace test
