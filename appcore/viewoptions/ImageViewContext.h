#pragma once

#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewOption.h"
#include "base/text/String.h"

class CAppContext;

// The image view's settings with its current zoom state and a few run-time
// values. The view owns one: it fills it at creation (Load), and its
// write-through setters store a changed value here and write it to the
// settings store at once; the Write... operations below do both halves and
// answer whether anything changed, the view then does its own follow-up
// (timers, relayout). The store is lent and outlives the context; without
// one the values are only stored. Window thread only.
class CImageViewContext : public CImageViewOption
{
public:
    CImageViewContext() = default;
    CImageViewContext(const CImageViewContext& other) : CImageViewOption(other) { AssignOwn(other); }
    CImageViewContext& operator=(const CImageViewContext& other)
    {
        Assign(other);
        return *this;
    }
    ~CImageViewContext() override = default;

    // The settings, the current zoom state and the run-time values; the
    // store stays this context's own.
    void Assign(const CImageViewContext& other);

    int GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int value) { m_zoomMode = value; }
    float GetScale() const { return m_scale; }
    // A negative or undefined factor becomes 0 and one above 100 is 100.
    void SetScale(float value);
    int GetFitMode() const { return m_fitMode; }
    // Held within 0..6.
    void SetFitMode(int value) { m_fitMode = ClampFitMode(value); }
    int GetBorderless() const { return m_borderless; }
    void SetBorderless(int value) { m_borderless = value; }
    int GetPlaying() const { return m_playing; }
    void SetPlaying(int value) { m_playing = value; }
    int GetPosition() const { return m_position; }
    void SetPosition(int value) { m_position = value; }
    const CString& GetFindText() const { return m_findText; }
    void SetFindText(const wchar_t* text) { m_findText = text != nullptr ? text : L""; }

    // --- filling ---
    // Where the write-through operations write; null: nowhere.
    void SetStore(CAppContext* store) { m_store = store; }
    CAppContext* GetStore() const { return m_store; }
    // At the view's creation: an image package or screen saver gives its
    // start-up style (package), which is copied; otherwise a normally
    // running program reads the settings. Then the current zoom is the
    // all-images zoom and the run-time values start over.
    void Load(CAppContext& settings, const CImageViewOption* package);
    // The values a package carries: every setting but ZoomModeAll, the
    // colours, the checkerboard and the scroll span, each through its
    // setter so a package's values are held in range as stored ones are.
    void CopyPackageValues(const CImageViewOption& package);
    // ZoomMode, Scale and FitMode from the all-images values; Position -1,
    // Playing and Borderless 0.
    void TakeZoomFromAll();

    // --- write-through: store, write the key, answer whether it changed ---
    bool WriteAutoDirection(int value);
    bool WriteAutoSlideInterval(int value);
    bool WriteAutoSpeedLevel(int value);
    bool WriteLeftButtonAction(int value);
    bool WriteLoopPlay(int value);
    bool WriteForceMButtonFullscreen(int value);
    bool WriteForceWheelSwitch(int value);
    bool WriteResetViewPos(int value);
    bool WriteMinimumScrollSpan(int value);
    bool WriteImageScrollLineLevel(int value);
    bool WriteThumbnailScrollLineLevel(int value);
    bool WriteScrollMode(bool vertical);
    // Written without comparing.
    void WriteScaleAlgorithm(int value);
    // Written without comparing; turned on while the view's host is active,
    // the current zoom becomes the all-images zoom and is stored.
    void WriteZoomLock(int value, bool hostActive);
    // Writes "ZoomModeAll", "ScaleAll" (the factor times 10000, truncated)
    // and "FitModeAll" together.
    void SaveZoomAll();
    // The current zoom becomes the all-images zoom, which is stored.
    void TakeZoomAllFromCurrent();

    // --- layout switches (the caller stops a running slide show first) ---
    // One image at a time, fitted by FitPicture at the remembered scale,
    // scrolling vertically.
    void SwitchToSingleLayout();
    // All images one after another, fitted by fitMode: FitWidth or
    // LimitWidth scroll vertically, FitHeight or LimitHeight horizontally.
    // False, and nothing changes, for any other fit mode.
    bool SwitchToContinuousLayout(int fitMode);

private:
    void AssignOwn(const CImageViewContext& other);
    void WriteKey(const wchar_t* name, int value);

    int m_zoomMode = 0;
    float m_scale = 1.0f;
    int m_fitMode = 0;
    int m_borderless = 0;
    int m_playing = 0;
    int m_position = -1;
    CString m_findText;
    CAppContext* m_store = nullptr;
};
