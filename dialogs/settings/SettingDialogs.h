#pragma once

#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewOption.h"
#include "dialogs/common/FormDialog.h"
#include "window/buttons/ColorButton.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"

#include <initializer_list>

class CAppContext;
class CModule;
class IServiceManager;

// The program's module, which holds the templates of the settings dialogs.
CModule* GetSettingDialogModule();

// The options dialog, opened on one of its pages (favorites are page 3),
// with the General page's two buttons that open the temporary data and the
// message settings dialogs over it.
class CDialogOptions : public CFormDialog
{
public:
    static constexpr int kPageCount = 6;
    static constexpr int kPageListId = 1001;
    static constexpr int kTemporaryDataId = 1002;
    static constexpr int kMessageSettingsId = 1003;

    // page: the page shown first; one out of range shows the first.
    CDialogOptions(HWND parent, int page = 0);

    int GetPage() const { return m_page; }
    // The services whose temporary files the temporary data dialog clears;
    // settings null: the program's facade.
    void SetServices(IServiceManager* services, CAppContext* settings = nullptr)
    {
        m_services = services;
        m_settings = settings;
    }
    // True when one of the two dialogs stored a change: those take effect
    // whether the options dialog ends with OK or not.
    bool IsChanged() const { return m_changed; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    int m_page;
    IServiceManager* m_services = nullptr;
    CAppContext* m_settings = nullptr;
    bool m_changed = false;
};

// The basic settings: the start, exit and update choices of the settings
// store, written on OK; reports whether any of them changed.
class CDialogBasicSetting : public CFormDialog
{
public:
    static constexpr int kOpenLastId = 1001;
    static constexpr int kClearHistoryId = 1002;
    static constexpr int kCheckUpdateId = 1003;

    CDialogBasicSetting(HWND parent, CAppContext& settings, const wchar_t* title = L"Basic Settings");

    bool IsChanged() const { return m_changed; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    CAppContext& m_settings;
    bool m_changed = false;
};

class CDialogViewSetting;

// One page of the view settings sheet over the sheet's edited option. OK
// reads the page's controls into a copy of the edited option through its
// setters (so the record's clamps apply) and, when any of the page's values
// then differs from the initial option, takes them and sets the changed flag.
class CViewSettingPage : public CPropertyPage
{
public:
    CViewSettingPage(CDialogViewSetting& sheet, UINT templateId);

    bool IsChanged() const { return m_changed != 0; }
    // Nothing to undo: only the sheet's copy was edited.
    void OnCancel() override {}

protected:
    // Selects the entry of a drop-down list; -1 when none is selected.
    void SelectEntry(int id, int index);
    int GetSelectedEntry(int id) const;
    void AddEntries(int id, std::initializer_list<const wchar_t*> entries);
    void SetCheck(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void InitTrackBar(int id, int position);
    int GetTrackBarPosition(int id) const;

    CDialogViewSetting& m_sheet;
    int m_changed = 0;
};

// "General": style, orientation, zoom mode, scale algorithm, the two
// background colours, reset position, checkerboard, zoom lock and the
// minimum scroll span.
class CDialogViewSettingGeneral final : public CViewSettingPage
{
public:
    explicit CDialogViewSettingGeneral(CDialogViewSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

    // The zoom list's entry for a record, and what an entry stores in it.
    static int ZoomModeToIndex(const CImageViewOption& option);
    static void IndexToZoomMode(int index, CImageViewOption& option);
    static int ScaleAlgorithmToIndex(int algorithm);
    static int IndexToScaleAlgorithm(int index);

private:
    void EnableColorButtons();
    void OnSpecifiedClicked(int checkId);
    void OnColorClicked(int buttonId);

    CColorButton m_windowColor;
    CColorButton m_screenColor;
};

// "Input": the mouse buttons, the wheel and the two scroll line levels.
class CDialogViewSettingInput final : public CViewSettingPage
{
public:
    explicit CDialogViewSettingInput(CDialogViewSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
};

// "Playing": direction, loop play, the slide interval in seconds and the
// scroll speed.
class CDialogViewSettingPlaying final : public CViewSettingPage
{
public:
    explicit CDialogViewSettingPlaying(CDialogViewSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

    // The interval as the edit shows it: seconds with two decimals.
    static CString FormatSlideInterval(int milliseconds);
    // Typed seconds as whole milliseconds, truncated toward zero after a
    // millionth is added, so that decimals such as 2.01 or 0.29, which a
    // binary number holds a little below their value, keep their last
    // millisecond. Text that is no number, and numbers beyond what an int
    // holds, answer 0 (which the record's clamp turns into the default).
    static int ParseSlideInterval(const wchar_t* text);
};

// The view settings sheet over one CImageViewOption record. The owner copies
// the current option into both GetInitialOption and GetEditedOption, runs
// the sheet and, on IDOK with IsChanged, takes the edited option; the sheet
// reads and writes no setting itself. OK and Cancel only.
class CDialogViewSetting : public CPropertySheet
{
public:
    // center: the sheet centres itself when it opens.
    CDialogViewSetting(HWND parent, int center);

    CImageViewOption& GetEditedOption() { return m_edited; }
    const CImageViewOption& GetEditedOption() const { return m_edited; }
    CImageViewOption& GetInitialOption() { return m_initial; }
    const CImageViewOption& GetInitialOption() const { return m_initial; }
    // True when any page stored a change on OK.
    bool IsChanged() const;

    void SetTitle(const wchar_t* title) { CPropertySheet::SetTitle(CString(title)); }
    void SetTitle(const CString& title) { CPropertySheet::SetTitle(title); }
    bool ShouldAutoCenter() override { return m_center != 0; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The owner's whole round: both copies from option, the run, and on OK
    // the edited option back into option. IDOK or IDCANCEL; changed (may be
    // null) tells whether a page stored a change.
    static int Run(HWND parent, int center, const wchar_t* title, CImageViewOption& option, bool* changed);

private:
    CImageViewOption m_edited;
    CImageViewOption m_initial;
    int m_center;
    CDialogViewSettingGeneral m_general;
    CDialogViewSettingInput m_input;
    CDialogViewSettingPlaying m_playing;
};

// The wallpaper slider's interval and order; the caller copies them into
// the slider's settings after OK.
class CDialogWallpaperSlider : public CFormDialog
{
public:
    static constexpr int kIntervalId = 1001;
    static constexpr int kRandomId = 1002;
    // Seconds the slider can run: its timer takes milliseconds in 32 bits.
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 2147483;

    explicit CDialogWallpaperSlider(HWND parent, int page = 0);

    void SetInterval(int seconds) { m_interval = seconds; }
    void SetRandom(bool random) { m_random = random; }
    int GetInterval() const { return m_interval; }
    bool IsRandom() const { return m_random; }
    int GetPage() const { return m_page; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    int m_page;
    int m_interval = 60;
    bool m_random = false;
};
