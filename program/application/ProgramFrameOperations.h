#pragma once

#include "base/core/Platform.h"

#include "mainwindow/frame/FrameOperations.h"

class CApplication;
class CMainFrame;
struct CAppearanceActions;

// The main frame's operations in the running program: the settings sheets of
// the dialogs library, the edits of the current image as undoable changes of
// its decoded picture, the saves of the file operations, the associations,
// shortcuts and transition themes of the application. Main thread only; it
// lives as long as the application.
class CProgramFrameOperations : public IFrameOperations
{
public:
    // Null: no application (tests); the shortcuts are then left alone. The
    // editors' and viewers' requests describe frame (its window, style,
    // screen mode and background), or else the application's main frame;
    // without either they get no owner window and the frame's parts at 0.
    explicit CProgramFrameOperations(CApplication* application, CMainFrame* frame = nullptr)
        : m_application(application), m_frame(frame)
    {}

    bool ShowTransformationSheet(HWND owner, const CImage* preview, int startPage,
                                 CTransformationSetting& setting) override;
    bool ShowOptionsSheet(HWND owner, int startPage, COptionsOutcome& outcome) override;
    bool ShowWallpaperSliderSheet(HWND owner, int startPage) override;
    // What the appearance sheet changes in frame at once once it has stored
    // it: the title, the background picture (re-evaluated by the updater)
    // and the tool bars' skin. Null frame: nothing is changed.
    static CAppearanceActions MakeAppearanceActions(CMainFrame* frame);
    // The application's print preview in the owner's place.
    bool ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName) override;

    bool CanTransformCurrentImage(CImageController* controller, int index) override;
    bool CopyCurrentImage(CImageController* controller, int index, CImage& image) override;
    int ApplyTransformation(CImageController* controller, int index,
                            const CTransformationSetting& setting) override;
    bool ApplyProcessors(CImageController* controller, int index, CProcessorServiceArray& chain) override;
    bool EncodeCurrentImage(CImageController* controller, int index, CKnownPtr<IImageData>& data) override;
    int RunEditorService(CImageController* controller, int index, IEditorService* session) override;
    bool RunViewerService(CImageController* controller, int index, IOffSiteViewerService* session) override;
    int RotateFlipImage(CImageController* controller, int index, int kind, int value) override;
    int StepImageHistory(CImageController* controller, int index, int step) override;
    bool SaveImage(CImageController* controller, int index, HWND owner) override;

    bool SaveModifiedImages(CImageController* controller, const wchar_t* folder, HWND owner) override;

    void UpdateShortcuts() override;
    int RewriteAssociations() override;
    void RefreshIconCache() override;
    void ReloadTransitionNames() override;
    int GetTransitionTheme() override;
    bool SetTransitionTheme(int index) override;

private:
    CMainFrame* GetFrame() const;

    CApplication* m_application;
    CMainFrame* m_frame;
};
