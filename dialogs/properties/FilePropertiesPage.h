#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/PropertyPage.h"

#include <functional>

// What the General page shows, read from the controller before the sheet
// runs, so the page never touches the items while it is open. A fact that is
// not known stays empty and shows as an empty value.
struct FilePropertiesFacts
{
    bool singleItem = true;
    // One item.
    CString name;
    CString address;
    CString type;
    CString fileSize;
    CString imageSize;
    CString modified;
    CString created;
    // Several positions: the counts of folders and files and their total
    // size; the address, type, image size and times above are then what the
    // items share, or say that they differ or are unknown.
    CString count;
    CString totalSize;
};

// The General page of the file properties sheet: label and value pairs for
// one item, or a summary of several. Its template is built in
// memory. For one item the name is an edit box: OK with a name typed
// differently renames the item through the sheet's renamer. Remembers
// whether the sheet was closed with OK. Main thread only.
class CFilePropertiesPage : public CPropertyPage
{
public:
    // The value controls; tests and later pages read them by these ids.
    static constexpr int kIconId = 1035;
    static constexpr int kNameId = 1301;
    static constexpr int kAddressId = 1302;
    static constexpr int kTypeId = 1303;
    static constexpr int kFileSizeId = 1304;
    static constexpr int kImageSizeId = 1305;
    static constexpr int kModifiedId = 1306;
    static constexpr int kCreatedId = 1307;
    static constexpr int kCountId = 1308;
    static constexpr int kTotalSizeId = 1309;

    CFilePropertiesPage();
    ~CFilePropertiesPage() override = default;

    // Renames the item shown to the typed name, telling the user of a
    // failure itself; false keeps the sheet open with the name as typed.
    using Renamer = std::function<bool(HWND page, const CString& name)>;

    void SetFacts(const FilePropertiesFacts& facts) { m_facts = facts; }
    // Without a renamer the name is only shown.
    void SetRenamer(Renamer rename) { m_rename = std::move(rename); }
    const FilePropertiesFacts& GetFacts() const { return m_facts; }

    // Builds the template for the facts and points the page record at it;
    // false when it cannot be built. Call before every run: the sheet copies
    // the record when it starts.
    bool PrepareTemplate();

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnApply() override;

    // The icon shown above the rows; the page owns it. Null shows none.
    void SetIcon(HICON icon) { m_icon.Attach(icon); }
    HICON GetIcon() const { return m_icon.Get(); }

    bool WasApplied() const { return m_applied; }
    void ResetApplied() { m_applied = false; }

private:
    bool AddRow(int row, const wchar_t* label, int valueId, DWORD valueStyle, WORD valueClass = 0x82);

    FilePropertiesFacts m_facts;
    Renamer m_rename;
    CDlgTemplate m_template;
    bool m_applied = false;
    CIcon m_icon;
};
