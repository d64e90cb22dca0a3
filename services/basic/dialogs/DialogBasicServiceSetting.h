#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

class CModule;

// The Basic service's settings dialog over its seven options. The caller
// fills the fields, runs the dialog and on IDOK reads them back; the dialog
// itself neither reads nor writes settings. A drop-down list left without a
// selection (its stored index was outside the list) gives back the
// setting's default, never an index the readers do not know. Main thread
// only; made on the caller's stack.
class CDialogBasicServiceSetting : public CDialog
{
public:
    static constexpr UINT kTemplateId = 200;
    static constexpr int kAutoOrientationId = 1081;
    static constexpr int kTrySystemThumbnailCacheId = 1551;
    static constexpr int kTransparentBitmapId = 1671;
    static constexpr int kVqdFormatId = 1720;
    static constexpr int kShowDetailsId = 1721;
    static constexpr int kThumbnailLevelId = 1722;
    static constexpr int kSpecifyThumbnailLevelId = 1758;

    // What a list without a selection stores: the defaults the service
    // reads when the setting is absent.
    static constexpr int kDefaultInformationLevel = 1;
    static constexpr int kDefaultVqdFormat = 1;

    // module: null for the module the program's texts come from.
    explicit CDialogBasicServiceSetting(HWND parent, const CModule* module = nullptr);
    ~CDialogBasicServiceSetting() override = default;

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_autoOrientation = 1;
    int m_trySystemThumbnailCache = 0;
    int m_showDetails = kDefaultInformationLevel;
    int m_thumbnailInformationLevel = kDefaultInformationLevel;
    // 1: folder thumbnails use the folder preview level; shown inverted by
    // the check box 1758.
    int m_shareInformationLevel = 1;
    int m_transparentBitmap = 1;
    int m_vqdFormat = kDefaultVqdFormat;

private:
    void FillList(int id, const UINT* textIds, int count, int selected);
    int ReadSelection(int id, int fallback) const;
    void UpdateThumbnailLevel();
    void OnOk();

    const CModule* m_resources;
};
