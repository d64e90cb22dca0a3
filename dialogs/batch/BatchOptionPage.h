#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/PropertyPage.h"

class CIndexRange;
class CItemSelection;
class IImage;

// The one page of a batch job's sheet or wizard: the job's fields, the
// scope choice (every item, the selected ones when there are any, and on
// pages whose template has it a range of item numbers) and the
// size of the preview image. The page reads its record when it opens and
// writes it back only when every field is valid; an invalid field keeps the
// page open. The sheet knows it was accepted from IsAccepted.
// Main thread only.
class CBatchOptionPage : public CPropertyPage
{
public:
    CBatchOptionPage(CModule* module, UINT templateId);
    ~CBatchOptionPage() override = default;

    // Lent; null: the page has no scope choice.
    void SetSelection(CItemSelection* selection) { m_selection = selection; }
    // Lent, may be null; only its size is shown.
    void SetPreviewImage(IImage* image) { m_preview = image; }

    bool IsAccepted() const { return m_accepted; }
    void ResetAccepted() { m_accepted = false; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKillActive() override;
    bool OnApply() override;
    bool OnWizardFinish() override;

protected:
    // Fields into the controls, and back; Save answers false (changing
    // nothing) when a field is invalid.
    virtual void Load() = 0;
    virtual bool Save() = 0;

    // The control's text as a whole number; false for anything else.
    bool GetInt(int id, int& value) const;
    void SetInt(int id, int value);

private:
    bool Commit();
    // Pages whose template has the page range ("Pages", "from", "to").
    bool HasPageRange() const;
    void EnablePageRange();
    // "from" and "to" inside the allowed range, from not above to; a box
    // names what is wrong otherwise.
    bool ReadPageRange(CIndexRange& range) const;

    CItemSelection* m_selection = nullptr;
    IImage* m_preview = nullptr;
    bool m_accepted = false;
};
