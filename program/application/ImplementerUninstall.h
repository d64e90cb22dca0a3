#pragma once

#include "base/core/Platform.h"

#include "operations/associations/AssociationEnvironment.h"
#include "operations/implementers/ImplementerBase.h"

class CAppContext;
class CShellIntegrationRemover;
class IServiceManager;

// What the uninstall undoes, one part of the program's set-up each. The
// program's own are CProgramUninstallSteps; tests give their own.
class CUninstallSteps
{
public:
    virtual ~CUninstallSteps() = default;
    // Stops the wallpaper slider within its bound: true when it has ended
    // (or never ran).
    virtual bool StopWallpaperSlider() = 0;
    // The start-with-Windows shortcut, the shortcuts and the uninstall entry
    // the setup made, and the desktop verbs.
    virtual void RemoveShellIntegration() = 0;
    virtual void ClearServiceTempFiles() = 0;
    virtual void ClearThumbnailCache() = 0;
    // Removes the program's file associations and puts back the former
    // ones: false when that failed.
    virtual bool UnregisterAssociations() = 0;
    // Removes every setting of the store: false when that failed.
    virtual bool ClearStore() = 0;
};

// Undoes what the program set up on the machine, in five steps with
// progress: the slider and the shell entries, the services' temporary
// files, the thumbnail cache, the file associations and, only when they
// came off, the settings store. The first three report nothing; a failing
// association step leaves the store in place and the run fails.
//
// Results: 0, or -1 when the associations or the store could not be
// removed.
//
// Threads: Start (under the progress dialog) or RunSilently on the main
// thread; the steps then run on the worker or the calling thread.
class CImplementerUninstall : public CImplementerBase
{
public:
    static constexpr int kStepCount = 5;

    // steps: lent; must outlive the operation.
    explicit CImplementerUninstall(CUninstallSteps& steps) : m_steps(steps) {}
    ~CImplementerUninstall() override;

    // The same steps on the calling thread without any notification: 0, or
    // -1 when a step failed.
    int RunSilently();

    // The step texts, 1 to 5; null outside.
    static const wchar_t* GetStepText(int step);

protected:
    int Execute() override;

private:
    void ReportStep(int step);

    CUninstallSteps& m_steps;
    bool m_silent = false;
};

// The program's steps over its settings, association engine, shell remover
// and service manager.
class CProgramUninstallSteps : public CUninstallSteps
{
public:
    // Lent, each must outlive the steps; manager may be null (no services:
    // nothing to clear).
    CProgramUninstallSteps(CAppContext& settings, const CAssociationEnvironment& environment,
                           CShellIntegrationRemover& remover, IServiceManager* manager);

    // The slider's thread and hot keys belong to the main thread: the
    // dialog form stops it there before the worker starts, and the step
    // then reports that stop. On the thread that made the steps the step
    // stops it itself.
    bool StopWallpaperSliderNow();

    bool StopWallpaperSlider() override;
    void RemoveShellIntegration() override;
    void ClearServiceTempFiles() override;
    void ClearThumbnailCache() override;
    bool UnregisterAssociations() override;
    bool ClearStore() override;

protected:
    // The start-with-Windows shortcut.
    virtual void SetRunAtStartup(bool enable);
    // The slider of this process, bounded by its own wait: true when it
    // ended or none ran.
    virtual bool StopSlider();

private:
    CAppContext& m_settings;
    CAssociationEnvironment m_environment;
    CShellIntegrationRemover& m_remover;
    IServiceManager* m_manager;
    DWORD m_ownerThread;
    int m_sliderStopped = -1;
};
