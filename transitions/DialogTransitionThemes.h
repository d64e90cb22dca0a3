#pragma once

#include "base/core/Platform.h"

#include "transitions/DialogTransitionBase.h"
#include "transitions/TransitionPreview.h"
#include "window/controls/ComboBox.h"

class CImage;
class CTransitionTheme;
class CTransitionThemeMgr;

// Shows every theme of the theme manager with a live preview and lets the
// user add, edit, copy and delete themes in nested theme dialogs; those
// changes reach the manager (and its store) at once. Built-in themes are
// never edited or deleted, and only list themes are copied. What OK gives
// back is the chosen theme's index and the random flag; making them current
// is the caller's, so Cancel changes neither. Main thread only; modal.
class CDialogTransitionThemes : public CDialogTransitionBase
{
public:
    static constexpr UINT kTemplateId = 237;
    static constexpr int kThemeListId = 1243;
    static constexpr int kRandomId = 1250;
    static constexpr int kAddId = 1006;
    static constexpr int kEditId = 1251;
    static constexpr int kCopyId = 1245;
    static constexpr int kDeleteId = 1005;
    static constexpr UINT kDeleteQuestionId = 1517;

    // themes: null for the program's theme manager.
    CDialogTransitionThemes(HWND parent, CTransitionThemeMgr* themes);
    explicit CDialogTransitionThemes(HWND parent, const CTransitionDialogContext& context = {});

    void SetTheme(int index) { m_theme = index; }
    void SetRandom(bool random) { m_random = random; }
    // The picture the previews play with (the current image or none); it is
    // copied when the dialog opens, so it must live until DoModal.
    void SetPreviewImage(const CImage* image) { m_sampleSource = image; }
    int GetTheme() const { return m_theme; }
    bool IsRandom() const { return m_random; }
    const CImage* GetPreviewImage() const { return m_sampleSource; }
    CTransitionPreview& GetPreview() { return m_preview; }

    // IDOK or IDCANCEL (also without a theme manager).
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;

private:
    CTransitionTheme* SelectedTheme() const;
    void UpdateButtons();
    void PlaySelected();
    void SelectEntry(int index);
    // A nested theme dialog on theme, the preview paused while it runs;
    // false unless it ended with OK.
    bool RunThemeDialog(CTransitionTheme& theme, bool& modified);
    void OnAdd(bool copy);
    void OnEdit();
    void OnDelete();
    void OnOk();

    CTransitionThemeMgr* m_themes;
    const CImage* m_sampleSource = nullptr;
    bool m_hasSample = false;
    int m_theme = 0;
    bool m_random = false;
    CTransitionPreview m_preview;
    CComboBox m_themeList;
};
