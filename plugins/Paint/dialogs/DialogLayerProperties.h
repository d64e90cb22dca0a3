#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

namespace paint {

// The layer properties (template 234): the layer's name (at most 31
// characters typed) and its opacity on a track bar from 0 to 255, with the
// two ends under it and the current value in the middle, updated while the
// thumb moves. OK stores the name and the opacity; Cancel, Escape and the
// close box end it with IDCANCEL.
//
// Window thread only; made on the caller's stack.
class CDialogLayerProperties : public CDialog
{
public:
    static constexpr int kMaxNameLength = 31;

    explicit CDialogLayerProperties(HWND parent);
    ~CDialogLayerProperties() override = default;

    void SetName(const CString& name) { m_name = name; }
    const CString& GetName() const { return m_name; }
    void SetOpacity(int opacity) { m_opacity = opacity < 0 ? 0 : opacity > 255 ? 255 : opacity; }
    int GetOpacity() const { return m_opacity; }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowOpacity(int opacity);

    CString m_name;
    int m_opacity = 255;
};

} // namespace paint
