#pragma once

#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewOption.h"
#include "dialogs/common/SettingDialogModule.h"
#include "window/buttons/ColorButton.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"

#include <initializer_list>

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
