#pragma once

#include "base/core/Platform.h"

namespace paint {

class CCanvas;

// What every paint tool offers the editor and the canvas. The canvas hands
// pointer and key input to the editor's current tool, with the point in the
// canvas's own space (not divided by the zoom); the pointer operations'
// answers are not used by the view.
class CTool
{
public:
    virtual ~CTool() = default;

    // Internal name: setting keys and lookup.
    virtual const wchar_t* GetName() const = 0;
    virtual const wchar_t* GetDisplayName() const = 0;
    virtual HICON GetIcon() const = 0;
    // The tool's option object, or null.
    virtual void* GetConfig() = 0;
    virtual bool IsCurrent() const = 0;
    // False refuses activation.
    virtual bool CanActivate() = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    // An edit in progress that has not been recorded.
    virtual bool HasPendingEdit() const = 0;
    // Reverts the pending edit.
    virtual bool CancelEdit() = 0;
    virtual int OnLButtonDown(CCanvas* canvas, POINT point) = 0;
    virtual int OnLButtonUp(CCanvas* canvas, POINT point) = 0;
    virtual int OnRButtonDown(CCanvas* canvas, POINT point) = 0;
    virtual int OnRButtonUp(CCanvas* canvas, POINT point) = 0;
    virtual int OnLButtonDblClk(CCanvas* canvas, POINT point) = 0;
    virtual int OnMouseMove(CCanvas* canvas, POINT point) = 0;
    virtual int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) = 0;
    // Null for the default cursor.
    virtual HCURSOR GetCursor(CCanvas* canvas, POINT point) = 0;
    virtual bool HasShortcutKey() const = 0;
    // The key that selects the tool, -1 for none.
    virtual int GetShortcutKey() const = 0;
    virtual int OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId) = 0;
};

} // namespace paint
