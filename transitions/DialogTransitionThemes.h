#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

class CImage;
class CTransitionThemeMgr;

// Picks the slide-show transition theme: the themes in a list, "&Random" to
// let the show choose, OK and Cancel. What it gives back is only the choice;
// storing it is the caller's. The template is built in memory. Main thread
// only.
class CDialogTransitionThemes : public CDialog
{
public:
    static constexpr UINT kTemplateId = 0;
    static constexpr int kThemeListId = 1001;
    static constexpr int kRandomId = 1002;

    // themes: null for the program's theme manager.
    explicit CDialogTransitionThemes(HWND parent, const CTransitionThemeMgr* themes = nullptr);
    ~CDialogTransitionThemes() override = default;

    void SetTheme(int index) { m_theme = index; }
    void SetRandom(bool random) { m_random = random; }
    // The picture the caller offers for previews (the current image or
    // none); not owned, and not drawn yet.
    void SetPreviewImage(const CImage* image) { m_preview = image; }
    int GetTheme() const { return m_theme; }
    bool IsRandom() const { return m_random; }
    const CImage* GetPreviewImage() const { return m_preview; }

    // IDOK or IDCANCEL (also when there are no themes).
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const CTransitionThemeMgr* m_themes;
    const CImage* m_preview = nullptr;
    int m_theme = 0;
    bool m_random = false;
};
