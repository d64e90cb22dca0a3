#pragma once

#include "base/core/Platform.h"

#include "window/tools/ContrastColor.h"

// Every user setting of the image view: layout, the zoom remembered for all
// images, slide-show and auto-play timing, mouse and wheel actions, scroll
// steps. Image packages and screen savers carry one as the base of their
// start-up style, which is how a package brings its own view settings.
class CImageViewOption
{
public:
    static constexpr int kDefaultSpeedLevel = 6;
    static constexpr int kDefaultSlideInterval = 2000;
    static constexpr int kMinSlideInterval = 100;
    static constexpr int kMaxSlideInterval = 51200000;
    static constexpr int kDefaultScrollSpan = 200;
    static constexpr int kMaxScrollSpan = 1080;
    // Fit modes 0 FitPicture .. 6 LimitHeight.
    static constexpr int kMaxFitMode = 6;
    static constexpr int kMinScrollLineLevel = 1;
    static constexpr int kMaxScrollLineLevel = 11;
    static constexpr int kMaxLeftButtonAction = 3;
    static constexpr int kMaxWheelAction = 2;
    static constexpr int kMaxMiddleButtonAction = 2;
    // Past this a picture's width times the zoom no longer fits the
    // coordinates the view draws with.
    static constexpr float kMaxScale = 100.0f;

    CImageViewOption() = default;
    CImageViewOption(const CImageViewOption& other) { Assign(other); }
    CImageViewOption& operator=(const CImageViewOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CImageViewOption() = default;

    // Copies every field through the setters; nothing happens for itself.
    void Assign(const CImageViewOption& other);

    int GetViewMode() const { return m_viewMode; }
    void SetViewMode(int value) { m_viewMode = value; }
    int GetZoomModeAll() const { return m_zoomModeAll; }
    void SetZoomModeAll(int value) { m_zoomModeAll = value; }
    float GetScaleAll() const { return m_scaleAll; }
    // A negative or non-finite factor becomes 1 and one above 100 is 100;
    // 0 stays, the value of a zoom never stored.
    void SetScaleAll(float value);
    int GetFitModeAll() const { return m_fitModeAll; }
    // Held within 0..6.
    void SetFitModeAll(int value) { m_fitModeAll = ClampFitMode(value); }
    int GetAutoDirection() const { return m_autoDirection; }
    // -1 for any negative value, else +1: the direction is added as a step.
    void SetAutoDirection(int value) { m_autoDirection = value < 0 ? -1 : 1; }
    int GetAutoSpeedLevel() const { return m_autoSpeedLevel; }
    // Outside 1..11 becomes 6.
    void SetAutoSpeedLevel(int value);
    int GetAutoSlideInterval() const { return m_autoSlideInterval; }
    // Outside 100..51200000 ms becomes 2000.
    void SetAutoSlideInterval(int value);
    int GetScrollMode() const { return m_scrollMode; }
    void SetScrollMode(int value) { m_scrollMode = value; }
    int GetLoopPlay() const { return m_loopPlay; }
    void SetLoopPlay(int value) { m_loopPlay = value; }
    int GetLeftButtonAction() const { return m_leftButtonAction; }
    // The actions index tables: each is held within its table (0..3 for
    // the left button, 0..2 for the wheel and the middle button).
    void SetLeftButtonAction(int value) { m_leftButtonAction = Clamp(value, 0, kMaxLeftButtonAction); }
    int GetForceWheelSwitch() const { return m_forceWheelSwitch; }
    void SetForceWheelSwitch(int value) { m_forceWheelSwitch = Clamp(value, 0, kMaxWheelAction); }
    int GetForceMButtonFullscreen() const { return m_forceMButtonFullscreen; }
    void SetForceMButtonFullscreen(int value)
    {
        m_forceMButtonFullscreen = Clamp(value, 0, kMaxMiddleButtonAction);
    }
    int GetResetViewPos() const { return m_resetViewPos; }
    void SetResetViewPos(int value) { m_resetViewPos = value; }
    const CContrastColor& GetWindowColor() const { return m_windowColor; }
    void SetWindowColor(const CContrastColor& value) { m_windowColor.CopyFrom(value); }
    const CContrastColor& GetScreenColor() const { return m_screenColor; }
    void SetScreenColor(const CContrastColor& value) { m_screenColor.CopyFrom(value); }
    int GetScaleAlgorithm() const { return m_scaleAlgorithm; }
    void SetScaleAlgorithm(int value) { m_scaleAlgorithm = value; }
    int GetImageScrollLineLevel() const { return m_imageScrollLineLevel; }
    // Both levels are held within 1..11.
    void SetImageScrollLineLevel(int value)
    {
        m_imageScrollLineLevel = Clamp(value, kMinScrollLineLevel, kMaxScrollLineLevel);
    }
    int GetThumbnailScrollLineLevel() const { return m_thumbnailScrollLineLevel; }
    void SetThumbnailScrollLineLevel(int value)
    {
        m_thumbnailScrollLineLevel = Clamp(value, kMinScrollLineLevel, kMaxScrollLineLevel);
    }
    int GetShowCheckBoard() const { return m_showCheckBoard; }
    void SetShowCheckBoard(int value) { m_showCheckBoard = value; }
    int GetZoomLock() const { return m_zoomLock; }
    void SetZoomLock(int value) { m_zoomLock = value; }
    int GetMinimumScrollSpan() const { return m_minimumScrollSpan; }
    // Outside 1..1080 becomes 200.
    void SetMinimumScrollSpan(int value);

    // Values derived from the auto-play speed level.
    int DefaultSlideInterval() const;
    int AutoPlayTimerPeriod() const;
    int AutoPlayStep() const;
    // The image view's wheel step in pixels, from its scroll line level.
    int WheelLineStep() const;
    // The next slide interval after current, longer or shorter, held within
    // the interval's range.
    static int StepSlideInterval(int current, bool longer);

    static int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
    static int ClampFitMode(int value) { return Clamp(value, 0, kMaxFitMode); }

private:
    int m_viewMode = 0;
    int m_zoomModeAll = 0;
    float m_scaleAll = 1.0f;
    int m_fitModeAll = 0;
    int m_autoDirection = 1;
    int m_autoSpeedLevel = kDefaultSpeedLevel;
    int m_autoSlideInterval = kDefaultSlideInterval;
    int m_scrollMode = 1;
    int m_loopPlay = 1;
    int m_leftButtonAction = 0;
    int m_forceWheelSwitch = 1;
    int m_forceMButtonFullscreen = 0;
    int m_resetViewPos = 1;
    CContrastColor m_windowColor{0xFFFFFF};
    CContrastColor m_screenColor{0};
    int m_scaleAlgorithm = 0;
    int m_imageScrollLineLevel = 6;
    int m_thumbnailScrollLineLevel = 6;
    int m_showCheckBoard = 0;
    int m_zoomLock = 0;
    int m_minimumScrollSpan = kDefaultScrollSpan;
};
