#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/text/String.h"
#include "dialogs/properties/FilePropertiesAdvancedPage.h"
#include "dialogs/properties/FilePropertiesPage.h"
#include "window/dialogs/PropertySheet.h"

class CImageController;

// The file properties sheet of one browsed item, or of several positions of
// the controller's items. The facts are read when the item or the positions
// are given (the caller holds the controller's lock from then until the
// sheet has closed); the General page shows them, and for one item the
// Advanced page lists every property the item has. A name typed over on the
// General page renames the item through its storage when the sheet closes
// with OK; a name that is refused keeps the sheet open. Main thread only.
class CDialogFileProperties : public CPropertySheet
{
public:
    CDialogFileProperties(CImageController* controller, bool singleItem, HWND parent);
    ~CDialogFileProperties() override = default;

    // A sheet of one item: false without controller, for a sheet of several,
    // or when no item is at the index.
    bool SetItem(int index);
    // The index of the one item shown; -1 for a sheet of several.
    int GetItemIndex() const { return m_index; }
    // A sheet of several: false for a sheet of one item, an empty set, or a
    // position without item. A position given twice counts once.
    bool SetPositions(const CPositionSet& positions);
    // PSH_* flags added to the sheet's own.
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }

    bool IsSingleItem() const { return m_singleItem; }
    bool HasContent() const { return m_hasContent; }
    CFilePropertiesPage& GetGeneralPage() { return m_general; }
    CFilePropertiesAdvancedPage& GetAdvancedPage() { return m_advanced; }

    // Renames the item shown to name through its storage and applies the
    // storage's change record: the storage's result (0 or more on success).
    // A name that is not one file's name in the item's folder is refused
    // with kResultUnsafeName before the storage is asked; every failure but
    // a cancel is told in an error box owned by owner.
    int RenameShownItem(HWND owner, const CString& name);

    // IDOK when closed with OK, IDCANCEL when cancelled, -1 when it was given
    // nothing to show or the sheet could not be made.
    int DoModal() override;

private:
    CImageController* m_controller;
    bool m_singleItem;
    bool m_hasContent = false;
    int m_index = -1;
    CFilePropertiesPage m_general;
    CFilePropertiesAdvancedPage m_advanced;
};

// Builds and runs the sheet over the controller for the item at index (with
// positions null) or for the positions (a set of one shows that item), with
// the caption, start page and sheet flags: the sheet's result, or -1 when it
// cannot take what it was given. The program installs it as the operations'
// properties-sheet runner.
int RunFilePropertiesSheet(CImageController* controller, int index, const CPositionSet* positions,
                           const CString& caption, int startPage, DWORD flags);
