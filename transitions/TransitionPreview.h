#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "transitions/TransitionRunner.h"
#include "transitions/TransitionThemePlayer.h"
#include "transitions/TransitionView.h"
#include "window/core/Window.h"

class CAppContext;
class CTransitionTheme;
class CTransitionThemeMgr;

// The small window in the transition dialogs that plays a theme over and
// over between two sample pictures: the caller's picture and its mirror
// image, or a white and a grey picture of the window's size. After each
// transition that ran to its end it waits kPauseMilliseconds (timer 1) and
// plays the next one the other way. It is a second window that shows
// transitions, next to the image view, with a runner and a player of its own.
//
// Window thread only, except the view operations the runner's worker calls
// (GetDC, the sizes, the drawing and OnTransitionFinished, which only posts
// kFinishedMessage).
class CTransitionPreview : public CWindow, public CTransitionView
{
public:
    static constexpr UINT kPauseTimer = 1;
    static constexpr UINT kPauseMilliseconds = 1000;
    static constexpr UINT kFinishedMessage = WM_USER + 101;

    // settings: where "ShowCheckBoard" and the colour management flag are
    // read; null for the program's. themes: the manager the player reads the
    // random flag and fixed themes from; null for the program's.
    explicit CTransitionPreview(CAppContext* settings = nullptr, CTransitionThemeMgr* themes = nullptr);
    ~CTransitionPreview() override;

    // A visible child of owner with that id (empty until the owner moves it)
    // whose runner's worker has started; false when the window cannot be
    // made.
    bool Create(HWND owner, UINT id);
    // The first sample becomes a copy of image, the second its mirror image;
    // false for null or a copy that fails.
    bool SetSampleImage(const CImage* image);
    // Without a sample, a white and a grey picture of the client size.
    bool EnsureSampleImages();
    const CImage& GetSampleImage() const { return m_samples[0]; }
    // Plays theme (not owned; it must outlive its play) from its start; null
    // is ignored.
    void SetTheme(const CTransitionTheme* theme);
    void Play();
    // Stops the running transition; a pending pause still starts one more.
    void Pause();
    // The next transition, from the shown sample to the other one.
    void StartNext();

    int GetShownSample() const { return m_shown; }
    bool IsPlaying() const { return m_playing; }
    CTransitionRunner& GetRunner() { return m_runner; }
    CTransitionThemePlayer& GetPlayer() { return m_player; }

    // CTransitionView
    HDC GetDC() override;
    void ReleaseDC(HDC dc) override;
    void GetClientRect(RECT* rect) override;
    HBRUSH GetBackgroundBrush() override;
    int GetZoomMode() override { return 0; }
    float GetScale() override { return 1.0f; }
    int IsReady(int from, int to, int mode) override;
    void DrawFromImage(HDC dc, const RECT& rect) override;
    void DrawToImage(HDC dc, const RECT& rect) override;
    void GetFromImageSize(SIZE* size) override;
    void GetToImageSize(SIZE* size) override;
    void OnTransitionFinished() override;
    std::unique_ptr<CTransition> CreateTransition(int direction, int mode) override;
    void ReleaseTransition(std::unique_ptr<CTransition> transition) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawSample(int index, HDC dc, const RECT& rect);
    RECT ShownRect();
    void OnPaint();
    CAppContext* Settings() const;

    CAppContext* m_settings;
    CImage m_samples[2];
    // Before the runner: a transition it still holds goes back to the player
    // when the runner is destroyed.
    CTransitionThemePlayer m_player;
    CTransitionRunner m_runner;
    int m_shown = 0;
    bool m_playing = false;
    bool m_checkBoard = false;
};
