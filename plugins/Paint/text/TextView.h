#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/text/TextRichEdit.h"
#include "window/core/View.h"

namespace paint {

// The text input window's view: a child with a static edge whose client
// area the text edit fills. Activating it hands the keyboard focus to the
// edit. Window thread; the frame owns the view.
class CTextView : public CView
{
public:
    bool Create(CWindow* parent, const RECT& rect);
    CTextRichEdit& GetEdit() { return m_edit; }

    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CTextRichEdit m_edit;
};

} // namespace paint
