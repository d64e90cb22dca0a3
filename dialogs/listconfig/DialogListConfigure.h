#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/controls/ListCtrl.h"
#include "window/dialogs/ResizableDialog.h"
#include "window/drawing/MemDC.h"
#include "window/images/ImageList.h"

#include <vector>

class CFileReplacer;

// The subfolder question's texts, asked once for the folders among added
// or dropped paths.
inline constexpr wchar_t kListSubfolderQuestion[] =
    L"There are folder(s) in the selection. Do want to include images in their subfolders?";

// Turns paths into list entries: a folder becomes "folders:///" + path with
// its subfolders or "files:///" + path without, as the user answers the
// subfolder question (asked once, only when folders are among the paths);
// other paths stay as they are. False, with entries untouched, when the
// user cancels the question.
bool BuildSourceUrisFromPaths(HWND owner, const std::vector<CString>& paths, std::vector<CString>& entries);

// Edits an image list file: the folders and files a list-based screen saver
// or the wallpaper slider takes its images from, one row an entry. Folders
// are added with the subfolder question or dropped from the shell, rows are
// deleted, and OK writes the list (in the encoding it was read in, a new one
// as UTF-16) through the shared list writer, which replaces the file only
// when the new one is whole; a list that cannot be written keeps the dialog
// open with nothing lost. An empty list deletes the file. Main thread only.
class CDialogListConfigure : public CResizableDialog
{
public:
    // The smallest size the dialog can be dragged to, in pixels.
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 300;

    // A null or empty title keeps the template's caption; the About button
    // shows only with showAbout.
    CDialogListConfigure(HWND parent, const wchar_t* title, const wchar_t* listFile, bool showAbout = false);
    ~CDialogListConfigure() override = default;

    // Whether an entry was added or deleted, and OK then wrote the list.
    bool IsModified() const { return m_modified; }
    bool IsListChanged() const { return m_changed; }
    const std::vector<CString>& GetEntries() const { return m_entries; }

    // The writer of the list file; null puts the system's default back.
    void SetFileReplacer(CFileReplacer* replacer) { m_replacer = replacer; }

    // Appends the entries as rows, selects the last and scrolls it into view.
    void AppendEntries(const std::vector<CString>& entries);
    // Removes the selected rows; the row at the lowest removed index (or the
    // last row) is selected afterwards.
    void DeleteSelection();

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;
    bool GetMinTrackSize(CSize& size) override;

private:
    void LoadList();
    void AddFolder();
    void OnDropFiles(HDROP drop);
    void UpdateButtons();
    // Writes or deletes the list file; false keeps the dialog open.
    bool WriteList();

    CString m_title;
    CString m_file;
    bool m_showAbout;
    CListCtrl m_list;
    CImageList m_images;
    std::vector<CString> m_entries;
    CMemDC m_banner;
    bool m_modified = false;
    bool m_changed = false;
    bool m_utf16 = true;
    bool m_unreadable = false;
    CFileReplacer* m_replacer = nullptr;
};
