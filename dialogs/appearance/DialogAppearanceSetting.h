#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"
#include "window/images/ImageList.h"

#include <functional>

class CAppContext;
class CDialogAppearanceSetting;

// What the pages change in the main window at once after storing it; the
// opener hands them in, an empty one is skipped.
struct CAppearanceActions
{
    std::function<void(int format)> setTitleFormat;
    std::function<void()> refreshBackgroundImage;
    std::function<void()> reloadToolBarSkin;
};

// "General": what the title shows and the background image, a picture file
// of the program's folder.
class CDialogAppearanceGeneral final : public CPropertyPage
{
public:
    // Bit values of "TitleFormat".
    static constexpr int kTitleFileName = 1;
    static constexpr int kTitleScale = 2;

    explicit CDialogAppearanceGeneral(CDialogAppearanceSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    void OnCancel() override {}

    bool IsChanged() const { return m_changed != 0; }
    // Whether a file of the folder may be a background image: by extension,
    // in any case.
    static bool IsBackgroundImageName(const wchar_t* name);

private:
    void FillImageList();
    void EnableImageControls();

    CDialogAppearanceSetting& m_sheet;
    int m_changed = 0;
    CStringArray m_names;
    int m_titleFormat = 1;
    int m_showBackground = 1;
    CString m_backgroundImage;
};

// "Toolbar": the skin bitmap of the tool bars, a file of the program's folder,
// with a preview of its first buttons.
class CDialogAppearanceToolBar final : public CPropertyPage
{
public:
    // A skin is a strip of at least this many square buttons.
    static constexpr int kMinSkinImages = 40;
    static constexpr int kMinSkinHeight = 16;
    static constexpr int kMaxSkinHeight = 48;
    // Space around each preview button.
    static constexpr int kPreviewGap = 4;

    explicit CDialogAppearanceToolBar(CDialogAppearanceSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    void OnCancel() override {}

    bool IsChanged() const { return m_changed != 0; }
    static bool IsSkinSize(int width, int height);
    // Whether the file loads as a bitmap of a skin's size; the height when
    // it does, else 0.
    static int ProbeSkinFile(const wchar_t* path);
    // How many buttons the preview shows in a frame that wide.
    static int PreviewCount(int width, int size);

    // The preview's button size (0 while none is loaded) and image count.
    int GetPreviewSize() const { return m_imageSize; }
    int GetPreviewImageCount() const { return m_images.GetImageCount(); }

private:
    void FillSkinList();
    void LoadSelectedSkin();
    void PaintPreview();

    CDialogAppearanceSetting& m_sheet;
    int m_changed = 0;
    CStringArray m_names;
    CString m_skinFile;
    CImageList m_images;
    int m_imageSize = 0;
};

// The look of the main window: what its title shows, the background image
// and the tool-bar skin, both files placed in the program's folder.
class CDialogAppearanceSetting : public CPropertySheet
{
public:
    explicit CDialogAppearanceSetting(HWND parent);
    ~CDialogAppearanceSetting() override;

    bool ShouldAutoCenter() override { return true; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // True when a page stored a change.
    bool IsChanged() const;

    // Null: the program's settings.
    void SetSettings(CAppContext* settings) { m_settings = settings; }
    CAppContext* GetSettings() const;
    // Where the pictures and skins are looked for; empty: the program's own
    // folder.
    void SetProgramFolder(const CString& folder) { m_folder = folder; }
    // The folder with its trailing backslash; empty when none can be had.
    CString GetProgramFolder() const;
    void SetActions(CAppearanceActions actions) { m_actions = std::move(actions); }
    const CAppearanceActions& GetActions() const { return m_actions; }

    CDialogAppearanceGeneral& GetGeneralPage() { return m_general; }
    CDialogAppearanceToolBar& GetToolBarPage() { return m_toolBar; }

    // Lists into names an empty name first, then the bare name of every
    // file (no folder) of folder that matches pattern and that accept takes
    // (given the full path and the name), in the system's order. A folder
    // that cannot be searched to its end lists only the empty name.
    static void ListFolderFiles(const CString& folder, const wchar_t* pattern,
                                const std::function<bool(const CString& path, const CString& name)>& accept,
                                CStringArray& names);
    // Fills the drop-down list with names and selects the one equal to
    // current in any case, else the first.
    static void FillComboBox(HWND combo, const CStringArray& names, const CString& current);
    // The selected entry's name; false when nothing is selected.
    static bool GetComboSelection(HWND combo, const CStringArray& names, CString& name);

private:
    CAppContext* m_settings = nullptr;
    CString m_folder;
    CAppearanceActions m_actions;
    CDialogAppearanceGeneral m_general;
    CDialogAppearanceToolBar m_toolBar;
};
