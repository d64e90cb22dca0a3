#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/CoarseFineAngle.h"
#include "services/processors/dialogs/DialogKeepSizeFilter.h"
#include "services/processors/options/SkewOption.h"

// The options of "Skew" (template 383): the horizontal and the vertical
// angle, each on two trackbars (whole degrees from -80 to 80, tenths from
// -1 to +1), with the background list and the keep-size check box.
class CDialogSkew final : public CDialogKeepSizeFilter
{
public:
    static constexpr UINT kTemplateId = 383;
    // Per direction: coarse trackbar, its end and middle labels, the fine
    // trackbar and the text of the record's angle.
    struct Controls
    {
        int coarseSliderId;
        int minId;
        int coarseTextId;
        int maxId;
        int fineSliderId;
        int angleTextId;
    };
    static constexpr Controls kHorizontal{1699, 1700, 1701, 1702, 1703, 1705};
    static constexpr Controls kVertical{1715, 1716, 1717, 1718, 1719, 1721};
    static constexpr CCoarseFineAngle kAngle{80, 10, 10};

    // module null: the program's own.
    explicit CDialogSkew(HWND owner, CModule* module = nullptr);

    void SetEffectOption(const CSkewOption& option) { m_option = option; }
    const CSkewOption& GetEffectOption() const { return m_option; }
    CTransformOption& GetOption() override { return m_option; }

    void FillControls() override;
    void UpdateLabels() override;
    void ReadControls(bool& changed) override;
    void OnOK() override;
    void InitLayout() override;
    // Worker thread.
    int Render() override;

private:
    // Coarse and fine positions of the horizontal (0) and vertical (1)
    // angle.
    struct Positions
    {
        int coarse = 80;
        int fine = 10;
    };

    void ReadPositions();
    // Both angles of the kept positions into the record when either differs
    // from the record's; true then.
    bool StoreAngles(bool keepHorizontal, bool keepVertical);

    CSkewOption m_option;
    Positions m_positions[2];
};
