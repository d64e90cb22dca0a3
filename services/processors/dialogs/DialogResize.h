#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/options/ResizeOption.h"
#include "window/buttons/ImageButton.h"

// The options of "Image Size" (template 350): the resize mode on four radio
// buttons, the width, height and longer side in digit-only boxes (only those
// the mode uses are enabled), a list of standard sizes that fills width and
// height, and a button that swaps them. Sizes are previewed as typed, valid
// or not; OK refuses a size the mode cannot use with a message and keeps
// the dialog open.
class CDialogResize final : public CDialogPreviewable
{
public:
    static constexpr UINT kTemplateId = 350;
    static constexpr int kSizeListId = 1574;
    static constexpr int kWidthAndHeightId = 1576;
    static constexpr int kLongerSideId = 1577;
    static constexpr int kWidthOnlyId = 1578;
    static constexpr int kHeightOnlyId = 1579;
    static constexpr int kWidthId = 1086;
    static constexpr int kHeightId = 1087;
    static constexpr int kLongerId = 1088;
    static constexpr int kSwapId = 1723;
    static constexpr UINT kSwapIconId = 368;
    static constexpr UINT kInvalidValueTextId = 1856;
    static constexpr int kStandardSizeCount = 24;

    struct StandardSize
    {
        int width;
        int height;
    };
    static const StandardSize kStandardSizes[kStandardSizeCount];

    // module null: the program's own.
    explicit CDialogResize(HWND owner, CModule* module = nullptr);

    void SetEffectOption(const CResizeOption& option) { m_option = option; }
    const CResizeOption& GetEffectOption() const { return m_option; }

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;
    bool GetMinTrackSize(CSize& size) override;
    // Worker thread.
    int Render() override;

    const CImageButton& GetSwapButton() const { return m_swap; }

private:
    void FillControls();
    void EnableSizeBoxes();
    void ReadSizes();
    void OnModeClicked(int id);
    void OnSizeChosen();
    void OnSwap();
    void OnOK();

    CResizeOption m_option;
    CImageButton m_swap;
    bool m_updating = false;
};
