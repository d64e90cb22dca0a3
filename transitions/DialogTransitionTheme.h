#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "transitions/DialogTransitionBase.h"
#include "transitions/TransitionTheme.h"
#include "window/controls/ListCtrl.h"
#include "window/images/ImageList.h"

// Edits one theme: its display name and its list of transitions, each row
// the kind's name and the profile's settings. Transitions are added and
// edited in nested transition dialogs, deleted without asking and moved up
// and down. The dialog works on its own copy: the caller assigns the theme
// to edit before DoModal and reads it, with the modified flag, afterwards.
// Window thread only; modal.
class CDialogTransitionTheme : public CDialogTransitionBase
{
public:
    static constexpr UINT kTemplateId = 238;
    static constexpr int kNameId = 1010;
    static constexpr int kListId = 1246;
    static constexpr int kAddId = 1006;
    static constexpr int kEditId = 1251;
    static constexpr int kDeleteId = 1005;
    static constexpr int kMoveUpId = 1166;
    static constexpr int kMoveDownId = 1167;
    static constexpr UINT kRowIconId = 230;

    explicit CDialogTransitionTheme(HWND parent, const CTransitionDialogContext& context = {});

    CTransitionTheme& GetTheme() { return m_theme; }
    // The picture the nested transition dialogs preview with; false for
    // none.
    bool SetSampleImage(const CImage* image);
    // Whether the profiles or the name changed.
    bool IsModified() const { return m_modified; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;

private:
    void InsertRow(int index);
    void RenewRow(int index);
    void SelectRow(int index);
    void UpdateButtons();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMove(int step);
    void OnOk();
    // A nested transition dialog from profile (null: the first kind); the
    // profile it ends with after OK, else null.
    std::unique_ptr<CTransitionProfile> RunTransitionDialog(std::unique_ptr<CTransitionProfile> profile);

    CTransitionTheme m_theme;
    CListCtrl m_list;
    CImageList m_images;
    CImage m_sample;
    bool m_modified = false;
};
