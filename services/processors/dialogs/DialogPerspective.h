#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/options/PerspectiveOption.h"
#include "services/processors/preview/ImagePreviewObserver.h"

// The options of "Perspective" (template 400): where the picture's four
// corners go (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left, in
// picture pixels), set by a click on the preview for the corner whose radio
// button is checked or typed into the corner's boxes. Corners stay within
// the picture's rectangle. Opening with a picture puts the corners on the
// picture's own, so the map starts as no change. The preview keeps the
// picture's size; a quadrilateral the filter refuses (sides that cross,
// corners on a line) leaves the last preview standing.
class CDialogPerspective final : public CDialogPreviewable, public CImagePreviewObserver
{
public:
    static constexpr UINT kTemplateId = 400;
    // The corners' radio buttons, in corner order.
    static constexpr int kFirstCornerButtonId = 1889;
    static constexpr int kLastCornerButtonId = 1892;
    // x of corner i is kFirstCornerBoxId + 2 i, y the next.
    static constexpr int kFirstCornerBoxId = 1881;
    static constexpr int kCornerCount = 4;

    // module null: the program's own.
    explicit CDialogPerspective(HWND owner, CModule* module = nullptr);
    ~CDialogPerspective() override;

    void SetEffectOption(const CPerspectiveOption& option) { m_option = option; }
    const CPerspectiveOption& GetEffectOption() const { return m_option; }

    bool SetImage(CImage* image) override;
    void InitControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetMinTrackSize(CSize& size) override;
    // Worker thread: kRenderFailed when the filter refuses the corners.
    int Render() override;
    // A failed render keeps the preview that was there.
    void OnTaskCompleted(void* data, int index, int result) override;
    // Any click, no key needed.
    int OnPreviewClick(const RECT& rect, const POINT& point) override;

    POINT GetCorner(int index) const { return m_corners[index]; }

private:
    // 0 to 3 from the checked radio button; none checked is the last.
    int GetChosenCorner() const;
    POINT ClampToImage(POINT point) const;
    // The record's map from the picture's rectangle onto the corners.
    void UpdateTransform();
    void WriteCorners();
    void ReadCorners();

    CPerspectiveOption m_option;
    int m_width = 0;
    int m_height = 0;
    POINT m_corners[kCornerCount] = {};
    bool m_filling = false;
};
