#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"

class CImage;
class CImageController;
class CProcessorServiceArray;
class CTransformationSetting;
class IEditorService;
class IImage;
class IImageData;
class IOffSiteViewerService;

// What the frame's operations ask of the parts of the program that lie above
// the main window: the settings sheets, the edits of the current image, the
// file associations and shortcuts, the transition themes, the output-folder
// history and saving the edited images. The application lends one through
// the frame's environment; without one those operations do nothing. Every
// default refuses, so a test overrides only what it watches.
//
// Threading: main thread only, as the frame itself.
class IFrameOperations
{
public:
    // What the options sheet's OK changed, for the frame's own follow-up.
    static constexpr int kHistoryUndo = 0;
    static constexpr int kHistoryRedo = 1;
    static constexpr int kHistoryUndoAll = 2;

    struct COptionsOutcome
    {
        // Association or icon changes the shell must hear of.
        bool iconsChanged = false;
        bool associationsFailed = false;
        bool settingModeFailed = false;
    };

    // --- sheets (modal, owner the frame) ---
    // The transformation sheet over the preview (may be null), opening on
    // startPage; on OK the sheet's setting is copied into setting. True for
    // OK.
    virtual bool ShowTransformationSheet(HWND owner, const CImage* preview, int startPage,
                                         CTransformationSetting& setting)
    {
        return false;
    }
    // The options sheet; on OK the associations and the setting mode are
    // applied (in the program's run mode) and outcome says what followed.
    // True for OK.
    virtual bool ShowOptionsSheet(HWND owner, int startPage, COptionsOutcome& outcome) { return false; }
    virtual bool ShowWallpaperSliderSheet(HWND owner, int startPage) { return false; }

    // The program's print preview of one image; false when it cannot be
    // printed or no preview opened.
    virtual bool ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName) { return false; }

    // --- the current image of the image window ---
    // Whether there is a current image whose decoded picture can be changed.
    virtual bool CanTransformCurrentImage(CImageController* controller, int index) { return false; }
    // A copy of the current image's picture; false when it is not loaded.
    virtual bool CopyCurrentImage(CImageController* controller, int index, CImage& image) { return false; }
    // Applies the setting (and its processors) to the current image as an
    // undoable edit; 0 or a negative result code.
    virtual int ApplyTransformation(CImageController* controller, int index,
                                    const CTransformationSetting& setting)
    {
        return -1;
    }
    // The processors of the chain, in order, on the current image as one
    // undoable edit; true when applied.
    virtual bool ApplyProcessors(CImageController* controller, int index, CProcessorServiceArray& chain)
    {
        return false;
    }
    // The current image encoded into a memory image-data object for a
    // processor's preview; false when there is none.
    virtual bool EncodeCurrentImage(CImageController* controller, int index, CKnownPtr<IImageData>& data)
    {
        return false;
    }
    // Runs the editor session on the current image; the session's result,
    // 0 when it did not run.
    virtual int RunEditorService(CImageController* controller, int index, IEditorService* session)
    {
        return 0;
    }
    // Hands the current image to the off-site viewer's session and runs its
    // View; false when there is no image to hand or the session did not
    // show it.
    virtual bool RunViewerService(CImageController* controller, int index, IOffSiteViewerService* session)
    {
        return false;
    }
    // Turns (kind 0: value 90, 180 or 270 degrees clockwise) or flips
    // (kind 1: value 0 left to right, 1 top to bottom) the current image as
    // one undoable edit; 0 or a negative result code.
    virtual int RotateFlipImage(CImageController* controller, int index, int kind, int value) { return -1; }
    // Steps the current image's history: kHistoryUndo undoes the last edit,
    // kHistoryRedo redoes the last undone one, kHistoryUndoAll goes back to
    // the image before the first edit. 0 or a negative result code; a step
    // that fails changes neither the image nor its history.
    virtual int StepImageHistory(CImageController* controller, int index, int step) { return -1; }
    // Saves the edited image back to its own file, with the progress display
    // the settings ask for; true when saved.
    virtual bool SaveImage(CImageController* controller, int index, HWND owner) { return false; }

    // --- files and folders ---
    // Every edited image of the browse saved into the folder; true when
    // that succeeded.
    virtual bool SaveModifiedImages(CImageController* controller, const wchar_t* folder, HWND owner)
    {
        return false;
    }

    // --- language, associations, themes ---
    // The program's shortcuts made again with names in the current language.
    virtual void UpdateShortcuts() {}
    // The file associations written again: -1 failed, 0 written, 1 written
    // and icons changed.
    virtual int RewriteAssociations() { return 0; }
    // The shell's icon cache refreshed.
    virtual void RefreshIconCache() {}
    // The transition theme manager's and factory's names reloaded.
    virtual void ReloadTransitionNames() {}
    // The transition theme manager's current theme; -1 without one.
    virtual int GetTransitionTheme() { return -1; }
    // Made current, stored and written; false without a manager.
    virtual bool SetTransitionTheme(int index) { return false; }

protected:
    ~IFrameOperations() = default;
};
