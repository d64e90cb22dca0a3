#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "window/dialogs/Dialog.h"

#include <functional>

namespace paint {

// The canvas-size dialog (template 233 in the library's language, or a
// derived dialog's): a width and a height of up to five digits each.
//
// While it runs, a message filter hook on the window thread watches the key
// presses in the dialog and its controls: "C" fills in the size of what the
// clipboard holds (a picture's own size; text as the caller's measure says it
// would be drawn, nothing without a measure), "S" the screen's size in
// pixels. Both keys are consumed (not with Ctrl or Alt, so the edits keep
// their own shortcuts); others pass on.
//
// OK takes the two numbers only when both are positive; a size of 25,000,000
// pixels or more asks first (string 26 with the two values, caption string 1,
// OK and Cancel), and Cancel there keeps the dialog open. Cancel, Escape and
// the close box end it with IDCANCEL.
//
// Window thread only; made on the caller's stack.
class CDialogProperties : public CDialog
{
public:
    using TextMeasure = std::function<SIZE(const CString& text)>;

    static constexpr int kMaxDigits = 5;
    static constexpr long long kBigImagePixels = 25000000;

    explicit CDialogProperties(HWND parent);
    ~CDialogProperties() override = default;

    void SetSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // How text on the clipboard would be drawn (the frame asks the text tool).
    void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the hook does with a key-down of virtualKey; true consumed it.
    bool OnSizeKey(UINT virtualKey);

    // Whether width x height is big enough to ask before taking it, and the
    // question, asked through ShowMessage: true goes on.
    static bool IsBigImage(int width, int height);
    static bool ConfirmBigImage(HWND owner, int width, int height);

protected:
    CDialogProperties(HWND parent, UINT templateId);
    // Reads and checks the two edits, asks about a big size; true ends the
    // dialog with the values stored.
    virtual bool OnOk();
    void ShowSize(int width, int height);

private:
    static LRESULT CALLBACK KeyFilter(int code, WPARAM wParam, LPARAM lParam);

    int m_width = 0;
    int m_height = 0;
    TextMeasure m_measure;
    CHandleOwner<NullHandleTraits<HHOOK, &::UnhookWindowsHookEx>> m_hook;
    // The dialog the hook served before this one (a size dialog opened from
    // another's), put back when this one ends.
    CDialogProperties* m_previousHooked = nullptr;
};

// The digits of an edit as a positive number; 0 for an empty edit, anything
// but digits, or more than kMaxDigits digits.
int ReadPositiveNumber(HWND dialog, int id);

} // namespace paint
