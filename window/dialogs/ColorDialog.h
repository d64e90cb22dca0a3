#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/colors/ColorBox.h"
#include "window/dialogs/Dialog.h"

#include <cstdint>

// The program's own colour dialog: a template built in memory around the
// colour box, with OK and Cancel. The texts, the font and the colour box are
// public so callers set them, and the box's mode, before the run. Window
// thread only.
class CColorDialog : public CDialog
{
public:
    static constexpr int kPlaceholderId = 1000;

    CColorDialog(CModule* module, HWND parent);
    ~CColorDialog() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // 1 on OK, 2 on Cancel, Escape, or a template that cannot be built.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // BGRA colours with alpha, as the colour box keeps them; before or during
    // the run.
    void SetColor(uint32_t color) { m_colorBox.SetForeColor(color); }
    uint32_t GetColor() const { return m_colorBox.GetForeColor(); }
    void SetColorManagement(int flag) { m_colorBox.SetColorManagement(flag); }

    // Empty texts and a zero size take the defaults: "Choose Color", "OK",
    // "Cancel", 8 point "MS Sans Serif".
    CString m_title;
    CString m_okText;
    CString m_cancelText;
    CString m_fontFace;
    WORD m_fontSize = 0;
    CColorBox m_colorBox;
};
