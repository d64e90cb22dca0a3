#pragma once

#include "base/core/Platform.h"

// The image view's settings as the facade loads them at start; the view
// reads them when it is made. Only the fields the settings fill so far.
class CImageViewContext
{
public:
    int GetViewMode() const { return m_viewMode; }
    void SetViewMode(int value) { m_viewMode = value; }
    int GetScrollMode() const { return m_scrollMode; }
    void SetScrollMode(int value) { m_scrollMode = value; }
    int GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int value) { m_zoomMode = value; }
    float GetScale() const { return m_scale; }
    void SetScale(float value) { m_scale = value; }
    int GetFitMode() const { return m_fitMode; }
    void SetFitMode(int value) { m_fitMode = value; }
    int GetLoopPlay() const { return m_loopPlay; }
    void SetLoopPlay(int value) { m_loopPlay = value; }
    int GetAutoSpeedLevel() const { return m_autoSpeedLevel; }
    void SetAutoSpeedLevel(int value) { m_autoSpeedLevel = value; }
    int GetImageScrollLineLevel() const { return m_imageScrollLineLevel; }
    void SetImageScrollLineLevel(int value) { m_imageScrollLineLevel = value; }
    int GetThumbnailScrollLineLevel() const { return m_thumbnailScrollLineLevel; }
    void SetThumbnailScrollLineLevel(int value) { m_thumbnailScrollLineLevel = value; }
    int GetAutoSlideInterval() const { return m_autoSlideInterval; }
    void SetAutoSlideInterval(int value) { m_autoSlideInterval = value; }
    int GetAutoDirection() const { return m_autoDirection; }
    void SetAutoDirection(int value) { m_autoDirection = value; }
    int GetLeftButtonAction() const { return m_leftButtonAction; }
    void SetLeftButtonAction(int value) { m_leftButtonAction = value; }
    int GetForceWheelSwitch() const { return m_forceWheelSwitch; }
    void SetForceWheelSwitch(int value) { m_forceWheelSwitch = value; }
    int GetForceMButtonFullscreen() const { return m_forceMButtonFullscreen; }
    void SetForceMButtonFullscreen(int value) { m_forceMButtonFullscreen = value; }
    int GetResetViewPos() const { return m_resetViewPos; }
    void SetResetViewPos(int value) { m_resetViewPos = value; }
    int GetScaleAlgorithm() const { return m_scaleAlgorithm; }
    void SetScaleAlgorithm(int value) { m_scaleAlgorithm = value; }
    int GetZoomLock() const { return m_zoomLock; }
    void SetZoomLock(int value) { m_zoomLock = value; }
    int GetMinimumScrollSpan() const { return m_minimumScrollSpan; }
    void SetMinimumScrollSpan(int value) { m_minimumScrollSpan = value; }

private:
    int m_viewMode = 0;
    int m_scrollMode = 1;
    int m_zoomMode = 0;
    float m_scale = 1.0f;
    int m_fitMode = 0;
    int m_loopPlay = 0;
    int m_autoSpeedLevel = 0;
    int m_imageScrollLineLevel = 0;
    int m_thumbnailScrollLineLevel = 0;
    int m_autoSlideInterval = 0;
    int m_autoDirection = 1;
    int m_leftButtonAction = 0;
    int m_forceWheelSwitch = 0;
    int m_forceMButtonFullscreen = 0;
    int m_resetViewPos = 0;
    int m_scaleAlgorithm = 0;
    int m_zoomLock = 0;
    int m_minimumScrollSpan = 0;
};
