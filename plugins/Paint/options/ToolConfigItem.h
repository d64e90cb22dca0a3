#pragma once

#include "base/core/Platform.h"
#include "base/text/String.h"

namespace paint {

class CToolConfigItem;
class CToolConfigWindow;

// Told by a control of an option box when the user changed its value.
class CToolConfigItemObserver
{
public:
    virtual ~CToolConfigItemObserver() = default;

    // index: the control's new value (a picker's item index, an edit
    // field's number, a slider's position).
    virtual void OnItemChanged(CToolConfigItem* item, int index) = 0;

protected:
    CToolConfigItemObserver() = default;
    CToolConfigItemObserver(const CToolConfigItemObserver&) = default;
    CToolConfigItemObserver& operator=(const CToolConfigItemObserver&) = default;
};

// One control of a tool's option box. The option box lays its items out in
// a row, each at the size it asks for, with its label drawn to its left.
//
// Window thread only.
class CToolConfigItem
{
public:
    virtual ~CToolConfigItem() = default;

    // Creates the control's window as a visible child of the option box at
    // rect and remembers the observer; false on failure.
    virtual bool CreateItem(CToolConfigWindow* parent, const RECT& rect,
                            CToolConfigItemObserver* observer) = 0;
    // Null before CreateItem.
    virtual HWND GetItemWindow() const = 0;
    virtual int GetItemWidth() const = 0;
    virtual int GetItemHeight() const = 0;
    // The text shown to the control's left; may be empty.
    virtual void GetItemLabel(CString& label) const = 0;

protected:
    CToolConfigItem() = default;
    CToolConfigItem(const CToolConfigItem&) = default;
    CToolConfigItem& operator=(const CToolConfigItem&) = default;
};

} // namespace paint
