#pragma once

#include "base/core/Platform.h"

#include "dialogs/batch/BatchOptionPage.h"
#include "image/raster/Image.h"
#include "operations/options/BatchOptions.h"
#include "window/dialogs/Wizard.h"

#include <functional>
#include <vector>

class CDialogCreateWizard;
class CImageViewOption;
class CStartupStyle;
class IImage;
class IProcessor;

// The package and screen-saver wizards: the pages fill the wizard's
// CPackageJobOption, each checking its fields when the user leaves it (Next
// or Finish) and staying on it, with a box where a message is named, when
// one is refused. DoModal answers IDOK after Finish with every page taken.
// Main thread only.

// The output path typed on the basic page, as the job takes it: the folder
// and the name the job adds the extension to. The typed extension is
// lower-cased; when it is not the default one the default one is appended
// ("Trip.JPG" gives the name "Trip.jpg" and the file "Trip.jpg.exe").
struct CPackageOutputPath
{
    CString folder;
    CString name;
    // folder\name.extension
    CString path;
};
// False, changing nothing, when the path has no folder or no title, or when
// the name is no single file name.
bool ParsePackageOutputPath(const wchar_t* typed, const wchar_t* extension, CPackageOutputPath& output);
// The file the job will write for that output: its path, or when that is
// taken, the first free name beside it (the job never replaces a file).
bool GetPackageTargetPath(const CPackageOutputPath& output, const wchar_t* extension, CString& target);

// The dialogs the options pages open, replaceable for tests. Each edits the
// value it is given and answers true after OK; false leaves it alone.
struct CPackageWizardDialogs
{
    // The transformation sheet with the sample as its preview (may be null).
    std::function<bool(HWND owner, const CImage* sample, CTransformationSetting& setting)> transformation;
    // The transition themes with the sample as their preview.
    std::function<bool(HWND owner, const CImage* sample, int& theme, bool& random)> transition;
    // The view settings; none: the button does nothing.
    std::function<bool(HWND owner, CImageViewOption& option)> view;
    std::function<bool(HWND owner, CStartupStyle& style)> style;
    // A file chooser: the save dialog with save set, else the open dialog;
    // path holds the edit's text when it starts.
    std::function<bool(HWND owner, bool save, const CString& filter, CString& path)> file;
    // The transition theme and random flag a package starts with: the
    // program's current ones.
    std::function<void(int& theme, bool& random)> currentTransition;
};

// A page of the wizards: reads and writes its wizard's option.
class CDialogCreatePage : public CBatchOptionPage
{
public:
    CDialogCreatePage(CDialogCreateWizard& wizard, CModule* module, UINT templateId);

protected:
    CPackageJobOption& Option();
    CDialogCreateWizard& m_wizard;
};

// Output, title and icon.
class CDialogCreateBasic : public CDialogCreatePage
{
public:
    using CDialogCreatePage::CDialogCreatePage;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual const wchar_t* GetDefaultExtension() const = 0;
    virtual const wchar_t* GetFileFilter() const = 0;

protected:
    void Load() override;
    bool Save() override;
    // The transition the package starts with, before the fields show.
    virtual void PresetTransition() = 0;

private:
    void EnableIcon();
    // The file the typed path will give, beside the edit.
    void ShowTargetName();
};

class CDialogCreatePackageBasic : public CDialogCreateBasic
{
public:
    CDialogCreatePackageBasic(CDialogCreateWizard& wizard, CModule* module);
    const wchar_t* GetDefaultExtension() const override { return L"exe"; }
    const wchar_t* GetFileFilter() const override { return L"Executable File(*.exe)|*.exe|"; }

protected:
    void PresetTransition() override;
};

class CDialogCreateScreenSaverBasic : public CDialogCreateBasic
{
public:
    CDialogCreateScreenSaverBasic(CDialogCreateWizard& wizard, CModule* module);
    const wchar_t* GetDefaultExtension() const override { return L"scr"; }
    const wchar_t* GetFileFilter() const override { return L"Screen Saver(*.scr)|*.scr|"; }

protected:
    void Load() override;
    void PresetTransition() override;
};

// Which items are packed: all, the selection or a range of item numbers.
class CDialogCreatePackageScope : public CDialogCreatePage
{
public:
    CDialogCreatePackageScope(CDialogCreateWizard& wizard, CModule* module);

protected:
    void Load() override {}
    bool Save() override { return true; }
};

// The screen saver packs the browsed items or shows the images its
// configuration names; packing is offered only when there are items.
class CDialogCreateScreenSaverScope : public CDialogCreatePage
{
public:
    CDialogCreateScreenSaverScope(CDialogCreateWizard& wizard, CModule* module);
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Load() override;
    bool Save() override { return true; }

private:
    // Stores the images' source at once, as the radios change.
    void SetFromConfiguration(bool fromConfiguration);
    void EnableRange();
};

// The password and the outputs the package allows.
class CDialogCreatePackageSecurity : public CDialogCreatePage
{
public:
    CDialogCreatePackageSecurity(CDialogCreateWizard& wizard, CModule* module);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Load() override;
    bool Save() override;

private:
    void EnablePassword();
    // Says what the chosen level does to the images in the file.
    void ShowProtectionNote();
};

// The transformation, transition, view and (package only) style buttons.
class CDialogCreateOptions : public CDialogCreatePage
{
public:
    using CDialogCreatePage::CDialogCreatePage;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnSetActive() override;

protected:
    void Load() override {}
    bool Save() override { return true; }
};

class CDialogCreatePackageOptions : public CDialogCreateOptions
{
public:
    CDialogCreatePackageOptions(CDialogCreateWizard& wizard, CModule* module);
};

class CDialogCreateScreenSaverOptions : public CDialogCreateOptions
{
public:
    CDialogCreateScreenSaverOptions(CDialogCreateWizard& wizard, CModule* module);
};

// The wizard's option and sample image, shared by its pages.
class CDialogCreateWizard : public CWizard
{
public:
    CDialogCreateWizard(HWND parent, CModule* module);

    CPackageJobOption& GetOptions() { return m_options; }
    const CPackageJobOption& GetOption() const { return m_options; }
    void SetOption(const CPackageJobOption& option) { m_options = option; }
    // Copies the image the transformation and transition dialogs preview;
    // false (nothing kept) for null or an empty image.
    bool SetSampleImage(const CImage* image);
    const CImage* GetSampleImage() const { return m_sample.IsValid() ? &m_sample : nullptr; }
    // The current image: its size shows on the range page and a copy
    // becomes the sample. Lent, may be null.
    void SetPreviewImage(IImage* image);
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }
    // Where the transformation sheet finds the processors it offers (lent),
    // asked each time it opens.
    void SetProcessorSource(std::function<std::vector<IProcessor*>()> source)
    {
        m_processors = std::move(source);
    }
    // Whether the browsed items may be packed (a screen saver without them
    // shows the images its configuration names).
    bool IsPackingAllowed() const { return m_allowPacking; }
    // Empty members keep the program's dialogs.
    void SetDialogs(const CPackageWizardDialogs& dialogs);
    const CPackageWizardDialogs& GetDialogs() const { return m_dialogs; }
    CModule* GetTemplates() const { return m_templates; }

    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    // Pages in order; the last one is the one Finish is pressed on.
    void AddWizardPage(CDialogCreatePage& page, const wchar_t* title);

    CModule* m_templates;
    CPackageJobOption m_options;
    CImage m_sample;
    std::vector<CDialogCreatePage*> m_wizardPages;
    std::function<std::vector<IProcessor*>()> m_processors;
    CPackageWizardDialogs m_dialogs;
    bool m_allowPacking = true;
};

// Basic, range, security and options.
class CDialogCreatePackageWizard : public CDialogCreateWizard
{
public:
    explicit CDialogCreatePackageWizard(HWND parent, CModule* module = nullptr);

private:
    CDialogCreatePackageBasic m_basic;
    CDialogCreatePackageScope m_scope;
    CDialogCreatePackageSecurity m_security;
    CDialogCreatePackageOptions m_optionsPage;
};

// Basic, images and range, and options, under its own title.
class CDialogCreateScreenSaverWizard : public CDialogCreateWizard
{
public:
    explicit CDialogCreateScreenSaverWizard(HWND parent, CModule* module = nullptr);
    // Packing is offered only with browsed items; without it the screen
    // saver shows the images its configuration names. Set before DoModal.
    void SetAllowPacking(bool allow);

private:
    CDialogCreateScreenSaverBasic m_basic;
    CDialogCreateScreenSaverScope m_scope;
    CDialogCreateScreenSaverOptions m_optionsPage;
};
