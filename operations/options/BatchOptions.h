#pragma once

#include "base/core/Platform.h"

#include "appcore/startup/CreatePackageOption.h"
#include "base/text/String.h"
#include "operations/options/MoveOption.h"
#include "operations/options/PrintOption.h"
#include "operations/selection/ItemSelection.h"

#include <vector>

// The option records of the batch jobs. The sheets and wizards fill them,
// the frame's command copies them back and the implementers read them; each
// carries the scope of its items.

// Convert every item to one format, into a folder (empty: beside the item).
class CBatchConvertOption
{
public:
    CItemSelection selection;
    // The format's extension without the dot ("png", "jpg", "bmp", ...).
    CString format = L"png";
    CString targetFolder;
    // 1-100, for the formats that take one.
    int quality = 90;
    // kConflictActionSkip, kConflictActionReplace or kConflictActionFreeName;
    // asking is not offered for a batch.
    int conflictAction = kConflictActionFreeName;
};

// Rename by a pattern: a run of '#' is the counter padded to the run's
// length, '*' the item's old title; the extension is kept.
class CBatchRenameOption
{
public:
    CItemSelection selection;
    CString pattern = L"*_###";
    int start = 1;
    int step = 1;
};

// Find the items whose pixel size lies within the bounds (0: open).
class CSearchByImageSizeOption
{
public:
    CItemSelection selection;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// Print one item per page with the page layout.
class CBatchPrintOption
{
public:
    CItemSelection selection;
    CPrintOption layout;
    CString documentName = L"Pixavon";
};

// Encipher (or decipher) the image files of a folder in place.
class CBatchEncryptOption
{
public:
    bool encrypt = true;
    CString folder;
    bool includeSubfolders = false;
    CString password;
    CString identifier;
};

// A package (0) or a screen saver (1): a copy of the program carrying the
// chosen images and the start-up block of the package option.
class CPackageJobOption
{
public:
    static constexpr int kOutputPackage = 0;
    static constexpr int kOutputScreenSaver = 1;
    // Item sources: the browsed items, or the files of the list page.
    static constexpr int kSourceBrowse = 0;
    static constexpr int kSourceList = 1;

    // What the start-up block carries: screen saver or not, title, style
    // and the package's permissions.
    CCreatePackageOption package;
    CItemSelection selection;
    int outputKind = kOutputPackage;
    CString outputFolder;
    // The file name without its extension (".exe", or ".scr" for a screen
    // saver).
    CString outputName = L"Package";
    // The program copied into the package; empty: this program.
    CString executablePath;
    // A theme index of the transition manager; when it names no theme the
    // copied name and profile text are used.
    int transitionIndex = -1;
    CString transitionName;
    CString transitionProfile;
    int itemSource = kSourceBrowse;
    bool noOpenLocation = false;
    std::vector<CString> listFiles;
};
