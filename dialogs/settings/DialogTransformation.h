#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/FormDialog.h"
#include "services/processors/ProcessorServiceArray.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"

#include <vector>

class CImage;
class CTransformationSetting;
class IProcessor;

// The "Transformation" sheet, two pages: "General" with resizing by a
// percentage or to a size in pixels, the rotation, the two flips and the
// bit depth of every image, and "Advanced" with the processor chain. It
// edits plain values; whoever runs it copies them into the transformation
// record it applies (ChoiceFrom and ApplyChoice), so Cancel leaves the record
// as it was. The preview, when given, is lent for the sheet's run: General
// shows its size and the processors' options dialogs preview on it. A page
// with invalid numbers keeps the sheet open, without a message.
//
// The Advanced page holds the processor chain: the processors on offer, the
// chain in the order it runs, and the buttons that add, remove, reorder and
// configure its steps. The chain is the sheet's own copy (clones of the
// caller's services), so Cancel leaves the caller's chain untouched even
// after a step's options were changed; after OK the caller takes the copy
// with TakeProcessors.
class CDialogTransformation;

// One page of the sheet, its controls built in memory when the sheet runs.
class CTransformationPage : public CPropertyPage
{
public:
    CTransformationPage(CDialogTransformation& sheet, const wchar_t* title);
    // The page's template; false when it cannot be made.
    bool Prepare();
    // OK reached every page that was shown: the sheet takes its choice.
    bool OnApply() override;

protected:
    virtual bool AddControls(CDlgTemplate& dialogTemplate) = 0;
    void SetCheck(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }

    CDialogTransformation& m_sheet;

private:
    CDlgTemplate m_template;
};

class CTransformationGeneralPage final : public CTransformationPage
{
public:
    explicit CTransformationGeneralPage(CDialogTransformation& sheet) : CTransformationPage(sheet, L"General")
    {}
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKillActive() override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;

private:
    void EnableSizes();
};

class CTransformationProcessorPage final : public CTransformationPage
{
public:
    explicit CTransformationProcessorPage(CDialogTransformation& sheet)
        : CTransformationPage(sheet, L"Advanced")
    {}
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;

private:
    void FillChain(int highlight);
    void EnableChainButtons();
    void AddHighlighted();
    void RemoveHighlighted();
    void MoveHighlighted(int step);
    void ConfigureHighlighted();
    void ShowDescription();
    int HighlightedStep() const;
};

class CDialogTransformation : public CPropertySheet
{
    friend class CTransformationPage;
    friend class CTransformationGeneralPage;
    friend class CTransformationProcessorPage;

public:
    static constexpr int kPercentId = 1001;
    static constexpr int kRotateNoneId = 1002;
    static constexpr int kRotateRightId = 1003;
    static constexpr int kRotateHalfId = 1004;
    static constexpr int kRotateLeftId = 1005;
    static constexpr int kFlipVerticalId = 1006;
    static constexpr int kFlipHorizontalId = 1007;
    static constexpr int kPreviewSizeId = 1008;
    static constexpr int kByPercentId = 1009;
    static constexpr int kByPixelsId = 1010;
    static constexpr int kWidthId = 1011;
    static constexpr int kHeightId = 1012;
    static constexpr int kEnlargeId = 1013;
    // Bit-depth radios in their order: unchanged, 1, 4, 8, 24, 32 bits.
    static constexpr int kFirstDepthId = 1020;
    static constexpr int kAvailableId = 1040;
    static constexpr int kSelectedId = 1041;
    static constexpr int kAddId = 1042;
    static constexpr int kRemoveId = 1043;
    static constexpr int kSettingsId = 1044;
    static constexpr int kUpId = 1045;
    static constexpr int kDownId = 1046;
    static constexpr int kDescriptionId = 1047;
    static constexpr int kMaxSide = 99999;
    static constexpr int kMinPercent = 1;
    static constexpr int kMaxPercent = 1000;

    struct CChoice
    {
        int percent = 100;
        // Degrees clockwise: 0, 90, 180 or 270.
        int rotation = 0;
        bool flipVertical = false;
        bool flipHorizontal = false;
        // To width x height pixels instead of the percentage; both sides
        // non-zero.
        bool byPixels = false;
        int width = 0;
        int height = 0;
        bool enlarge = true;
        // 0 unchanged, else 1, 4, 8, 24 or 32.
        int bitDepth = 0;
    };

    // The choice a record shows, and the record a confirmed choice makes:
    // pixel mode turns keep-aspect off (the user gave both sides), the
    // percentage mode leaves the pixel fields as they were.
    static CChoice ChoiceFrom(const CTransformationSetting& setting);
    static void ApplyChoice(const CChoice& choice, CTransformationSetting& setting);

    // page: 0 opens on General, 1 on Advanced.
    CDialogTransformation(HWND parent, const CChoice& choice, int page = 0);

    void SetPreview(const CImage* preview) { m_preview = preview; }
    // The processors offered, lent for the sheet's run; those without a name
    // are not listed.
    void SetAvailableProcessors(std::vector<IProcessor*> processors) { m_available = std::move(processors); }
    // Copies the caller's chain; a step whose clone cannot be made is left
    // out.
    void SetProcessors(const CProcessorServiceArray& chain) { m_chain = chain; }
    const CProcessorServiceArray& GetProcessors() const { return m_chain; }
    CProcessorServiceArray TakeProcessors() { return std::move(m_chain); }
    const CChoice& GetChoice() const { return m_choice; }
    int GetPage() const { return m_page; }
    void SetTitle(const wchar_t* title) { CPropertySheet::SetTitle(CString(title)); }
    void SetTitle(const CString& title) { CPropertySheet::SetTitle(title); }
    // IDOK when the sheet ended with OK (the choice then taken), IDCANCEL
    // otherwise.
    int DoModal() override;

private:
    CTransformationGeneralPage m_general;
    CTransformationProcessorPage m_advanced;
    // The choice confirmed, and the one the General page edits.
    CChoice m_choice;
    CChoice m_working;
    bool m_accepted = false;
    int m_page;
    const CImage* m_preview = nullptr;
    std::vector<IProcessor*> m_available;
    CProcessorServiceArray m_chain;
};
