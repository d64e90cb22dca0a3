#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/text/String.h"
#include "dialogs/properties/FilePropertiesPage.h"
#include "window/dialogs/PropertySheet.h"

class CImageController;

// The file properties sheet of one browsed item, or of several positions of
// the controller's items. The facts are read when the item or the positions
// are given (the caller holds the controller's lock from then until the
// sheet has closed); the General page shows them. Main thread only.
class CDialogFileProperties : public CPropertySheet
{
public:
    CDialogFileProperties(CImageController* controller, bool singleItem, HWND parent);
    ~CDialogFileProperties() override = default;

    // A sheet of one item: false without controller, for a sheet of several,
    // or when no item is at the index.
    bool SetItem(int index);
    // A sheet of several: false for a sheet of one item, an empty set, or a
    // position without item. A position given twice counts once.
    bool SetPositions(const CPositionSet& positions);
    // PSH_* flags added to the sheet's own.
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }

    bool IsSingleItem() const { return m_singleItem; }
    bool HasContent() const { return m_hasContent; }
    CFilePropertiesPage& GetGeneralPage() { return m_general; }

    // IDOK when closed with OK, IDCANCEL when cancelled, -1 when it was given
    // nothing to show or the sheet could not be made.
    int DoModal() override;

private:
    CImageController* m_controller;
    bool m_singleItem;
    bool m_hasContent = false;
    CFilePropertiesPage m_general;
};

// Builds and runs the sheet over the controller for the item at index (with
// positions null) or for the positions (a set of one shows that item), with
// the caption, start page and sheet flags: the sheet's result, or -1 when it
// cannot take what it was given. The program installs it as the operations'
// properties-sheet runner.
int RunFilePropertiesSheet(CImageController* controller, int index, const CPositionSet* positions,
                           const CString& caption, int startPage, DWORD flags);
