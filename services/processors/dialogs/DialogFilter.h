#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"

// The options dialog of a filter whose options are sliders: a slider moved
// reads the controls back and, when a value changed, rewrites the labels and
// renders again. While FillControls runs the filling flag is set, so that the
// edit notifications the filling causes are ignored.
class CDialogFilter : public CDialogPreviewable
{
public:
    using CDialogPreviewable::CDialogPreviewable;

    virtual void OnOK() { ::EndDialog(m_window, IDOK); }
    virtual void OnCancel() { ::EndDialog(m_window, IDCANCEL); }
    virtual void OnHScroll(WPARAM wParam, LPARAM lParam);
    virtual void UpdateLabels() {}
    virtual void FillControls() {}
    // Reads the controls into the record; changed tells whether any value
    // differs from what the record held.
    virtual void ReadControls(bool& changed) { changed = false; }

    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetMinTrackSize(CSize& size) override;

    bool IsFilling() const { return m_filling != 0; }

protected:
    void SetFilling(bool filling) { m_filling = filling ? 1 : 0; }

private:
    int m_filling = 0;
};
