#pragma once

#include "base/core/Platform.h"

#include "services/basic/dialogs/NewImageOptions.h"
#include "window/buttons/ColorButton.h"
#include "window/dialogs/Dialog.h"

#include <cstdint>

class CModule;

// The dialog that asks for the size, bit depth and background colour of an
// image to be made. OK is refused, silently, until both sizes are at least
// 1; the bit depth comes back as 1, 4, 8, 24 or 32 whatever it went in as.
// The colour option is handed to the colour chooser as its mode and decides
// whether the swatch is colour managed. Main thread only; made on the
// caller's stack.
class CDialogNewImageOption : public CDialog
{
public:
    static constexpr UINT kTemplateId = 233;
    static constexpr int kWidthId = 1086;
    static constexpr int kHeightId = 1087;
    static constexpr int kColorId = 1228;
    // The radio buttons in group order; 1228 sits between 1227 and 1229
    // but is no part of the group.
    static constexpr int kBitDepthIds[5] = {1224, 1225, 1226, 1227, 1229};

    // module: null for the module the program's texts come from.
    CDialogNewImageOption(HWND parent, int colorOption, const CModule* module = nullptr);
    ~CDialogNewImageOption() override = default;

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The swatch on 1228 while the dialog runs.
    const CColorButton& GetSwatch() const { return m_swatch; }

    CNewImageOptions m_options;

protected:
    // The colour chooser, owned by the dialog; true with color changed when
    // the user confirmed. Tests put in a scripted one.
    virtual bool ChooseBackgroundColor(uint32_t& color);

private:
    void OnChooseColor();
    void OnOk();

    const CModule* m_resources;
    CColorButton m_swatch;
    int m_colorOption;
};

// Runs the dialog over the caller's options: on OK they take the entered
// values and the answer is 1; otherwise they stay as they were and the
// answer is 0. module: null for the module the program's texts come from.
int RunNewImageDialog(HWND owner, int colorOption, CNewImageOptions& options,
                      const CModule* module = nullptr);
