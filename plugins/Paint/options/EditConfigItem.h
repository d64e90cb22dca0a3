#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/options/ToolConfigItem.h"
#include "window/controls/Edit.h"
#include "window/core/Window.h"

namespace paint {

// An option's text field: a window of its own holding an edit control that
// fills it and, when configured so, an up-down control for whole numbers
// attached to the edit's right. The text is the value: it lives in the edit
// while the window exists and in the item otherwise (the window's
// destruction keeps what was typed), so the option box's readers find it
// either way. The field takes any text (letters too); the readers decide
// what it means. It never tells its observer: a typed value counts when
// the option is read. Window thread only.
class CEditConfigItem : public CWindow, public CToolConfigItem
{
public:
    static constexpr UINT kEditId = 12;

    CEditConfigItem() = default;
    ~CEditConfigItem() override = default;

    // Sets the label; the height becomes the framework's edit height
    // (GetTextCaptionHeight), the width the given width when above 0, else
    // twice the height; keeps the spin flag and the up-down range.
    void Configure(const CString& label, int width, bool spin, int minimum, int maximum);

    // The edit's text while it exists, else the kept text.
    void GetText(CString& text) const;
    void SetText(const CString& text);

    HWND GetEditWindow() const { return m_edit.GetHandle(); }
    // Null without the spin flag or without a window.
    HWND GetSpinWindow() const { return m_spin.GetHandle(); }
    bool HasSpin() const { return m_spinFlag; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }

    // Offered every message for the field (the edit is its child) before the
    // frame's loop translates it: translates and dispatches it at once and
    // takes it, so keys typed here never reach the editor's accelerators or
    // the tools' shortcut letters.
    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the window (visible child, clipping its children) inside
    // parent at rect and keeps the observer; false when the window or its
    // edit cannot be made.
    bool CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer);

    // CToolConfigItem.
    bool CreateItem(CToolConfigWindow* parent, const RECT& rect, CToolConfigItemObserver* observer) override;
    HWND GetItemWindow() const override { return m_window; }
    int GetItemWidth() const override { return m_width; }
    int GetItemHeight() const override { return m_height; }
    void GetItemLabel(CString& label) const override { label = m_label; }

private:
    // -1 fails the creation.
    int OnCreate();
    void OnSize();
    void OnDestroy();

    CToolConfigItemObserver* m_observer = nullptr;
    CString m_label;
    int m_width = 64;
    int m_height = 22;
    CString m_text;
    CEdit m_edit;
    bool m_spinFlag = false;
    int m_maximum = 0;
    int m_minimum = 0;
    CWindow m_spin;
};

} // namespace paint
