#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/AddTextOption.h"
#include "services/processors/preview/ImagePreviewObserver.h"

// The options of "Add Text" (template 264): the text, the alignment of its
// lines, the font and text colour from the system font dialog, the angles
// of the block and of each character (whole degrees, kept modulo 360), the
// place by alignment and margins (typed, or set by a click on the preview
// by thirds) and the background colour on a swatch.
class CDialogAddText : public CDecorationDialog<CAddTextOption>, public CImagePreviewObserver
{
public:
    static constexpr UINT kTemplateId = 264;
    static constexpr int kTextId = 1487;
    static constexpr int kTextAlignId = 1491;
    static constexpr int kFontId = 1490;
    static constexpr int kTextAngleId = 1492;
    static constexpr int kTextAngleSpinId = 1499;
    static constexpr int kCharAngleId = 1493;
    static constexpr int kCharAngleSpinId = 1500;
    static constexpr int kColorId = 1489;

    // module null: the program's own.
    explicit CDialogAddText(HWND owner, CModule* module = nullptr);
    ~CDialogAddText() override;

    void InitControls() override;
    void GetStatusText(CString& text) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnPreviewClick(const RECT& rect, const POINT& point) override;
    // Everything read once more; stays open while a list has no selection.
    void OnOK() override;

    const CColorButton& GetSwatch() const { return m_swatch; }

protected:
    int ApplyEffect(CImage* image, const CAddTextOption& option) override;

private:
    bool OnCommand(int id, int code);
    void OnFont();
    void ReadText();
    void ReadAngles();
    void ReadMargins();
    void UpdateIfText();

    CColorButton m_swatch;
    // Set while a click or the filling writes into the controls.
    bool m_updating = false;
};
