#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

namespace paint {

// The image-size dialog (template 158): the new size in percent of the
// starting size and in pixels, kept in step as the user types. With the
// proportion kept, changing one field recomputes the other three; without
// it, only the field of the other unit in the same direction follows. The
// arithmetic is MulDiv's (rounded), each division only by a non-zero size.
// OK takes the pixel size when both values are positive, asking first about
// 25,000,000 pixels or more; Cancel, Escape and the close box end it with
// IDCANCEL.
//
// Window thread only; made on the caller's stack.
class CDialogStretch : public CDialog
{
public:
    explicit CDialogStretch(HWND parent);
    ~CDialogStretch() override = default;

    // The picture's size now: the dialog starts at 100 % of it.
    void SetStartSize(int width, int height)
    {
        m_startWidth = width;
        m_startHeight = height;
    }
    void SetKeepProportion(bool keep) { m_keep = keep; }
    bool GetKeepProportion() const { return m_keep; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetPercentWidth() const { return m_percentWidth; }
    int GetPercentHeight() const { return m_percentHeight; }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The recomputation after the field id changed to the values now held
    // (no window needed; the dialog calls it after reading its fields).
    void Recompute(int changedId);

private:
    void ReadFields();
    // Every field but except (0: all) and the check box.
    void WriteFields(int except);
    void OnFieldChanged(int id);
    void OnOk();

    int m_startWidth = 0;
    int m_startHeight = 0;
    int m_width = 0;
    int m_height = 0;
    int m_percentWidth = 100;
    int m_percentHeight = 100;
    bool m_keep = true;
    // Set while the dialog writes its own fields, whose change
    // notifications are then no user's edit.
    bool m_writing = false;
};

} // namespace paint
