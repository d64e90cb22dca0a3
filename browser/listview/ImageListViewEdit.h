#pragma once

#include "base/core/Platform.h"

#include "window/controls/Edit.h"

class CImageListView;

// The in-place rename edit over an item's caption. Enter keeps the text and
// Escape cancels; either hands the focus back to the view, and losing the
// focus commits (unless cancelled) and destroys the window. The view owns the
// object and lets it go once the window is gone (PostNcDestroy), so nothing
// may touch the object after DestroyWindow. Window thread only.
class CImageListViewEdit : public CEdit
{
public:
    CImageListViewEdit(CImageListView& view, int index) : m_view(view), m_index(index) {}

    int GetIndex() const { return m_index; }
    bool IsCancelled() const { return m_cancelled != 0; }
    // Closes the edit without committing (the view is going, or the rename
    // ends while another window has the focus).
    void Discard();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Every message of the edit is its own, so the frame's accelerators do
    // not act while the user types; only Tab goes on to the message loop.
    bool PreTranslateMessage(MSG* message) override;

protected:
    void PostNcDestroy() override;

private:
    // False when the key was Enter or Escape, which the edit takes itself.
    bool OnKeyDown(UINT key);
    void OnKillFocus();

    CImageListView& m_view;
    int m_index;
    int m_cancelled = 0;
    // Set once the window is on its way out, so that the focus loss its
    // destruction brings destroys nothing twice.
    int m_closing = 0;
};
