#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CMainFrame;
class CPrintInfo;
class IEditor;
class IImage;
class IProcessor;

// The main frame's operations on the current image and the browse: the
// transformation sheet, processors, editors and the open-with programs, the
// print road, moving, copying and saving into folders, sorting, the exports,
// hiding folders, the options and wallpaper sheets, and the language switch.
// A part of CMainFrame (one of its bases); it reaches the rest of the frame
// through it.
//
// Threading: main thread only, as the frame.
class CMainFrameOperations
{
public:
    // Transfer kinds.
    static constexpr int kTransferMove = 0;
    static constexpr int kTransferCopy = 1;

    // The transformation sheet over a copy of the current image; on OK an
    // active setting is applied to it. False when nothing was applied.
    bool RunTransformation(int startPage);
    // The processor's options, then the processor on the current image.
    bool RunProcessor(IProcessor* processor);
    // The editor's session on the current image: the image window's result,
    // 0 when the editor gives no session.
    int RunEditor(IEditor* editor);
    // 1 in every case.
    int SetTransitionTheme(int index);
    // Program index of the open-with list on the current item's address.
    bool RunOpenWithProgram(int index);
    // Pages 1 to the item count, the thumbnail selection offered; then
    // ConfirmPrint with the dialog. False with nothing to print.
    bool PreparePrint(CPrintInfo* job);
    // ask: the print dialog always shows; otherwise a job without a printer
    // DC takes the default printer. True when a printer DC exists after.
    bool ConfirmPrint(CPrintInfo* job, bool ask);
    // The program's print preview of one image (owner null: the frame).
    bool ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName);
    // Moves (kTransferMove) or copies the image view's current image or the
    // thumbnail view's selection into the folder.
    bool TransferToFolder(const wchar_t* folder, int kind);
    bool TransferToExplorerFolder(int index, int kind);
    bool TransferToRecentFolder(int index, int kind);
    bool SaveWithExplorer(int index);
    bool SaveAllToExplorerFolder(int index);
    bool SaveAllToRecentFolder(int index);
    bool SaveAllToFolder(const wchar_t* folder);
    bool HasModifiedImages() const;
    // 0 sorted (or kind 0), -1 without a browse or when the sort failed,
    // or the negative answer of cancelling the loader.
    int Sort(int kind, int attribute, bool ascending);
    // The same kind and attribute again flip ascending to descending.
    int SortBy(int kind, int attribute);
    // Sorts again with the stored order when "AutoSort" is on; 0 when
    // nothing was to be done.
    int ApplyAutoSort();
    // 0 or -1.
    int ExportList(const wchar_t* path, bool withPaths);
    int ExportSettings(const wchar_t* path);
    // The commands' roads: the file dialog, the export under the wait
    // cursor, then the message saying how it went. False when cancelled or
    // failed.
    bool RunExportList(bool withPaths = true);
    bool RunExportSettings();
    // Removes the folders from the browse (not container files, not busy).
    bool HideAllFolders();
    bool ShowOptions(int startPage);
    // One sheet at a time: false while one is open.
    bool ShowWallpaperSliderSettings(int startPage);
    bool IsWallpaperSheetOpen() const { return m_wallpaperSheetOpen != 0; }
    void OnLanguageChanged();
    void BroadcastSettingChange();

protected:
    // The file dialog of the exports: false when cancelled.
    virtual bool AskExportPath(UINT filterId, const wchar_t* extension, CString& path);
    // The print dialog of a job; true for OK.
    virtual bool RunPrintDialog(CPrintInfo* job);
    // The storage-folder explorer at index asks for a folder.
    virtual bool ChooseExplorerFolder(int index, CString& folder);

protected:
    explicit CMainFrameOperations(CMainFrame& frame) : m_frame(frame) {}
    virtual ~CMainFrameOperations() = default;

    // The output-folder history of the settings.
    void AddOutputFolder(const wchar_t* folder);
    bool GetOutputFolder(int index, CString& folder);
    bool IsImageViewActive();
    bool IsThumbnailViewActive();

    CMainFrame& m_frame;
    int m_optionsSheetOpen = 0;
    int m_wallpaperSheetOpen = 0;
};
