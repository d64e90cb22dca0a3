#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <utility>

// A splitter's view that is made on its first show and kept, hidden or
// shown, until it is destroyed or the splitter's window goes: the view
// object with the splitter's record of whether it is shown. Where the view
// sits (the centre or a side pane) stays the splitter's business. View is a
// window class with GetHandle and DestroyWindow.
//
// Window thread only.
template <class View> class CKeptView
{
public:
    View* Get() const { return m_view.get(); }
    View* operator->() const { return m_view.get(); }
    bool IsVisible() const { return m_view != nullptr && m_shown != 0; }
    void SetShown(bool shown) { m_shown = shown ? 1 : 0; }

    // Keeps a view made by make (a call answering a std::unique_ptr<View>)
    // when none is kept yet; false, keeping nothing, when make answers null
    // or a view without a window.
    template <class Make> bool MakeOnce(Make&& make)
    {
        if (m_view != nullptr)
            return true;
        m_view = std::forward<Make>(make)();
        if (m_view == nullptr || m_view->GetHandle() == nullptr) {
            m_view.reset();
            return false;
        }
        return true;
    }
    // Keeps a view made with the splitter's window (null keeps nothing).
    void Keep(std::unique_ptr<View> view) { m_view = std::move(view); }

    // Destroys the view on purpose: no longer shown first, then the window,
    // so no message reaches a view that is going, then the object.
    void Destroy()
    {
        if (m_view == nullptr)
            return;
        m_shown = 0;
        if (m_view->GetHandle() != nullptr)
            m_view->DestroyWindow();
        m_view.reset();
    }
    // The splitter's window is going, and the view's window with it: the
    // object must not stay behind pointing at it. False when no view was
    // kept.
    bool DestroyWithSplitter()
    {
        if (m_view == nullptr)
            return false;
        m_view->DestroyWindow();
        m_view.reset();
        m_shown = 0;
        return true;
    }

private:
    std::unique_ptr<View> m_view;
    int m_shown = 0;
};
